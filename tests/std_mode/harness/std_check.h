// A test harness for programs built in std mode, where GoogleTest cannot link (its interface
// uses the host library's std types). C++98, reports through C stdio only, so that a fault
// of the streams under test cannot hide its own report.
//
//   STD_CASE(name) { STD_CHECK(condition); STD_CHECK_EQ(expected, actual); }
//
// Every case runs; the program prints each failed check and returns 1 if any failed.
#ifndef VEK_STD_CHECK_H
#define VEK_STD_CHECK_H

namespace std_check {

typedef void (*CaseFunction)();

struct Case {
  const char* name;
  CaseFunction run;
  Case* next;
  Case(const char* n, CaseFunction f);
};

bool report(bool ok, const char* file, int line, const char* text);

}  // namespace std_check

#define STD_CASE(name)                                         \
  static void name();                                          \
  static std_check::Case name##_case(#name, name);             \
  static void name()

#define STD_CHECK(condition) std_check::report((condition), __FILE__, __LINE__, #condition)
#define STD_CHECK_EQ(expected, actual) \
  std_check::report((expected) == (actual), __FILE__, __LINE__, #expected " == " #actual)

#endif
