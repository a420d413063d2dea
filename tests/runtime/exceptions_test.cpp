// The exception family: class tree, fixed message buffer, copies, and the throw functions.
#include <vek/stdexcept>
#include <vek/string>

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <typeinfo>

namespace {

// Throws each exception class and checks what a handler sees: the dynamic type, the place in the
// class tree and the message text. The throw functions are driven by a table whose rows pair a
// function with its class and its branch, logic or runtime; the classes themselves are thrown
// directly through a template helper. The remaining tests cover the message storage, which is a
// fixed buffer inside the object, so length limits, copies and object size are all checked against
// it.
struct ThrowCase {
  const char* name;
  void (*raise)(const char*);
  const std::type_info& type;
  bool is_logic;
};

const ThrowCase kThrowFunctions[] = {
    {"length_error", vek::__vek_throw_length_error, typeid(vek::length_error), true},
    {"out_of_range", vek::__vek_throw_out_of_range, typeid(vek::out_of_range), true},
    {"invalid_argument", vek::__vek_throw_invalid_argument, typeid(vek::invalid_argument), true},
    {"range_error", vek::__vek_throw_range_error, typeid(vek::range_error), false},
    {"overflow_error", vek::__vek_throw_overflow_error, typeid(vek::overflow_error), false},
};

TEST(ThrowFunctions, ThrowTheirClassWithTheMessage) {
  for (const ThrowCase& c : kThrowFunctions) {
    SCOPED_TRACE(c.name);
    try {
      c.raise(c.name);
      // Reached when the function returns instead of throwing.
      ADD_FAILURE() << "returned";
    } catch (const vek::__Named_exception& e) {
      // Applied to a reference to a polymorphic class, typeid gives the type actually thrown, not
      // the base named in the handler.
      EXPECT_EQ(typeid(e), c.type);
      EXPECT_STREQ(e.what(), c.name);
      // The two casts together show that the class lies in exactly one of the two branches.
      EXPECT_EQ(dynamic_cast<const vek::logic_error*>(&e) != 0, c.is_logic);
      EXPECT_EQ(dynamic_cast<const vek::runtime_error*>(&e) != 0, !c.is_logic);
    }
  }
}

TEST(ThrowFunctions, OutOfRangeIsALogicError) {
  try {
    vek::__vek_throw_out_of_range("vector");
  } catch (const vek::logic_error& e) {
    EXPECT_STREQ(e.what(), "vector");
    // Leaves from the handler, so the failure after the try block is reached only if nothing was
    // thrown.
    return;
  }
  ADD_FAILURE() << "not caught as logic_error";
}

// Throws an object of type E built from message and reports what std::exception caught.
template <class E>
std::string CatchAsStdException(const char* message) {
  try {
    throw E(vek::string(message));
  } catch (const std::exception& e) {
    EXPECT_EQ(typeid(e), typeid(E));
    // The text is copied into the returned string while the exception object is still alive.
    return e.what();
  }
  return "not caught";
}

TEST(NamedException, EveryClassIsCaughtAsTheLanguageException) {
  EXPECT_EQ(CatchAsStdException<vek::__Named_exception>("n"), "n");
  EXPECT_EQ(CatchAsStdException<vek::logic_error>("l"), "l");
  EXPECT_EQ(CatchAsStdException<vek::runtime_error>("r"), "r");
  EXPECT_EQ(CatchAsStdException<vek::domain_error>("d"), "d");
  EXPECT_EQ(CatchAsStdException<vek::invalid_argument>("i"), "i");
  EXPECT_EQ(CatchAsStdException<vek::length_error>("le"), "le");
  EXPECT_EQ(CatchAsStdException<vek::out_of_range>("o"), "o");
  EXPECT_EQ(CatchAsStdException<vek::range_error>("ra"), "ra");
  EXPECT_EQ(CatchAsStdException<vek::overflow_error>("ov"), "ov");
  EXPECT_EQ(CatchAsStdException<vek::underflow_error>("u"), "u");
  EXPECT_TRUE((std::is_base_of<vek::runtime_error, vek::underflow_error>::value));
  EXPECT_TRUE((std::is_base_of<vek::logic_error, vek::domain_error>::value));
}

TEST(NamedException, MessagesAreCutTo255Characters) {
  const struct {
    size_t length;
    // The expected length is the smaller of the given length and 255: 255 is kept whole and 256
    // loses one character.
    size_t kept;
  } cases[] = {{0, 0}, {254, 254}, {255, 255}, {256, 255}, {300, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const vek::length_error e(vek::string(c.length, 'x'));
    EXPECT_EQ(std::strlen(e.what()), c.kept);
    EXPECT_EQ(std::string(e.what()), std::string(c.kept, 'x'));
  }
  // An embedded NUL ends the message.
  const char with_nul[] = {'a', 'b', 0, 'c'};
  // The length 4 is passed explicitly so that the string really contains the NUL; what() then
  // shows just "ab".
  EXPECT_STREQ(vek::runtime_error(vek::string(with_nul, 4)).what(), "ab");
}

TEST(NamedException, CopiesOwnTheirText) {
  vek::string* text = new vek::string("first message");
  vek::out_of_range original(*text);
  // The source string is destroyed before any text is read, so an exception that merely pointed
  // into it would fail below.
  delete text;
  const vek::out_of_range copy(original);
  EXPECT_STREQ(copy.what(), "first message");
  // Equal text at different addresses shows that the copy has its own buffer.
  EXPECT_NE(copy.what(), original.what());
  vek::out_of_range assigned(vek::string("other"));
  assigned = original;
  EXPECT_STREQ(assigned.what(), "first message");
  EXPECT_NE(assigned.what(), original.what());
  // The object adds exactly 256 bytes to its base, room for 255 characters and the terminating
  // zero. Derived classes add nothing.
  EXPECT_EQ(sizeof(vek::__Named_exception), sizeof(std::exception) + 256);
  EXPECT_EQ(sizeof(vek::overflow_error), sizeof(vek::__Named_exception));
}

TEST(NamedException, StringMemberThrowsNameTheString) {
  vek::string s("abc");
  try {
    // The string has three characters, so index 3 is the first one at() must refuse.
    s.at(3);
    ADD_FAILURE() << "no exception";
  } catch (const vek::out_of_range& e) {
    EXPECT_STREQ(e.what(), "basic_string");
  }
  vek::wstring w;
  try {
    // One more than the maximum is the smallest request that must fail. The wide string reports
    // the same name as the narrow one.
    w.reserve(w.max_size() + 1);
    ADD_FAILURE() << "no exception";
  } catch (const vek::length_error& e) {
    EXPECT_STREQ(e.what(), "basic_string");
  }
}

}  // namespace
