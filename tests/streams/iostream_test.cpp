// A client that includes <vek/iostream> finds the standard streams built before main and
// usable from its tests, and its own Init objects only count.
#include <vek/iostream>

#include <gtest/gtest.h>

#include <cstdio>

#include "streams/child_process.h"

namespace {

using vek::ios_base;

TEST(IostreamHeader, StreamsAreBuiltBeforeMain) {
  EXPECT_GE(ios_base::Init::_S_count, 1);
  EXPECT_TRUE(vek::cout.good());
  EXPECT_TRUE(vek::cin.good());
  EXPECT_EQ(&vek::cout, vek::cin.tie());
  EXPECT_EQ(&vek::wcout, vek::wcin.tie());
  EXPECT_NE(nullptr, dynamic_cast<vek::_Qdx::stdio_ostreambuf*>(vek::clog.rdbuf()));
}

TEST(IostreamHeader, MoreInitObjectsOnlyCount) {
  vek_test::ChildOutcome r = vek_test::RunInChild([] {
    const long before = ios_base::Init::_S_count;
    vek::basic_streambuf<char>* buffer = vek::cout.rdbuf();
    {
      ios_base::Init a;
      ios_base::Init b(a);  // a copy counts like any other
      b = a;
      if (ios_base::Init::_S_count != before + 2) return 1;
    }
    if (ios_base::Init::_S_count != before || vek::cout.rdbuf() != buffer) return 2;
    vek::cout << "still here";
    vek::cout.flush();
    return 0;
  });
  EXPECT_EQ(0, r.exit_code);
  EXPECT_EQ("still here", r.out);
}

}  // namespace
