// <vek/iosfwd> on its own declares every stream, buffer, string and position name of the
// library well enough to declare functions over them; the full headers included after it
// agree with it, so the same names then take their definitions.
#include <vek/iosfwd>

namespace forward_only {

// Compiles with nothing but the forward declarations.
int Kinds(vek::istream*, vek::ostream*, vek::iostream*, vek::wistream*, vek::wostream*,
          vek::wiostream*);
int Buffers(vek::streambuf*, vek::wstreambuf*, vek::stringbuf*, vek::wstringbuf*, vek::filebuf*,
            vek::wfilebuf*);
int Streams(vek::istringstream*, vek::ostringstream*, vek::stringstream*, vek::wistringstream*,
            vek::wostringstream*, vek::wstringstream*, vek::ifstream*, vek::ofstream*,
            vek::fstream*, vek::wifstream*, vek::wofstream*, vek::wfstream*);
int Others(vek::string*, vek::wstring*, vek::ios*, vek::wios*, vek::istreambuf_iterator<char>*,
           vek::ostreambuf_iterator<unsigned short>*, vek::char_traits<char>*,
           vek::allocator<char>*);
int WcharNames(vek::wchar_stringbuf*, vek::wchar_ifstream*, vek::wchar_ostream*,
               vek::wchar_string*);
vek::streamoff Offset(vek::streampos p);
vek::streamsize Size(const vek::basic_string<unsigned short>& s);

}  // namespace forward_only

#include <vek/fstream>
#include <vek/iostream>
#include <vek/sstream>
#include <vek/string>

#include <gtest/gtest.h>

#include <type_traits>

namespace forward_only {

vek::streamoff Offset(vek::streampos p) { return vek::streamoff(p); }
vek::streamsize Size(const vek::basic_string<unsigned short>& s) {
  return static_cast<vek::streamsize>(s.size());
}

}  // namespace forward_only

namespace {

static_assert(std::is_same<vek::stringbuf, vek::basic_stringbuf<char>>::value, "");
static_assert(std::is_same<vek::wstringstream, vek::basic_stringstream<unsigned short>>::value, "");
static_assert(std::is_same<vek::wfilebuf, vek::basic_filebuf<unsigned short>>::value, "");
static_assert(std::is_same<vek::ofstream, vek::basic_ofstream<char>>::value, "");
static_assert(std::is_same<vek::wstring, vek::basic_string<unsigned short>>::value, "");
static_assert(std::is_same<vek::wios, vek::basic_ios<unsigned short>>::value, "");
static_assert(std::is_same<vek::streampos, vek::fpos<int>>::value, "");
static_assert(std::is_same<vek::streamsize, int>::value, "");
static_assert(std::is_same<vek::streamoff, long>::value, "");

TEST(Iosfwd, TheDeclaredNamesAreTheDefinedClasses) {
  vek::ostringstream out;
  out << "pos";
  vek::streampos p = out.tellp();
  EXPECT_EQ(forward_only::Offset(p), 3);
  vek::wstring w(4, static_cast<unsigned short>('x'));
  EXPECT_EQ(forward_only::Size(w), 4);
}

}  // namespace
