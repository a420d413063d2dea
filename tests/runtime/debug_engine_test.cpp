// The debug-check engine: exact report texts on standard error, and assertions that end the
// process with abort.
#include <vek/debug>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Engine = vek::__vek_debug_engine<bool>;

// What a call wrote to standard error and how its process ended, run in a child process so
// that an abort can be observed.
struct Outcome {
  // Everything read up to the end of the pipe, or "pipe failed" when no pipe could be made and no
  // child was run.
  std::string output;
  // True for an end by SIGABRT; a normal exit or another signal leaves it false.
  bool aborted;
};

// Forks, lets the child run the call with standard error sent into a pipe, reads the pipe to its
// end and then collects the child's status. The call may return or abort; both give an Outcome.
template <class F>
Outcome RunInChild(F call) {
  int fds[2];
  if (pipe(fds) != 0) return {"pipe failed", false};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    call();
    // Ends the child without exit handlers or stdio flushing, which would otherwise repeat work
    // that belongs to the parent test process.
    _exit(0);
  }
  // The parent has to give up its write end before reading; while it stays open, read never
  // reports the end and the loop hangs.
  close(fds[1]);
  Outcome out{"", false};
  char buf[512];
  // Reading comes before waitpid, because a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.output.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
  return out;
}

// Runs the call in this process, so it suits calls that return. The plain function pointer admits
// lambdas without captures only.
std::string Capture(void (*call)()) {
  testing::internal::CaptureStderr();
  call();
  return testing::internal::GetCapturedStderr();
}

TEST(DebugEngine, MessageTableHoldsTheFormatsAndTextsInOrder) {
  // Entries 0 to 2 are the formats and the message texts start at 3, so the index passed to a
  // report is a position in this whole table: 7 is "Index out of bounds".
  const char* const expected[] = {
      "\n%s(%d): VEK error: %s\n",
      "%s(%d): VEK assertion failure : %s\n",
      "\n%s(%d): VEK error : %s\n%s(%d): VEK assertion failure:     %s \n",
      "Invalid argument to operation (see operation documentation)",
      "Taking an iterator out of destroyed (or otherwise corrupted) container",
      "Trying to extract an object out from empty container",
      "Past-the-end iterator could not be erased",
      "Index out of bounds",
      "Container doesn't own the iterator",
      "Uninitialized or invalidated (by mutating operation) iterator used",
      "Uninitialized or invalidated (by mutating operation) lefthand iterator in expression",
      "Uninitialized or invalidated (by mutating operation) righthand iterator in expression",
      "Iterators used in expression are from different owners",
      "Iterator could not be dereferenced (past-the-end ?)",
      "Range [first,last) is invalid",
      "Iterator is not in range [first,last)",
      "Range [first,last) is not in range [start,finish)",
      "The advance would produce invalid iterator",
      "Iterator is singular (advanced beyond the bounds ?)",
      "Memory block deallocated twice",
      "Deallocating a block that was never allocated",
      "Deallocating a memory block allocated for another type",
      "Size of block passed to deallocate() doesn't match block size",
      "Pointer underrun - safety margin at front of memory block overwritten",
      "Pointer overrrun - safety margin at back of memory block overwritten",
      "Attempt to dereference null pointer returned by auto_ptr::get()",
      "Unknown problem",
  };
  // Ties the loop bound below to the real table size, so an added or removed entry stops the
  // build.
  static_assert(sizeof(Engine::_Message_table) == 27 * sizeof(const char*), "27 entries");
  for (int i = 0; i < 27; ++i) EXPECT_STREQ(expected[i], Engine::_Message_table[i]) << i;
  EXPECT_EQ(7, vek::__vek_msg_index_out_of_bounds);
  EXPECT_EQ(26, vek::__vek_msg_unknown);
}

TEST(DebugEngine, IndexedErrorReportsWithFormatZeroAndReturns) {
  // The last row shows that an empty file name and a negative line are printed as given.
  const struct {
    int index, line;
    const char* file;
    const char* expected;
  } cases[] = {
      {7, 10, "vec.cpp", "\nvec.cpp(10): VEK error: Index out of bounds\n"},
      {3, 0, "a/b.h",
       "\na/b.h(0): VEK error: Invalid argument to operation (see operation "
       "documentation)\n"},
      {26, -5, "", "\n(-5): VEK error: Unknown problem\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    Engine::_IndexedError(c.index, c.file, c.line);
    EXPECT_EQ(c.expected, testing::internal::GetCapturedStderr());
  }
}

TEST(DebugEngine, MessageFormatsItsArguments) {
  EXPECT_EQ("42-x 3.5\n", Capture([] { Engine::_Message("%d-%s %.1f\n", 42, "x", 3.5); }));
  EXPECT_EQ("", Capture([] { Engine::_Message("%s", ""); }));
}

TEST(DebugEngine, LongMessageIsCutTo4095Characters) {
  // The cut applies to the formatted result and not to each argument: the 6000 letters use up the
  // limit, so neither the bar nor "tail" appears.
  const std::string out = Capture([] {
    const std::string big(6000, 'a');
    Engine::_Message("%s|%s", big.c_str(), "tail");
  });
  EXPECT_EQ(std::string(4095, 'a'), out);
  // Exactly 4095 characters pass whole, which fixes the limit from the other side.
  const std::string exact = Capture([] { Engine::_Message("%s", std::string(4095, 'b').c_str()); });
  EXPECT_EQ(std::string(4095, 'b'), exact);
}

TEST(DebugEngine, ReplacedTableEntriesChangeLaterReports) {
  // The table is shared by the whole process, so both entries are saved here and put back before
  // any expectation is checked.
  const char* const saved_format = Engine::_Message_table[0];
  const char* const saved_text = Engine::_Message_table[7];
  Engine::_Message_table[0] = "[%s:%d] %s";
  Engine::_Message_table[7] = "custom";
  const std::string out = Capture([] { Engine::_IndexedError(7, "f", 1); });
  Engine::_Message_table[0] = saved_format;
  Engine::_Message_table[7] = saved_text;
  EXPECT_EQ("[f:1] custom", out);
  EXPECT_EQ("\nf(1): VEK error: Index out of bounds\n",
            Capture([] { Engine::_IndexedError(7, "f", 1); }));
}

TEST(DebugEngine, AssertionsReportThenAbort) {
  // The verbose form prints file and line twice, first with the table text chosen by its index (13
  // here) and then with the condition. _Terminate prints nothing.
  const struct {
    void (*call)();
    const char* expected;
  } cases[] = {
      {[] { Engine::_Assert("n > 0", "list.h", 77); },
       "list.h(77): VEK assertion failure : n > 0\n"},
      {[] { Engine::_VerboseAssert("it != end()", 13, "F", 42); },
       "\nF(42): VEK error : Iterator could not be dereferenced (past-the-end ?)\n"
       "F(42): VEK assertion failure:     it != end() \n"},
      {[] { Engine::_Terminate(); }, ""},
  };
  for (const auto& c : cases) {
    const Outcome out = RunInChild(c.call);
    EXPECT_TRUE(out.aborted) << c.expected;
    EXPECT_EQ(c.expected, out.output);
  }
}

TEST(DebugEngine, AssertionsNeverReturn) {
  // The expected text is a regular expression, hence the escaped dots and parentheses.
  EXPECT_EXIT(Engine::_Assert("false", "x.cpp", 1), testing::KilledBySignal(SIGABRT),
              "x\\.cpp\\(1\\): VEK assertion failure : false");
  EXPECT_EXIT(Engine::_VerboseAssert("p", 19, "y.cpp", 2), testing::KilledBySignal(SIGABRT),
              "Memory block deallocated twice");
  // Any abnormal end with any output satisfies this; the abort signal itself is checked for
  // _Terminate in the table above.
  EXPECT_DEATH(Engine::_Terminate(), "");
}

}  // namespace
