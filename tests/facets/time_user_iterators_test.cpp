// time_put and time_get over iterators of the user's own, whose comma operator is deleted in
// both operand positions: the facets compile with them and write and read what they do
// through the stream buffer iterators.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/sstream>

#include <cstddef>
#include <ctime>
#include <iterator>
#include <string>

namespace {

// Appends to a string.
class Appender {
 public:
  typedef std::output_iterator_tag iterator_category;
  typedef void value_type;
  typedef void difference_type;
  typedef void pointer;
  typedef void reference;

  explicit Appender(std::string* out) : out_(out) {}
  Appender& operator*() { return *this; }
  // Dereferencing returns the iterator itself, so `*it = c` lands here and this assignment does
  // the append; both increments leave the string alone.
  Appender& operator=(char c) {
    out_->push_back(c);
    return *this;
  }
  Appender& operator++() { return *this; }
  Appender operator++(int) { return *this; }
  template <class T>
  void operator,(const T&) const = delete;

 private:
  std::string* out_;
};
// The deleted member catches an Appender on the left of a comma, this one an Appender on the
// right. Code such as `++it, ++p` then fails to compile unless an operand is cast to void.
template <class T>
void operator,(const T&, const Appender&) = delete;

// Reads a string once.
class Reader {
 public:
  typedef std::input_iterator_tag iterator_category;
  typedef char value_type;
  typedef std::ptrdiff_t difference_type;
  typedef const char* pointer;
  typedef const char& reference;

  explicit Reader(const char* p) : p_(p) {}
  const char& operator*() const { return *p_; }
  Reader& operator++() {
    ++p_;
    return *this;
  }
  Reader operator++(int) { return Reader(p_++); }
  // Equality compares positions, not characters, so both readers must point into the same text.
  bool operator==(const Reader& o) const { return p_ == o.p_; }
  bool operator!=(const Reader& o) const { return p_ != o.p_; }
  const char* base() const { return p_; }
  template <class T>
  void operator,(const T&) const = delete;

 private:
  const char* p_;
};
template <class T>
void operator,(const T&, const Reader&) = delete;

struct PutFacet : vek::time_put<char, Appender> {};
struct GetFacet : vek::time_get<char, Reader> {};

// Monday, 4 January 2027, 13:05:09: years count from 1900 (127), months and days of the year from
// 0.
std::tm Moment() {
  std::tm t = std::tm();
  t.tm_year = 127;
  t.tm_mon = 0;
  t.tm_mday = 4;
  t.tm_hour = 13;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_wday = 1;
  t.tm_yday = 3;
  return t;
}

TEST(TimeUserIterators, PutWritesWhatTheBufferIteratorsWrite) {
  const std::tm t = Moment();
  // The tail `%%#` adds an escaped percent sign and a plain character to the conversions.
  const std::string pattern = "%Y-%m-%d %H:%M:%S %a %b %%#";
  vek::ostringstream os;
  vek::use_facet<vek::time_put<char>>(vek::locale::classic())
      .put(vek::ostreambuf_iterator<char>(os.rdbuf()), os, ' ', &t, pattern.data(),
           pattern.data() + pattern.size());
  PutFacet facet;
  std::string out;
  // Here os supplies only the stream state; the characters go to out, so os still holds just the
  // first facet's text for the comparison.
  facet.put(Appender(&out), os, ' ', &t, pattern.data(), pattern.data() + pattern.size());
  EXPECT_EQ(out, std::string(os.str().c_str()));
  out.clear();
  facet.put(Appender(&out), os, ' ', &t, 'c');
  EXPECT_FALSE(out.empty());
}

TEST(TimeUserIterators, GetReadsNamesAndNumbers) {
  GetFacet facet;
  // The stream is empty because the input comes from the Readers.
  vek::istringstream is("");
  const std::string text = "13:05:09 Monday January";
  const char* p = text.data();
  const char* end = p + text.size();
  std::tm t = std::tm();
  int err = 0;
  Reader r = facet.get_time(Reader(p), Reader(end), is, err, &t);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(t.tm_hour, 13);
  EXPECT_EQ(t.tm_min, 5);
  EXPECT_EQ(t.tm_sec, 9);
  // The later reads continue from r, so the test stops here unless the time ended exactly at the
  // space.
  ASSERT_EQ(*r, ' ');
  ++r;
  r = facet.get_weekday(r, Reader(end), is, err, &t);
  EXPECT_EQ(t.tm_wday, 1);
  ++r;
  r = facet.get_monthname(r, Reader(end), is, err, &t);
  EXPECT_EQ(t.tm_mon, 0);
  // Reaching the end shows that the whole of "January" was consumed, not just "Jan".
  EXPECT_TRUE(r == Reader(end));
}

}  // namespace
