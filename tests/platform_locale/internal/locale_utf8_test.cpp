// The UTF-8 ctype handle: its byte classes, and its one-character steps checked against ICU's
// UTF-8 converter for every character of the Basic Multilingual Plane, at every split of a
// sequence between two calls, and for every kind of malformed input.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "platform_locale/c_locale.h"

namespace {

using namespace _VEK;

// Lets unique_ptr close the handle, also when a failed ASSERT leaves a test early. unique_ptr does
// not call its deleter for a null pointer, so a failed open leads to no close.
struct ctype_closer {
  void operator()(_Locale_ctype* handle) const { _Locale_close_ctype(handle); }
};
typedef std::unique_ptr<_Locale_ctype, ctype_closer> ctype_handle;

ctype_handle open(const char* name) { return ctype_handle(_Locale_open_ctype(name)); }

// ICU's UTF-8 form of one code unit of the Basic Multilingual Plane (not a surrogate).
std::string icu_utf8(unsigned short unit) {
  // ICU calls return without acting when the status already holds an error, so the single check at
  // the end covers both the open and the conversion.
  UErrorCode status = U_ZERO_ERROR;
  UConverter* utf8 = ucnv_open("UTF-8", &status);
  const UChar in = static_cast<UChar>(unit);
  char out[8];
  const int32_t n = ucnv_fromUChars(utf8, out, sizeof out, &in, 1, &status);
  ucnv_close(utf8);
  EXPECT_TRUE(U_SUCCESS(status));
  return std::string(out, n);
}

TEST(LocaleUtf8, UnicodeOnlyLocalesOpenInUtf8) {
  // Two of these names carry no code page and must arrive at 65001 by themselves; the other two
  // ask for it.
  for (const char* name :
       {"Hindi_India", "Georgian_Georgia.65001", "Armenian", "German_Germany.65001"}) {
    ctype_handle handle = open(name);
    ASSERT_TRUE(handle) << name;
    EXPECT_EQ(65001, handle->_M_code_page);
    // Three bytes are enough because a wide character here is one 16-bit unit, and the highest of
    // those, U+FFFF, takes three bytes in UTF-8.
    EXPECT_EQ(3, _Locale_max_char_size(handle.get()));
    EXPECT_EQ(0, _Locale_single_byte(handle.get()));
    char buffer[_Locale_NAME_SIZE];
    const std::string canonical = _Locale_ctype_name_of(handle.get(), buffer);
    EXPECT_EQ(".65001", canonical.substr(canonical.size() - 6)) << canonical;
    // The canonical name resolves again, to the same locale.
    int lcid = 0;
    char cp_text[_Locale_CODE_PAGE_SIZE];
    ASSERT_EQ(0, _Locale_resolve_name(canonical.c_str(), &lcid, cp_text)) << canonical;
    EXPECT_EQ(handle->_M_lcid, lcid);
    EXPECT_STREQ("65001", cp_text);
  }
}

TEST(LocaleUtf8, BytesFromTheHighHalfAreNoCharactersOnTheirOwn) {
  ctype_handle utf8 = open("Hindi_India");
  // The 1252 handle serves as the reference for the ASCII half, where both code pages hold the
  // same characters.
  ctype_handle latin = open("English_United States.1252");
  ASSERT_TRUE(utf8 && latin);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (b < 0x80) {
      // The class table is shifted by one entry, so byte b is found at index 1 + b.
      EXPECT_EQ(_Locale_class_table(latin.get())[1 + b], _Locale_class_table(utf8.get())[1 + b])
          << b;
      EXPECT_EQ(b, _Locale_widen_byte(utf8.get(), c));
      EXPECT_EQ(_Locale_upper_char(latin.get(), c), _Locale_upper_char(utf8.get(), c)) << b;
    } else {
      EXPECT_EQ(0, _Locale_class_table(utf8.get())[1 + b]) << b;
      EXPECT_EQ(_Locale_NOT_A_CHARACTER, _Locale_widen_byte(utf8.get(), c)) << b;
      EXPECT_EQ(c, _Locale_upper_char(utf8.get(), c)) << b;
    }
  }
  EXPECT_EQ('A', _Locale_upper_char(utf8.get(), 'a'));
}

TEST(LocaleUtf8, EveryCharacterOfTheBasicPlaneMatchesIcu) {
  ctype_handle handle = open("Hindi_India");
  ASSERT_TRUE(handle);
  // The counter is wider than 16 bits on purpose: an unsigned short would wrap from 0xFFFF to 0
  // and the loop would not end.
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    // Surrogates are halves of a pair and have no UTF-8 form of their own.
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const unsigned short unit = static_cast<unsigned short>(u);
    const std::string bytes = icu_utf8(unit);
    char out[4] = {};
    int state = 0;
    ASSERT_EQ(static_cast<int>(bytes.size()),
              _Locale_wide_to_mb(handle.get(), out, 4, unit, &state));
    ASSERT_EQ(bytes, std::string(out, bytes.size())) << u;
    unsigned short wide = 0;
    // The return value is the number of bytes consumed. That holds for U+0000 as well, which gives
    // 1 here, whereas the standard mbrtowc returns 0 for it.
    ASSERT_EQ(static_cast<int>(bytes.size()),
              _Locale_mb_to_wide(handle.get(), &wide, bytes.data(), bytes.size(), &state));
    ASSERT_EQ(unit, wide);
    ASSERT_EQ(0, state);
    // Split after each byte: the first call keeps its bytes in the state, the second ends it.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      // Clearing the result keeps the value of the previous round from passing as the answer of
      // this one.
      wide = 0;
      // Here -2 means that the input ended inside a character. Its bytes now live in the state, so
      // the next call must get only the rest and counts only that: a three-byte character split
      // after the first byte returns -2 and then 2.
      ASSERT_EQ(-2, _Locale_mb_to_wide(handle.get(), &wide, bytes.data(), split, &state));
      ASSERT_NE(0, state);
      ASSERT_EQ(static_cast<int>(bytes.size() - split),
                _Locale_mb_to_wide(handle.get(), &wide, bytes.data() + split, bytes.size() - split,
                                   &state))
          << u << " split at " << split;
      ASSERT_EQ(unit, wide);
      ASSERT_EQ(0, state);
    }
  }
}

TEST(LocaleUtf8, SequencesOneByteAtATimeCarryTheirStateAcrossCalls) {
  ctype_handle handle = open("Hindi_India");
  ASSERT_TRUE(handle);
  // U+0939 is E0 A4 B9 in UTF-8. The first two calls each store a byte and return -2; the third
  // completes the character and returns 1, the single byte it took itself.
  const std::string bytes = icu_utf8(0x0939);  // three bytes
  int state = 0;
  unsigned short wide = 0;
  EXPECT_EQ(-2, _Locale_mb_to_wide(handle.get(), &wide, bytes.data(), 1, &state));
  EXPECT_EQ(-2, _Locale_mb_to_wide(handle.get(), &wide, bytes.data() + 1, 1, &state));
  EXPECT_EQ(1, _Locale_mb_to_wide(handle.get(), &wide, bytes.data() + 2, 1, &state));
  EXPECT_EQ(0x0939, wide);
  EXPECT_EQ(0, state);
  char unshifted[1];
  char* next = nullptr;
  // UTF-8 has no shift sequences, so with an empty state nothing is written and next stays at the
  // start of the buffer.
  EXPECT_EQ(0, _Locale_mb_unshift(handle.get(), &state, unshifted, 1, &next));
  EXPECT_EQ(unshifted, next);
}

TEST(LocaleUtf8, MalformedInputIsNoCharacter) {
  ctype_handle handle = open("Hindi_India");
  ASSERT_TRUE(handle);
  // Overlong forms spell a value that fits in fewer bytes: C1 BF would decode to 0x7F and E0 9F BF
  // to 0x7FF. ED A0 80 would decode to the surrogate D800. The F0 and F4 sequences are well-formed
  // UTF-8, but their characters do not fit in one 16-bit unit, so they are refused too.
  const char* const malformed[] = {
      "\x80",              // a continuation byte alone
      "\xBF",              //
      "\xC0\x80",          // overlong
      "\xC1\xBF",          // overlong
      "\xE0\x80\x80",      // overlong
      "\xE0\x9F\xBF",      // overlong
      "\xED\xA0\x80",      // an encoded surrogate
      "\xED\xBF\xBF",      //
      "\xC3\x28",          // a lead byte without its continuation
      "\xE2\x82\x41",      //
      "\xF0\x9F\x98\x80",  // four bytes: above the Basic Multilingual Plane
      "\xF4\x8F\xBF\xBF",  //
      "\xF5\x80\x80\x80",  // beyond Unicode
      "\xFE",              //
      "\xFF",              //
  };
  for (const char* bytes : malformed) {
    int state = 0;
    // The marker value shows that a refused sequence leaves the output alone. The state must also
    // stay 0, or leftover bytes would spoil the next call.
    unsigned short wide = 0x1234;
    EXPECT_EQ(-1, _Locale_mb_to_wide(handle.get(), &wide, bytes, std::strlen(bytes), &state))
        << std::string(bytes);
    EXPECT_EQ(0x1234, wide);
    EXPECT_EQ(0, state);
  }
  int state = 0;
  unsigned short wide = 0;
  // Empty input gives -1, not the -2 of an incomplete character, so a caller can't treat it as a
  // request for more bytes.
  EXPECT_EQ(-1, _Locale_mb_to_wide(handle.get(), &wide, "a", 0, &state));  // no input at all
}

TEST(LocaleUtf8, WritingNeedsRoomAndRefusesLoneSurrogates) {
  ctype_handle handle = open("Hindi_India");
  ASSERT_TRUE(handle);
  char out[3] = {'x', 'x', 'x'};
  // When writing, -2 means too little room: U+0939 needs three bytes and gets two, U+00E9 needs
  // two and gets one, and 'a' needs one and gets none. The state pointer may be null here.
  EXPECT_EQ(-2, _Locale_wide_to_mb(handle.get(), out, 2, 0x0939, nullptr));
  EXPECT_EQ(-2, _Locale_wide_to_mb(handle.get(), out, 1, 0x00E9, nullptr));
  EXPECT_EQ(-2, _Locale_wide_to_mb(handle.get(), out, 0, 'a', nullptr));
  // Nothing is written unless the whole character fits, so the buffer still holds its filler.
  EXPECT_EQ(std::string("xxx"), std::string(out, 3));
  // These are the first and last values of the high and low surrogate ranges. Three bytes of room
  // are given, so -1 can only mean that the unit itself is refused.
  for (unsigned short surrogate : {0xD800, 0xDBFF, 0xDC00, 0xDFFF})
    EXPECT_EQ(-1, _Locale_wide_to_mb(handle.get(), out, 3, surrogate, nullptr)) << surrogate;
}

TEST(LocaleUtf8, TextsOfUtf8HandlesHoldTheirWholeCharacters) {
  _Locale_monetary* monetary = _Locale_open_monetary("Hindi_India");
  ASSERT_NE(nullptr, monetary);
  unsigned short wide[16];
  const char* symbol = _Locale_local_currency(monetary);
  const int n = _Locale_text_to_wide(65001, symbol, std::strlen(symbol), wide, 16);
  ASSERT_GT(n, 0) << "the currency symbol is whole UTF-8";
  // Every unit must lie outside ASCII, which also rules out a question mark put in place of the
  // real symbol.
  for (int i = 0; i < n; ++i) EXPECT_GE(wide[i], 0x80);
  // The two sides must agree: the platform's field is empty exactly when the symbol is too long
  // for it. A length equal to _Locale_CURRENCY_SIZE is already too long, because the terminator
  // needs a byte as well. The accessor returns the full text in either case.
  EXPECT_EQ(_Locale_local_currency(monetary)[0] != 0 &&
                std::strlen(_Locale_local_currency(monetary)) >= _Locale_CURRENCY_SIZE,
            monetary->_M_curr_symbol[0] == 0)
      << "the field of the platform's layout holds it only when it fits";
  _Locale_close_monetary(monetary);
  _Locale_time* time = _Locale_open_time("Hindi_India");
  ASSERT_NE(nullptr, time);
  for (const char* designator : {_Locale_am_string(time), _Locale_pm_string(time)}) {
    std::string text = designator;
    EXPECT_FALSE(text.empty());
    // A question mark would mean that a character was replaced during conversion, which UTF-8
    // gives no reason for.
    EXPECT_EQ(std::string::npos, text.find('?')) << text;
  }
  _Locale_close_time(time);
}

}  // namespace
