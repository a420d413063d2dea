// Test helpers for files: the stream mode and direction bits, a private directory under /tmp
// removed with everything in it, and whole-file access through plain descriptors.
#ifndef VEK_TESTS_FILESTREAMS_FILE_SUPPORT_H
#define VEK_TESTS_FILESTREAMS_FILE_SUPPORT_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vek_test {

constexpr int kApp = 0x01, kAte = 0x02, kBinary = 0x04, kIn = 0x08, kOut = 0x10, kTrunc = 0x20;
constexpr int kBeg = 0x01, kCur = 0x02, kEnd = 0x04;

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/vek-files-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) root_ = pattern;
  }
  ~TempDir() {
    if (root_.empty()) return;
    if (DIR* dir = ::opendir(root_.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = Path(name);
        if (::unlink(path.c_str()) != 0) ::rmdir(path.c_str());
      }
      ::closedir(dir);
    }
    ::rmdir(root_.c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !root_.empty(); }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
  ::close(fd);
}

// The whole contents of a file; "<absent>" when it does not exist.
inline std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return "<absent>";
  std::string bytes;
  char block[4096];
  for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) bytes.append(block, got);
  ::close(fd);
  return bytes;
}

// Everything a stream reads from where it stands, taken with read() in blocks of `block`
// characters, so that the stream's own block handling is exercised.
template <class String, class Stream>
String ReadInBlocks(Stream& in, size_t block) {
  typedef typename Stream::char_type Char;
  std::vector<Char> chunk(block);
  String back;
  for (;;) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    back.append(chunk.data(), static_cast<size_t>(in.gcount()));
    if (!in) return back;
  }
}

}  // namespace vek_test

#endif
