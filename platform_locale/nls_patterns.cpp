// ICU date and currency patterns turned into the platform's pictures and layout numbers.
#include "platform_locale/nls_patterns.h"

#include <unicode/uchar.h>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

bool is_ascii_letter(UChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_space_like(UChar c) { return c == ' ' || u_charType(c) == U_SPACE_SEPARATOR; }

// Output with an overflow flag, so that the scanners need no checks of their own.
class picture_writer {
 public:
  picture_writer(UChar* out, int capacity) : _M_out(out), _M_capacity(capacity) {}

  void put(UChar c) {
    if (_M_length < _M_capacity)
      _M_out[_M_length++] = c;
    else
      _M_overflow = true;
  }
  void put_run(UChar letter, int count) {
    for (int i = 0; i < count; ++i) put(letter);
  }
  // Literal text: bare when it is ASCII punctuation or blanks, else quoted, since any letter
  // could read as a picture letter.
  void put_literal(const UChar* text, int length) {
    bool quote = false;
    for (int i = 0; i < length; ++i) quote = quote || text[i] >= 0x80 || is_ascii_letter(text[i]);
    if (quote) put('\'');
    for (int i = 0; i < length; ++i) put(text[i]);
    if (quote) put('\'');
  }
  int finish() {
    while (_M_length > 0 && _M_out[_M_length - 1] == ' ') --_M_length;
    return _M_overflow ? -1 : _M_length;
  }

 private:
  UChar* _M_out;
  int _M_capacity;
  int _M_length = 0;
  bool _M_overflow = false;
};

int at_most(int count, int limit) { return count < limit ? count : limit; }

// Writes the picture letters of one run of an ICU pattern letter; fields the pictures cannot
// express (era, zone, fractions of seconds) write nothing.
void put_field(picture_writer& out, UChar letter, int count) {
  switch (letter) {
    case 'y':
    case 'u':
    case 'Y':
    case 'U':
      out.put_run('y', count == 2 ? 2 : 4);
      break;
    case 'M':
    case 'L':
      out.put_run('M', at_most(count, 4));
      break;
    case 'd':
      out.put_run('d', at_most(count, 2));
      break;
    case 'E':
    case 'c':
    case 'e':
      out.put_run('d', count >= 4 ? 4 : 3);
      break;
    case 'a':
    case 'b':
    case 'B':
      out.put_run('t', 2);
      break;
    case 'h':
    case 'K':
      out.put_run('h', at_most(count, 2));
      break;
    case 'H':
    case 'k':
      out.put_run('H', at_most(count, 2));
      break;
    case 'm':
    case 's':
      out.put_run(letter, at_most(count, 2));
      break;
    default:
      break;
  }
}

// Literal text waiting to be written, collected across quoted and bare pieces.
struct literal_run {
  UChar text[64];
  int length = 0;
  void add(UChar c) {
    if (u_charType(c) == U_FORMAT_CHAR || c == '\'') return;  // direction marks, apostrophes
    if (length < 64) text[length++] = is_space_like(c) ? UChar(' ') : c;
  }
  void flush(picture_writer& out) {
    if (length > 0) out.put_literal(text, length);
    length = 0;
  }
};

// Reads a quoted literal starting after its opening quote; returns the index after it.
int read_quoted(const UChar* pattern, int i, int length, literal_run& literal) {
  while (i < length) {
    if (pattern[i] == '\'') {
      if (i + 1 < length && pattern[i + 1] == '\'') {
        i += 2;  // an apostrophe inside quotes has no picture form
        continue;
      }
      return i + 1;
    }
    literal.add(pattern[i++]);
  }
  return i;
}

// One subpattern of a currency pattern: positions of its parts, -1 when absent.
struct currency_parts {
  int symbol = -1, number_begin = -1, number_end = -1, sign = -1;
  bool parentheses = false, spaced = false;
};

bool is_number_char(UChar c) {
  return c == '#' || c == ',' || c == '.' || c == '@' || (c >= '0' && c <= '9');
}

currency_parts parse_currency_subpattern(const UChar* p, int begin, int end) {
  currency_parts parts;
  for (int i = begin; i < end; ++i) {
    UChar c = p[i];
    if (c == 0xA4 && parts.symbol < 0) parts.symbol = i;
    if (is_number_char(c)) {
      if (parts.number_begin < 0) parts.number_begin = i;
      parts.number_end = i;
    }
    if (c == '-' && parts.sign < 0) parts.sign = i;
    if (c == '(') parts.parentheses = true;
  }
  if (parts.symbol < 0 || parts.number_begin < 0) return parts;
  int from = parts.symbol < parts.number_begin ? parts.symbol : parts.number_end;
  int to = parts.symbol < parts.number_begin ? parts.number_begin : parts.symbol;
  for (int i = from + 1; i < to; ++i) parts.spaced = parts.spaced || is_space_like(p[i]);
  return parts;
}

int sign_place_of(const currency_parts& parts) {
  if (parts.parentheses) return 0;
  if (parts.sign < 0 || parts.symbol < 0 || parts.number_begin < 0) return 1;
  int first = parts.symbol < parts.number_begin ? parts.symbol : parts.number_begin;
  int last = parts.symbol > parts.number_end ? parts.symbol : parts.number_end;
  if (parts.sign < first) return 1;
  if (parts.sign > last) return 2;
  return parts.symbol < parts.number_begin ? 4 : 3;
}

// The end of the positive subpattern: its ';' outside quotes, or the end.
int subpattern_end(const UChar* p, int length) {
  bool quoted = false;
  for (int i = 0; i < length; ++i) {
    if (p[i] == '\'') quoted = !quoted;
    if (p[i] == ';' && !quoted) return i;
  }
  return length;
}

}  // namespace

int picture_of_date_pattern(const UChar* pattern, int length, UChar* picture, int capacity) {
  picture_writer out(picture, capacity);
  literal_run literal;
  int i = 0;
  while (i < length) {
    UChar c = pattern[i];
    if (c == '\'' && i + 1 < length && pattern[i + 1] == '\'') {
      i += 2;
    } else if (c == '\'') {
      i = read_quoted(pattern, i + 1, length, literal);
    } else if (is_ascii_letter(c)) {
      int count = 1;
      while (i + count < length && pattern[i + count] == c) ++count;
      literal.flush(out);
      put_field(out, c, count);
      i += count;
    } else {
      literal.add(c);
      ++i;
    }
  }
  literal.flush(out);
  return out.finish();
}

currency_layout layout_of_currency_pattern(const UChar* pattern, int length) {
  int split = subpattern_end(pattern, length);
  currency_parts positive = parse_currency_subpattern(pattern, 0, split);
  // Without a negative subpattern, a negative amount is the positive one after a minus sign.
  currency_parts negative = positive;
  negative.sign = -1;
  if (split < length) negative = parse_currency_subpattern(pattern, split + 1, length);
  currency_layout layout;
  const currency_parts* parts[2] = {&positive, &negative};
  for (int k = 0; k < 2; ++k) {
    layout.symbol_first[k] = parts[k]->symbol >= 0 && parts[k]->symbol < parts[k]->number_begin;
    layout.spaced[k] = parts[k]->spaced;
  }
  layout.sign_place[1] = sign_place_of(negative);
  // Positive amounts carry no sign; they take the negative place, or 1 for parentheses.
  layout.sign_place[0] = layout.sign_place[1] == 0 ? 1 : layout.sign_place[1];
  return layout;
}

}  // namespace __nls
_VEK_END_NAMESPACE
