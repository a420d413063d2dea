// wchar_t text on a stream of 16-bit wide characters stops the build with a message that
// names the fix, in C++98 and in C++17; the same program with the right stream builds; a
// 16-bit wchar_t stops at the first header. The compiler is run on small programs.
#include <vek/string>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Build {
  int status;
  std::string output;
};

// Compiles source for syntax only, with the library's headers.
Build Compile(const std::string& source, const std::string& flags) {
  // A file of this process's own: the tests of this suite run side by side.
  const std::string path =
      testing::TempDir() + "vek_wchar_mistake_" + std::to_string(getpid()) + ".cpp";
  std::ofstream(path) << source;
  const std::string command = std::string(VEK_CXX_COMPILER) + " -fsyntax-only -I" +
                              VEK_SOURCE_DIR + "/include " + flags + " " + path + " 2>&1";
  Build b = {-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return b;
  char chunk[512];
  while (size_t n = fread(chunk, 1, sizeof chunk, p)) b.output.append(chunk, n);
  b.status = pclose(p);
  return b;
}

std::string Program(const std::string& stream, const std::string& statement) {
  return "#include <vek/sstream>\nint main() {\n  " + stream + " s;\n  " + statement +
         ";\n  return 0;\n}\n";
}

// The words of the message from C++11 on; before, the name of the missing member says it.
const char* MessageOf(const std::string& mode) {
  return mode == "-std=c++98" ? "use_a_wchar_t_stream_or_16_bit_text"
                              : "use a wchar_t stream (vek::wchar_cout";
}

// The language modes to check: C++17, and the earlier ones in which a plain program builds.
std::vector<std::string> Modes() {
  std::vector<std::string> modes = {"-std=c++17"};
  for (const char* earlier : {"-std=c++98", "-std=c++11"})
    if (Compile(Program("vek::wchar_ostringstream", "s << 1"), earlier).status == 0)
      modes.push_back(earlier);
  return modes;
}

TEST(WcharMistakes, WcharTextOnA16BitStreamStopsTheBuildWithTheFix) {
  const char* const writes[] = {"s << L'x'", "s << L\"text\"",
                                "s << vek::wchar_string(L\"text\")"};
  const char* const reads[] = {"wchar_t c; s >> c", "wchar_t w[4]; s >> w"};
  struct Case {
    const char* wrong_stream;
    const char* right_stream;
    const char* const* statements;
    size_t count;
  };
  const Case cases[] = {{"vek::wostringstream", "vek::wchar_ostringstream", writes, 3},
                        {"vek::wistringstream", "vek::wchar_istringstream", reads, 2}};
  for (const std::string& mode : Modes()) {
    for (const Case& c : cases) {
      for (size_t i = 0; i < c.count; ++i) {
        const char* st = c.statements[i];
        const Build wrong = Compile(Program(c.wrong_stream, st), mode);
        EXPECT_NE(wrong.status, 0) << mode << " " << st;
        EXPECT_NE(wrong.output.find(MessageOf(mode)), std::string::npos)
            << mode << " " << st << "\n" << wrong.output;
        const Build right = Compile(Program(c.right_stream, st), mode);
        EXPECT_EQ(right.status, 0) << mode << " " << st << "\n" << right.output;
      }
    }
  }
}

TEST(WcharMistakes, ShortWcharStopsWithAClearError) {
  const Build b = Compile("#include <vek/string>\nint main() { return 0; }\n", "-fshort-wchar");
  EXPECT_NE(b.status, 0);
  EXPECT_NE(b.output.find("wchar_t must be 32 bits wide"), std::string::npos) << b.output;
  EXPECT_EQ(Compile("#include <vek/string>\nint main() { return 0; }\n", "").status, 0);
}

// 16-bit text from literals: u"..." unit for unit, L"..." with surrogate pairs for code
// points above U+FFFF.
TEST(WcharMistakes, SixteenBitTextFromLiterals) {
  const vek::wstring from_u = vek::wstring_from(u"B\u00e4r\U0001F600");
  const vek::wstring from_l = vek::wstring_from(L"B\u00e4r\U0001F600");
  const unsigned short expected[] = {'B', 0xE4, 'r', 0xD83D, 0xDE00};
  ASSERT_EQ(from_u.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(from_u[i], expected[i]) << i;
  EXPECT_TRUE(from_u == from_l);
  const wchar_t not_code_points[] = {0x110000, static_cast<wchar_t>(-5), 0};
  const vek::wstring replaced = vek::wstring_from(not_code_points);
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0], 0xFFFD);
  EXPECT_EQ(replaced[1], 0xFFFD);
}

}  // namespace
