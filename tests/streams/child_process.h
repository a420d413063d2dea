// Runs a piece of a test in a forked child whose descriptors 0, 1 and 2 are pipes to the
// test: the child reads the given input and the test gets back everything it wrote.
#ifndef VEK_TESTS_STREAMS_CHILD_PROCESS_H
#define VEK_TESTS_STREAMS_CHILD_PROCESS_H

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace vek_test {

struct ChildOutcome {
  std::string out;  // descriptor 1
  std::string err;  // descriptor 2
  int exit_code = -1;  // -1 when the child did not exit normally
};

struct ChildOptions {
  std::string input;          // written to descriptor 0, which then reaches end of file
  bool close_input = false;   // descriptor 0 is closed instead
};

namespace child_detail {

inline void MoveTo(int from, int to) {
  if (from != to) {
    dup2(from, to);
    close(from);
  }
}

// Reads both pipes to their ends, whichever the child fills first.
inline void DrainPipes(int out_fd, int err_fd, ChildOutcome& outcome) {
  struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char block[4096];
      ssize_t n = read(fds[i].fd, block, sizeof block);
      if (n > 0) {
        sinks[i]->append(block, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace child_detail

// The child runs `body` and ends with _exit(body()), so nothing is flushed for it at exit:
// whatever reaches the pipes was written while the body ran. The input is written in full
// before the output is read, so it must fit in a pipe (a few kilobytes).
inline ChildOutcome RunInChild(const ChildOptions& options, const std::function<int()>& body) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  ChildOutcome outcome;
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return outcome;
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    child_detail::MoveTo(in_pipe[0], 0);
    child_detail::MoveTo(out_pipe[1], 1);
    child_detail::MoveTo(err_pipe[1], 2);
    if (options.close_input) close(0);
    _exit(body());
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (!options.input.empty() &&
      write(in_pipe[1], options.input.data(), options.input.size()) < 0) {
    outcome.err = "input could not be written";
  }
  close(in_pipe[1]);
  child_detail::DrainPipes(out_pipe[0], err_pipe[0], outcome);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  return outcome;
}

inline ChildOutcome RunInChild(const std::function<int()>& body) {
  return RunInChild(ChildOptions(), body);
}

}  // namespace vek_test

#endif
