// Runs every STD_CASE of the program; see std_check.h.
#include "std_check.h"

#include <cstdio>

namespace std_check {

static Case* first_case = 0;
static int failures = 0;
static const char* current = "";

Case::Case(const char* n, CaseFunction f) : name(n), run(f), next(first_case) { first_case = this; }

bool report(bool ok, const char* file, int line, const char* text) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "%s:%d: %s: check failed: %s\n", file, line, current, text);
  }
  return ok;
}

}  // namespace std_check

int main() {
  int cases = 0;
  for (std_check::Case* c = std_check::first_case; c != 0; c = c->next, ++cases) {
    std_check::current = c->name;
    try {
      c->run();
    } catch (...) {
      std_check::report(false, __FILE__, __LINE__, "the case let an exception out");
    }
  }
  std::printf("%d cases, %d failed checks\n", cases, std_check::failures);
  return std_check::failures == 0 ? 0 : 1;
}
