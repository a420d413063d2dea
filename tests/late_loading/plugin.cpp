// A plugin built on vek, loaded late by a C program: each call builds named locales and
// streams over them, writes and reads back numbers in both character types, and churns small
// strings, so that every piece of the library's per-thread state (the block stock, the cached
// global locale) is made in threads the library did not see start. Returns 0, or the number
// of the first check that failed.
#include <vek/locale>
#include <vek/sstream>
#include <vek/string>

namespace {

struct named_case {
  const char* name;
  const char* written;  // 1234567 with the locale's grouping
  double value;
  const char* value_text;  // value with the locale's decimal point
};

const named_case kCases[] = {
    {"German_Germany.1252", "1.234.567", 2.5, "2,5"},
    {"English_United States.1252", "1,234,567", 2.5, "2.5"},
    {"Japanese_Japan.932", "1,234,567", 0.25, "0.25"},
    {"French_France.1252", "1\xA0" "234\xA0" "567", 2.5, "2,5"},
};
const int kCaseCount = sizeof kCases / sizeof kCases[0];

int check_narrow(const named_case& c, const vek::locale& loc) {
  vek::ostringstream out;
  out.imbue(loc);
  out << 1234567 << ' ' << c.value;
  if (out.str() != vek::string(c.written) + " " + c.value_text) return 1;
  vek::istringstream in(out.str());
  in.imbue(loc);
  long whole = 0;
  double fraction = 0;
  in >> whole >> fraction;
  if (in.fail() || whole != 1234567 || fraction != c.value) return 2;
  return 0;
}

int check_wide(const named_case& c, const vek::locale& loc) {
  vek::wostringstream out;
  out.imbue(loc);
  out << 1234567;
  vek::basic_string<unsigned short> expected;
  const vek::ctype<unsigned short>& ct = vek::use_facet<vek::ctype<unsigned short> >(loc);
  for (const char* p = c.written; *p; ++p)
    expected += static_cast<unsigned char>(*p) < 0x80 ? ct.widen(*p) : 0x00A0;
  return out.str() == expected ? 0 : 3;
}

// Strings of every pooled size, made and dropped in an order that crosses size classes.
int churn_strings(int seed) {
  vek::string kept[16];
  for (int i = 0; i < 200; ++i) {
    vek::string& s = kept[(seed + i) % 16];
    s.assign(static_cast<vek::string::size_type>((i * 7 + seed) % 120), char('a' + i % 26));
    if (!s.empty() && s[s.size() - 1] != char('a' + i % 26)) return 4;
  }
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int vek_plugin_work(int seed) {
  const named_case& c = kCases[seed % kCaseCount];
  vek::locale loc(c.name);
  if (loc.name() != c.name) return 5;
  if (int failed = check_narrow(c, loc)) return failed;
  if (int failed = check_wide(c, loc)) return failed;
  // A locale that takes only the numeric category of the name, over the default one.
  vek::locale mixed(vek::locale(), c.name, vek::locale::numeric);
  if (int failed = check_narrow(c, mixed)) return 10 + failed;
  return churn_strings(seed);
}
