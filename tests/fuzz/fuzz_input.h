// Splits a fuzzer's byte string into the choices a target makes and the text it reads.
#ifndef VEK_TESTS_FUZZ_FUZZ_INPUT_H
#define VEK_TESTS_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vek_fuzz {

// Choices come off the front, one byte each (zero once the bytes run out); the rest is text.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : _data(data), _size(size) {}

  unsigned Byte() {
    if (_size == 0) return 0;
    --_size;
    return *_data++;
  }
  unsigned Pick(unsigned choices) { return Byte() % choices; }
  unsigned Word() { return Byte() | Byte() << 8; }
  std::string Rest() const { return std::string(reinterpret_cast<const char*>(_data), _size); }

 private:
  const uint8_t* _data;
  size_t _size;
};

// A failed check ends the run the way a sanitizer does, so the fuzzer keeps the input.
#define VEK_FUZZ_CHECK(cond)                                                             \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      __builtin_fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

}  // namespace vek_fuzz

#endif
