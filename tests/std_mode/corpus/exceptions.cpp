// The exceptions the library throws, caught by their standard classes and by
// std::exception, and those of the language run-time: bad_alloc, bad_cast, bad_typeid.
#include <bitset>
#include <exception>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// Provokes library, program and run-time exceptions and prints which handler receives them. One
// function throws according to a number, and another turns the caught type into text. The main
// function repeats the same failures through the common base class and then tries casts, typeid,
// stream failures and rethrowing. A counter raised by a destructor shows that the stack is unwound
// when a throw leaves the function.
struct Base {
  virtual ~Base() {}
};
struct Derived : Base {};
struct Other : Base {};

class ParseError : public std::runtime_error {
 public:
  explicit ParseError(const std::string& what) : std::runtime_error(what) {}
};

static int cleanup_count = 0;
struct Guard {
  // Runs during unwinding as well as on a normal return, so the first loop over kinds 0 to 8
  // leaves the count at 9.
  ~Guard() { ++cleanup_count; }
};

static void thrower(int kind) {
  Guard g;
  std::vector<int> v(3);
  std::string s("abc");
  switch (kind) {
    case 0: v.at(10) = 1; break;
    case 1: s.substr(7); break;
    case 2: s.at(3); break;
    // The 'x' is neither '0' nor '1', so the constructor throws invalid_argument.
    case 3: std::bitset<8>(std::string("10x01")); break;
    // With all 100 bits set, the value does not fit an unsigned long, and to_ulong throws
    // overflow_error.
    case 4: std::bitset<100>().set().to_ulong(); break;
    case 5: throw ParseError("line 7: unexpected ';'");
    case 6: throw std::bad_alloc();
    case 7: s.replace(9, 1, "z"); break;
    case 8: std::string(s, 5); break;
  }
}

// Handlers are tried in order, so a handler for a base class such as logic_error would have to
// come after those for its derived classes. The text from what() is copied into the returned
// string before the exception object goes away. A kind outside 0 to 8 throws nothing and yields
// "nothing".
static std::string classify(int kind) {
  try {
    thrower(kind);
  } catch (std::out_of_range&) {
    return "out_of_range";
  } catch (std::invalid_argument&) {
    return "invalid_argument";
  } catch (std::overflow_error&) {
    return "overflow_error";
  } catch (ParseError& e) {
    return e.what();
  } catch (std::bad_alloc&) {
    return "bad_alloc";
  } catch (...) {
    return "something else";
  }
  return "nothing";
}

int main() {
  for (int kind = 0; kind <= 8; ++kind) std::cout << kind << ": " << classify(kind) << '\n';
  std::cout << "guards run: " << cleanup_count << '\n';

  int as_exception = 0;
  for (int kind = 0; kind <= 8; ++kind) {
    try {
      thrower(kind);
    } catch (std::exception& e) {
      ++as_exception;
    }
  }
  std::cout << "caught as std::exception: " << as_exception << '\n';

  try {
    thrower(0);
  } catch (std::logic_error& e) {
    std::cout << "out_of_range is a logic_error\n";
  }
  try {
    throw std::range_error("r");
  } catch (std::runtime_error& e) {
    std::cout << "range_error is a runtime_error: " << e.what() << '\n';
  }
  try {
    throw std::length_error("too long");
  } catch (std::exception& e) {
    std::cout << "length_error what: " << e.what() << '\n';
  }

  Other other;
  Base& base = other;
  try {
    // The object is an Other, so the cast fails; a reference cast cannot return null and throws
    // bad_cast.
    Derived& d = dynamic_cast<Derived&>(base);
    (void)d;
  } catch (std::bad_cast& e) {
    const std::exception& as_base = e;
    std::cout << "bad_cast caught, seen as std::exception: " << (typeid(as_base) == typeid(std::bad_cast))
              << '\n';
  }
  try {
    Base* none = 0;
    // typeid of a dereferenced null pointer to a polymorphic class is defined to throw bad_typeid.
    std::cout << typeid(*none).name();
  } catch (std::bad_typeid&) {
    std::cout << "bad_typeid caught\n";
  }
  std::cout << "typeid equal: " << (typeid(base) == typeid(Other)) << (typeid(base) == typeid(Derived))
            << " before is an order: "
            << (typeid(Derived).before(typeid(Other)) != typeid(Other).before(typeid(Derived)))
            << '\n';

  std::stringstream ss;
  // With this mask, extracting an int from "word" sets failbit and throws. The bit stays set, so
  // fail() still reports 1 in the handler.
  ss.exceptions(std::ios::failbit | std::ios::badbit);
  try {
    int n;
    ss << "word";
    ss >> n;
  } catch (std::ios_base::failure&) {
    std::cout << "ios_base::failure caught, failbit=" << ss.fail() << '\n';
  }
  try {
    throw ParseError("nested");
  } catch (std::exception& e) {
    try {
      // A bare throw passes on the same object with its full type, so the runtime_error handler
      // matches although the outer handler named std::exception.
      throw;
    } catch (std::runtime_error& again) {
      std::cout << "rethrown: " << again.what() << '\n';
    }
  }
  char* block = new (std::nothrow) char[16];
  std::cout << "nothrow new: " << (block != 0) << std::endl;
  delete[] block;
  std::cout << "uncaught_exception: " << std::uncaught_exception() << std::endl;
  return 0;
}
