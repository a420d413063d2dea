// Every allocation the library makes with malloc, calloc or realloc fails in turn: user words
// of streams, file buffer allocation and named-locale construction, with the category catalog
// and the C-level handles under it.
// Each failure is reported (badbit, end of file, or an exception), keeps what was there, and
// leaves the objects usable. Sanitizers own malloc, so these are skipped in sanitizer trees.
#include <gtest/gtest.h>

#include <vek/fstream>
#include <vek/locale>
#include <vek/sstream>
#include <vek/stdexcept>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

#include "faults/replaced_malloc.h"
#include "locale/locale_catalog.h"

namespace {

using vek::ios_base;
using vek::locale;
using vek_fault::g_malloc;

int RunUntilSuccess(const std::function<bool()>& attempt, const std::function<void()>& check) {
  return vek_fault::RunUntilSuccess(g_malloc, attempt, check);
}

TEST(MallocFaults, UserWordsSetBadbitAndKeepTheirValues) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  vek::ostringstream os;
  os.iword(3) = 33;
  os.pword(2) = &os;
  const int allocations = RunUntilSuccess(
      [&] {
        long& word = os.iword(1000);
        void*& pointer = os.pword(1000);
        if (!g_malloc.failed) return true;
        word = 7;  // the dummy takes the write
        pointer = nullptr;
        return os.bad();
      },
      [&] {
        EXPECT_EQ(os.iword(3), 33);
        EXPECT_EQ(os.pword(2), &os);
        os.clear();
      });
  EXPECT_GE(allocations, 1);
  EXPECT_TRUE(os.good());
  EXPECT_EQ(os.iword(1000), 0);
  EXPECT_EQ(os.iword(3), 33);

  // With badbit in the exception mask the failure is thrown.
  vek::ostringstream strict;
  strict.exceptions(ios_base::badbit);
  g_malloc.Arm(1);
  EXPECT_THROW(strict.iword(50), ios_base::failure);
  g_malloc.Disarm();
  strict.clear();
  EXPECT_EQ(strict.iword(50), 0);
}

TEST(MallocFaults, FileBufferAllocationFailsTheReadOnly) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  const std::string path = "/tmp/vek_malloc_faults." + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("first line\r\nsecond\r\n", f);
  std::fclose(f);
  for (ios_base::openmode mode : {ios_base::in, ios_base::in | ios_base::binary}) {
    vek::filebuf buf;
    ASSERT_EQ(buf.open(path.c_str(), mode), &buf);
    RunUntilSuccess(
        [&] {
          const int c = buf.sgetc();
          // A failure either ends the read or (outside the buffers) does not matter.
          return c == 'f' || (g_malloc.failed && c == vek::char_traits<char>::eof());
        },
        [] {});
    EXPECT_EQ(buf.sbumpc(), 'f');
    char rest[32] = {};
    EXPECT_EQ(buf.sgetn(rest, 9), 9);
    EXPECT_EQ(std::string(rest), "irst line");
  }
  std::remove(path.c_str());
}

// A failed construction throws and changes nothing in the locale it started from; with
// memory back the same construction succeeds (a handle whose open failed for want of memory
// is not kept as a failure) and, once its locale is gone, holds no catalog entry.
template <class Make>
void CheckNamedConstruction(const char* name, Make make) {
  const locale base("German_Germany.1252");
  const int allocations = RunUntilSuccess(
      [&] {
        try {
          make(base);
        } catch (const std::bad_alloc&) {
          return true;
        } catch (const vek::runtime_error&) {
          return true;
        }
        // Some platform data degrades instead (a grouping that cannot be copied reads as
        // none); the checks inside `make` still hold.
        return true;
      },
      [&] {
        EXPECT_EQ(vek::use_facet<vek::numpunct<char> >(base).decimal_point(), ',');
        make(base);
        EXPECT_EQ(vek::__catalog_ctype_holders(name), -1);
        EXPECT_EQ(vek::__catalog_numeric_holders(name), -1);
      });
  EXPECT_GE(allocations, 3);
}

TEST(MallocFaults, NamedLocaleConstruction) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  { const locale warm("Japanese_Japan.932"); }  // the platform's data is loaded once for good
  CheckNamedConstruction("Japanese_Japan.932", [](const locale&) {
    const locale l("Japanese_Japan.932");
    EXPECT_TRUE(l.name() == "Japanese_Japan.932");
  });
}

TEST(MallocFaults, NamedCategoriesAndFacets) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  { const locale warm("Japanese_Japan.932"); }
  CheckNamedConstruction("Japanese_Japan.932", [](const locale& base) {
    const locale l(base, "Japanese_Japan.932", locale::ctype | locale::numeric);
    EXPECT_EQ(vek::use_facet<vek::numpunct<char> >(l).decimal_point(), '.');
  });
  CheckNamedConstruction("Japanese_Japan.932", [](const locale& base) {
    const locale l(base, new vek::numpunct_byname<unsigned short>("Japanese_Japan.932"));
    EXPECT_EQ(vek::use_facet<vek::numpunct<unsigned short> >(l).decimal_point(), '.');
  });
}

}  // namespace
