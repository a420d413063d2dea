// Arbitrary text through every time_get read, in the classic and two named locales, for both
// character types: the state holds only failbit and eofbit, reading stays inside the input,
// and a successful name read stores an index in range.
#include <vek/iterator>
#include <vek/locale>
#include <vek/sstream>

#include <ctime>

#include "fuzz_input.h"
#include "fuzz_streams.h"

namespace {

template <class C>
void ReadTime(unsigned which, const vek::locale& loc, const std::string& bytes) {
  typedef vek::istreambuf_iterator<C> It;
  const vek::basic_string<C> text = vek_fuzz::Widen<C>(bytes);
  vek::basic_istringstream<C> is(text);
  is.imbue(loc);
  const vek::time_get<C>& facet = vek::use_facet<vek::time_get<C> >(loc);
  std::tm t = {};
  int err = -1;
  It in(is.rdbuf()), end;
  typedef vek::time_get<C> Facet;
  typedef It (Facet::*Reader)(It, It, vek::ios_base&, int&, std::tm*) const;
  static const Reader readers[] = {&Facet::get_time, &Facet::get_date, &Facet::get_weekday,
                                   &Facet::get_monthname, &Facet::get_year};
  (facet.*readers[which % 5])(in, end, is, err, &t);
  vek_fuzz::CheckFacetRead(err, is, text.size());
  if (err == 0 && which == 2) VEK_FUZZ_CHECK(t.tm_wday >= 0 && t.tm_wday < 7);
  if (err == 0 && which == 3) VEK_FUZZ_CHECK(t.tm_mon >= 0 && t.tm_mon < 12);
  if (err == 0 && which == 1) VEK_FUZZ_CHECK(t.tm_mon >= 0 && t.tm_mon < 12);
  if (err == 0 && which == 1) VEK_FUZZ_CHECK(t.tm_mday >= 0 && t.tm_mday <= 31);
  (void)facet.date_order();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const unsigned which = in.Pick(5);
  const vek::locale& loc = vek_fuzz::LocaleNumber(in.Byte());
  const bool wide = in.Pick(2) == 1;
  const std::string bytes = in.Rest();
  if (wide)
    ReadTime<unsigned short>(which, loc, bytes);
  else
    ReadTime<char>(which, loc, bytes);
  return 0;
}
