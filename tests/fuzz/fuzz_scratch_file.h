// A scratch file of the fuzzing process, written for each input and removed after it.
#ifndef VEK_TESTS_FUZZ_FUZZ_SCRATCH_FILE_H
#define VEK_TESTS_FUZZ_FUZZ_SCRATCH_FILE_H

#include <cstdio>
#include <string>
#include <unistd.h>

#include "fuzz_input.h"

namespace vek_fuzz {

// The path of the scratch file a target names by `stem`, one per process.
inline std::string ScratchPath(const char* stem) {
  return std::string("/tmp/") + stem + "." + std::to_string(getpid());
}

inline void WriteScratchFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  VEK_FUZZ_CHECK(f != nullptr);
  VEK_FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  std::fclose(f);
}

}  // namespace vek_fuzz

#endif
