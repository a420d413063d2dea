// The standard streams in child processes over pipes: built by the first ios_base::Init and
// torn down by the last, sharing stdout, stderr and stdin with C stdio in program order, the
// tie of cin to cout, the unit buffering of cerr.
//
// This file does not include <vek/iostream>, so nothing builds the streams before a test
// does it itself with an ios_base::Init.
#include <vek/__std_streams>
#include <vek/__stdio_streambuf>
#include <vek/fstream>
#include <vek/string>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "streams/child_process.h"

namespace {

using vek::ios_base;
using vek_test::ChildOptions;
using vek_test::ChildOutcome;
using vek_test::RunInChild;
typedef ios_base::Init Init;

// Reports a failed check of a child on its descriptor 2 and ends the child's body.
#define CHILD_CHECK(cond)                                                            \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      dprintf(2, "child check failed at line %d: %s\n", __LINE__, #cond);            \
      return 1;                                                                      \
    }                                                                                \
  } while (0)

// The FILE holds what is written until it is flushed, whatever the test's own stdout is.
void FullyBuffer(FILE* f) {
  static char areas[3][BUFSIZ];
  setvbuf(f, areas[fileno(f) % 3], _IOFBF, BUFSIZ);
}

// An Init that is never destroyed: the child ends with the streams still built.
void BuildForGood() { new Init; }

// Writes to descriptor 1 past the FILE.
void RawWrite(const char* text) {
  if (write(1, text, strlen(text)) < 0) perror("write");
}

bool StorageIsBlank(const void* object, size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(object);
  for (size_t i = 0; i < size; ++i)
    if (p[i] != 0) return false;
  return true;
}

template <class Buffer, class Stream>
bool HasBuffer(const Stream& s) {
  return dynamic_cast<Buffer*>(s.rdbuf()) != nullptr;
}

void ExpectClean(const ChildOutcome& r) {
  EXPECT_EQ(0, r.exit_code) << "stdout: " << r.out << "\nstderr: " << r.err;
}

TEST(StandardStreams, FirstInitBuildsStreamsOverStdioBuffers) {
  ChildOutcome r = RunInChild([] {
    CHILD_CHECK(Init::_S_count == 0);
    CHILD_CHECK(StorageIsBlank(&vek::cout, sizeof vek::cout));
    CHILD_CHECK(StorageIsBlank(&vek::wcin, sizeof vek::wcin));
    Init init;
    CHILD_CHECK(Init::_S_count == 1);
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_istreambuf>(vek::cin)));
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_ostreambuf>(vek::cout)));
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_ostreambuf>(vek::cerr)));
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_ostreambuf>(vek::clog)));
    CHILD_CHECK(vek::cerr.rdbuf() != vek::clog.rdbuf());
    CHILD_CHECK(vek::cin.good() && vek::cout.good() && vek::cerr.good() && vek::clog.good());
    CHILD_CHECK(vek::cin.tie() == &vek::cout);
    CHILD_CHECK(vek::cout.tie() == nullptr && vek::clog.tie() == nullptr);
    CHILD_CHECK(vek::cerr.flags() == (ios_base::skipws | ios_base::dec | ios_base::unitbuf));
    CHILD_CHECK(vek::cout.flags() == (ios_base::skipws | ios_base::dec));
    CHILD_CHECK(vek::clog.flags() == (ios_base::skipws | ios_base::dec));
    CHILD_CHECK(vek::cout.precision() == 6 && vek::cout.width() == 0);
    CHILD_CHECK(vek::cout.fill() == ' ');
    CHILD_CHECK((HasBuffer<vek::basic_filebuf<unsigned short> >(vek::wcin)));
    CHILD_CHECK((HasBuffer<vek::basic_filebuf<unsigned short> >(vek::wcout)));
    CHILD_CHECK((HasBuffer<vek::basic_filebuf<unsigned short> >(vek::wcerr)));
    CHILD_CHECK((HasBuffer<vek::basic_filebuf<unsigned short> >(vek::wclog)));
    CHILD_CHECK(vek::wcerr.rdbuf() != vek::wclog.rdbuf());
    CHILD_CHECK(vek::wcin.good() && vek::wcout.good() && vek::wcerr.good() && vek::wclog.good());
    CHILD_CHECK(vek::wcin.tie() == &vek::wcout);
    CHILD_CHECK((vek::wcerr.flags() & ios_base::unitbuf) != 0);
    CHILD_CHECK((vek::wclog.flags() & ios_base::unitbuf) == 0);
    return 0;
  });
  ExpectClean(r);
}

TEST(StandardStreams, OutputInterleavesWithStdioInProgramOrder) {
  ChildOutcome r = RunInChild([] {
    FullyBuffer(stdout);
    FullyBuffer(stderr);
    Init init;
    printf("a");
    vek::cout << "b" << 42;
    putc('c', stdout);
    vek::cout.put('d') << -7 << ' ';
    fputs("e", stdout);
    vek::cout << 2.5 << vek::endl;
    fputs("[", stderr);
    vek::clog << "log";
    fputs("|", stderr);
    vek::cerr << "err";
    fputs("]", stderr);
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("ab42cd-7 e2.5\n", r.out);
  EXPECT_EQ("[log|err]", r.err);
}

TEST(StandardStreams, InputIsSharedWithGetc) {
  ChildOptions options;
  options.input = "12 ab\ncd ef\nlast";
  ChildOutcome r = RunInChild(options, [] {
    Init init;
    int n = 0;
    vek::cin >> n;
    CHILD_CHECK(n == 12);
    CHILD_CHECK(getc(stdin) == ' ');
    CHILD_CHECK(vek::cin.get() == 'a');
    CHILD_CHECK(getc(stdin) == 'b');
    CHILD_CHECK(vek::cin.peek() == '\n');
    CHILD_CHECK(getc(stdin) == '\n');
    ungetc('Z', stdin);
    CHILD_CHECK(vek::cin.get() == 'Z');
    CHILD_CHECK(vek::cin.get() == 'c');
    CHILD_CHECK(vek::cin.unget().good());
    CHILD_CHECK(getc(stdin) == 'c');
    vek::basic_string<char> word;
    vek::cin >> word;
    CHILD_CHECK(word == "d");
    char rest[16] = {};
    CHILD_CHECK(fgets(rest, sizeof rest, stdin) != nullptr);
    CHILD_CHECK(strcmp(rest, " ef\n") == 0);
    char line[16] = {};
    vek::cin.getline(line, sizeof line);
    CHILD_CHECK(strcmp(line, "last") == 0);
    CHILD_CHECK(vek::cin.eof() && !vek::cin.bad());
    CHILD_CHECK(getc(stdin) == EOF);
    return 0;
  });
  ExpectClean(r);
}

TEST(StandardStreams, ErrorStreamIsUnitBuffered) {
  ChildOutcome r = RunInChild([] {
    FullyBuffer(stderr);
    BuildForGood();
    vek::cerr << "now" << 1;
    vek::clog << "later";
    return 0;  // ends without flushing: what clog wrote stays in the FILE
  });
  ExpectClean(r);
  EXPECT_EQ("now1", r.err);
}

TEST(StandardStreams, ReadingFlushesTheTiedOutputFirst) {
  struct Case {
    bool tied;
    const char* expected;
  } cases[] = {{true, "prompt> "}, {false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tied ? "tied" : "untied");
    ChildOptions options;
    options.input = "5";
    const bool tied = c.tied;
    ChildOutcome r = RunInChild(options, [tied] {
      FullyBuffer(stdout);
      BuildForGood();
      if (!tied) vek::cin.tie(nullptr);
      vek::cout << "prompt> ";
      int n = 0;
      vek::cin >> n;
      return n == 5 ? 0 : 1;  // ends without flushing
    });
    ExpectClean(r);
    EXPECT_EQ(c.expected, r.out);
  }
}

int erase_events = 0;
void CountErase(ios_base::event ev, ios_base&, int) {
  if (ev == ios_base::erase_event) ++erase_events;
}

TEST(StandardStreams, OnlyTheLastInitTearsDownAndTeardownFlushes) {
  ChildOutcome r = RunInChild([] {
    FullyBuffer(stdout);
    Init* first = new Init;
    Init* second = new Init;
    CHILD_CHECK(Init::_S_count == 2);
    vek::cout.register_callback(CountErase, 0);
    vek::cout << "x";
    delete second;
    CHILD_CHECK(Init::_S_count == 1 && erase_events == 0);
    CHILD_CHECK(vek::cout.good() && vek::cout.rdbuf() != nullptr);
    vek::cout << "y";
    delete first;
    CHILD_CHECK(Init::_S_count == 0 && erase_events == 1);
    RawWrite("|");  // straight to the pipe: the FILE was flushed by the teardown
    {
      Init again;  // the streams can be built once more
      CHILD_CHECK(vek::cout.good() && vek::cin.tie() == &vek::cout);
      vek::cout << "z";
    }
    RawWrite("|");
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("xy|z|", r.out);
}

TEST(StandardStreams, TeardownLeavesAClientsBufferAlone) {
  ChildOutcome r = RunInChild([] {
    FullyBuffer(stdout);
    vek::_Qdx::stdio_ostreambuf own(stdout);
    {
      Init init;
      vek::cout.rdbuf(&own);
      vek::cout << "mine";
    }  // tears down with the client's buffer in cout; only the library's is deleted
    own.sputn("!", 1);
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("mine!", r.out);
}

TEST(StandardStreams, SyncSettingBeforeTheStreamsExist) {
  ChildOutcome r = RunInChild([] {
    CHILD_CHECK(ios_base::sync_with_stdio(false) == true);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == false);
    CHILD_CHECK(ios_base::sync_with_stdio(true) == false);
    CHILD_CHECK(ios_base::sync_with_stdio() == true);
    CHILD_CHECK(Init::_S_count == 0);
    Init init;
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_ostreambuf>(vek::cout)));
    return 0;
  });
  ExpectClean(r);
}

typedef vek::basic_filebuf<char> FileBuf;
typedef vek::basic_filebuf<unsigned short> WideFileBuf;

TEST(StandardStreams, UnsynchronisedStreamsUseTheDescriptors) {
  ChildOptions options;
  options.input = "7 rest";
  ChildOutcome r = RunInChild(options, [] {
    FullyBuffer(stdout);
    FullyBuffer(stderr);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == true);
    BuildForGood();
    CHILD_CHECK(HasBuffer<FileBuf>(vek::cin) && HasBuffer<FileBuf>(vek::cout));
    CHILD_CHECK(HasBuffer<FileBuf>(vek::cerr) && HasBuffer<FileBuf>(vek::clog));
    CHILD_CHECK(vek::cerr.rdbuf() != vek::clog.rdbuf());
    CHILD_CHECK(vek::cin.good() && vek::cin.tie() == &vek::cout);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == false);
    printf("lost");  // stays in the FILE: the child never flushes it
    vek::cout << "out\n";
    int n = 0;
    vek::cin >> n;  // flushes cout through the tie
    CHILD_CHECK(n == 7);
    fputs("lost", stderr);
    vek::cerr << "err";  // unit-buffered straight to descriptor 2
    vek::cout << "kept";  // stays in the file buffer
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("out\n", r.out);
  EXPECT_EQ("err", r.err);
}

TEST(StandardStreams, TeardownFlushesUnsynchronisedStreams) {
  ChildOutcome r = RunInChild([] {
    ios_base::sync_with_stdio(false);
    {
      Init init;
      vek::cout << "one " << 1;
      vek::clog << "two " << 2;
    }
    RawWrite("|");
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("one 1|", r.out);
  EXPECT_EQ("two 2", r.err);
  // The wide streams' file buffers are flushed in the same way, whatever the setting.
  r = RunInChild([] {
    {
      Init init;
      (vek::wclog << 3).put('w');  // a wide stream's character type is also a number type
      (vek::wcout << 4).put('x');
    }
    RawWrite("|");
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("4x|", r.out);
  EXPECT_EQ("3w", r.err);
}

TEST(StandardStreams, SwitchingAfterTheStreamsExistReplacesTheNarrowBuffers) {
  ChildOutcome r = RunInChild([] {
    FullyBuffer(stdout);
    Init init;
    vek::basic_streambuf<unsigned short>* wide = vek::wcout.rdbuf();
    vek::cout << "1";
    vek::cout.setstate(ios_base::eofbit);
    vek::cin.setstate(ios_base::failbit);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == true);  // flushes stdout on the way
    CHILD_CHECK(HasBuffer<FileBuf>(vek::cin) && HasBuffer<FileBuf>(vek::cout));
    CHILD_CHECK(HasBuffer<FileBuf>(vek::cerr) && HasBuffer<FileBuf>(vek::clog));
    CHILD_CHECK(vek::cout.good() && vek::cin.good());  // states reset
    CHILD_CHECK(vek::wcout.rdbuf() == wide);
    vek::cout << "2";
    vek::basic_streambuf<char>* unsynced = vek::cout.rdbuf();
    CHILD_CHECK(ios_base::sync_with_stdio(false) == false);  // no change
    CHILD_CHECK(vek::cout.rdbuf() == unsynced);
    CHILD_CHECK(ios_base::sync_with_stdio(true) == false);  // flushes the file buffer
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_istreambuf>(vek::cin)));
    CHILD_CHECK((HasBuffer<vek::_Qdx::stdio_ostreambuf>(vek::cout)));
    CHILD_CHECK(vek::wcout.rdbuf() == wide);
    vek::cout << "3";
    CHILD_CHECK(ios_base::sync_with_stdio(true) == true);
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("123", r.out);
}

TEST(StandardStreams, ClosedInputDescriptor) {
  ChildOptions options;
  options.close_input = true;
  // Unsynchronised from the start: cin gets no buffer and is bad; the others work.
  ChildOutcome r = RunInChild(options, [] {
    ios_base::sync_with_stdio(false);
    Init init;
    CHILD_CHECK(vek::cin.rdbuf() == nullptr && vek::cin.bad());
    CHILD_CHECK(vek::wcin.rdbuf() == nullptr && vek::wcin.bad());
    CHILD_CHECK(vek::cout.good() && HasBuffer<FileBuf>(vek::cout));
    vek::cout << "fine";
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("fine", r.out);
  // Switching later: the request fails as a whole and the setting stays.
  r = RunInChild(options, [] {
    Init init;
    vek::basic_streambuf<char>* in = vek::cin.rdbuf();
    vek::basic_streambuf<char>* out = vek::cout.rdbuf();
    CHILD_CHECK(in != nullptr);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == true);
    CHILD_CHECK(vek::cin.rdbuf() == in && vek::cout.rdbuf() == out);
    CHILD_CHECK(ios_base::sync_with_stdio(false) == true);
    return 0;
  });
  ExpectClean(r);
}

TEST(StandardStreams, WideStreamsGoThroughTheClassicConversion) {
  ChildOptions options;
  options.input = "wide 42\xe9";
  ChildOutcome r = RunInChild(options, [] {
    BuildForGood();
    const unsigned short text[] = {'A', 0x142, 0xE9, ' ', 0};
    vek::wcout << text << 42 << vek::endl;  // low byte of every element
    vek::wcerr << text;                     // unit-buffered
    vek::basic_string<unsigned short> word;
    int n = 0;
    vek::wcin >> word >> n;
    CHILD_CHECK(word.size() == 4 && word[0] == 'w' && word[3] == 'e' && n == 42);
    CHILD_CHECK(vek::wcin.get() == 0xFFE9);  // a byte taken as signed
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("AB\xe9 42\n", r.out);
  EXPECT_EQ("AB\xe9 ", r.err);
}

// The wchar_t streams exist beside the others, tied and unit-buffered alike, and go through the
// classic wchar_t conversion: bytes are the code points U+0000..U+00FF, and a code point above
// U+00FF stops the output with badbit instead of writing a wrong byte.
TEST(StandardStreams, WcharStreamsGoThroughTheClassicWcharConversion) {
  ChildOptions options;
  options.input = "wide 42\xe9";
  ChildOutcome r = RunInChild(options, [] {
    BuildForGood();
    CHILD_CHECK(vek::wchar_cin.tie() == &vek::wchar_cout);
    CHILD_CHECK((vek::wchar_cerr.flags() & ios_base::unitbuf) != 0);
    vek::wchar_cout << L"A\u00e9 " << 42 << vek::endl;
    vek::wchar_cerr << L"\u00e9";
    vek::wchar_string word;
    int n = 0;
    vek::wchar_cin >> word >> n;
    CHILD_CHECK(word.size() == 4 && word[0] == L'w' && word[3] == L'e' && n == 42);
    CHILD_CHECK(vek::wchar_cin.get() == 0xE9);
    vek::wchar_cout << L"\u0142" << vek::flush;
    CHILD_CHECK(vek::wchar_cout.bad());
    return 0;
  });
  ExpectClean(r);
  EXPECT_EQ("A\xe9 42\n", r.out);
  EXPECT_EQ("\xe9", r.err);
}

}  // namespace
