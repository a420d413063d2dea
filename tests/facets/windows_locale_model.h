// What a Windows program prints for a locale, worked out from Windows' own locale values
// (the LOCALE_* answers of platform_locale/windows-locale-data.tsv) without the library:
// the table reader, the locale's ANSI code page through Windows' published tables, date and time
// pictures as Windows expands them, grouping pictures, and monetary amounts laid out by the
// sign-position fields as a C library's localeconv and strfmon model lays them out.
#ifndef VEK_TESTS_FACETS_WINDOWS_LOCALE_MODEL_H
#define VEK_TESTS_FACETS_WINDOWS_LOCALE_MODEL_H

#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform_locale/windows_code_page_data.h"

namespace windows_model {

typedef std::u16string text16;

inline text16 Utf16(const std::string& utf8) {
  std::vector<UChar> units(utf8.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  return U_SUCCESS(status) ? text16(units.data(), length) : text16(u"<invalid UTF-8>");
}

inline std::string Utf8(const text16& text) {
  std::vector<char> bytes(4 * text.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(bytes.data(), static_cast<int32_t>(bytes.size()), &length, text.data(),
              static_cast<int32_t>(text.size()), &status);
  return U_SUCCESS(status) ? std::string(bytes.data(), length) : std::string("<invalid UTF-16>");
}

inline text16 Ascii16(const std::string& ascii) { return text16(ascii.begin(), ascii.end()); }

// --- the tables ----------------------------------------------------------------------------

// One locale: its row of windows-locales.tsv and its LOCALE_* values (field names without
// the prefix, values in UTF-8). Values can be replaced, to model a rule that differs.
struct LocaleRecord {
  std::string lcid;
  std::string tag;
  int ansi_code_page = 0;
  std::map<std::string, std::string> fields;

  bool Has(const std::string& field) const { return fields.count(field) != 0; }
  std::string Value(const std::string& field) const {
    std::map<std::string, std::string>::const_iterator it = fields.find(field);
    return it == fields.end() ? std::string() : it->second;
  }
  text16 Text(const std::string& field) const { return Utf16(Value(field)); }
  int Number(const std::string& field) const { return std::atoi(Value(field).c_str()); }
};

// The tab-separated rows of a table, comments and the header left out.
inline std::vector<std::vector<std::string> > ReadRows(const std::string& path) {
  std::vector<std::vector<std::string> > rows;
  std::ifstream in(path.c_str());
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> cells;
    std::string::size_type start = 0, tab;
    while ((tab = line.find('\t', start)) != std::string::npos) {
      cells.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

// The locales of windows-locales.tsv, in its order, with their values from
// windows-locale-data.tsv; empty when either table cannot be read.
inline std::vector<LocaleRecord> ReadLocaleTables(const std::string& directory) {
  std::vector<LocaleRecord> locales;
  std::map<std::string, size_t> index;
  for (const std::vector<std::string>& row : ReadRows(directory + "/windows-locales.tsv")) {
    if (row.size() < 5) continue;
    LocaleRecord record;
    record.lcid = row[0];
    record.ansi_code_page = std::atoi(row[2].c_str());
    record.tag = row[4];
    index[record.lcid] = locales.size();
    locales.push_back(record);
  }
  size_t values = 0;
  for (const std::vector<std::string>& row : ReadRows(directory + "/windows-locale-data.tsv")) {
    if (row.size() < 3 || !index.count(row[0])) continue;
    locales[index[row[0]]].fields[row[1]] = row[2];
    ++values;
  }
  if (values == 0) locales.clear();
  return locales;
}

// English names as Windows' narrow run-time writes them: accents dropped, plain ASCII.
inline std::string FoldedToAscii(const std::string& utf8) {
  text16 text = Utf16(utf8);
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  std::vector<UChar> decomposed(4 * text.size() + 1);
  int32_t length =
      unorm2_normalize(nfd, text.data(), static_cast<int32_t>(text.size()), decomposed.data(),
                       static_cast<int32_t>(decomposed.size()), &status);
  std::string out;
  for (int32_t i = 0; U_SUCCESS(status) && i < length; ++i)
    if (decomposed[i] < 0x80) out += static_cast<char>(decomposed[i]);
  return out;
}

// --- code pages ----------------------------------------------------------------------------

// A Windows code page: an ANSI code page through Windows' published tables, UTF-8 through
// ICU. Text is written as Windows writes its locale data into an ANSI code page: a character
// the code page lacks becomes its best fit where the code page has one (the yen sign is 0x5C
// in code page 932), else '?'. Bytes read back only as their own characters.
class CodePage {
 public:
  explicit CodePage(int number) : _M_number(number) {
    for (unsigned n : windows_code_pages::numbers)
      if (static_cast<int>(n) == number) {
        _M_table = windows_code_pages::read(n);
        _M_tabulated = true;
        return;
      }
    char name[32];
    std::snprintf(name, sizeof name, number == 65001 ? "UTF-8" : "windows-%d", number);
    UErrorCode status = U_ZERO_ERROR;
    _M_converter = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
      ucnv_close(_M_converter);
      _M_converter = 0;
      return;
    }
    ucnv_setSubstChars(_M_converter, "?", 1, &status);
  }
  ~CodePage() { ucnv_close(_M_converter); }
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  bool ok() const { return _M_tabulated || _M_converter != 0; }
  int number() const { return _M_number; }

  std::string Encode(const text16& text) const {
    if (text.empty() || !ok()) return std::string();
    if (_M_tabulated) return EncodeByTable(text);
    std::vector<char> bytes(4 * text.size() + 4);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFallback(_M_converter, true);
    int32_t length = ucnv_fromUChars(_M_converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                     text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? std::string(bytes.data(), length) : std::string("<unconverted>");
  }
  text16 Decode(const std::string& bytes) const {
    if (bytes.empty() || !ok()) return text16();
    if (_M_tabulated) return DecodeByTable(bytes);
    std::vector<UChar> units(bytes.size() + 2);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFallback(_M_converter, false);
    int32_t length = ucnv_toUChars(_M_converter, units.data(), static_cast<int32_t>(units.size()),
                                   bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status) ? text16(units.data(), length) : text16(u"<unconverted>");
  }
  // The text as the code page gives it back: characters it lacks have become stand-ins.
  text16 RoundTrip(const text16& text) const { return Decode(Encode(text)); }

 private:
  // A surrogate pair is one character, which no table holds: one '?'.
  std::string EncodeByTable(const text16& text) const {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool pair =
          (text[i] & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
      out += pair ? std::string("?") : _M_table.writes(static_cast<unsigned short>(text[i]), true);
      i += pair;
    }
    return out;
  }
  text16 DecodeByTable(const std::string& bytes) const {
    std::basic_string<unsigned short> units;
    if (!_M_table.reads(bytes, &units)) return text16(u"<unconverted>");
    return text16(units.begin(), units.end());
  }

  int _M_number;
  UConverter* _M_converter = 0;
  bool _M_tabulated = false;
  windows_code_pages::code_page _M_table;
};

// --- date and time pictures ----------------------------------------------------------------

// A moment as Windows counts it: months from 1, weekdays from Monday (1) to Sunday (7).
struct Moment {
  int year, month, day, weekday, hour, minute, second;
};

inline text16 Number16(int value, int min_digits) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", min_digits, value);
  return Ascii16(digits);
}

inline text16 IndexedName(const LocaleRecord& values, const char* field, int index) {
  return values.Text(field + std::to_string(index));
}

inline text16 Designator(const LocaleRecord& values, const Moment& m) {
  return values.Text(m.hour < 12 ? "S1159" : "S2359");
}

// One run of a picture letter: "dd", "MMMM", "tt", ...
inline text16 PictureRun(const LocaleRecord& values, char16_t letter, int count, const Moment& m) {
  switch (letter) {
    case u'd':
      if (count >= 4) return IndexedName(values, "SDAYNAME", m.weekday);
      if (count == 3) return IndexedName(values, "SABBREVDAYNAME", m.weekday);
      return Number16(m.day, count);
    case u'M':
      if (count >= 4) return IndexedName(values, "SMONTHNAME", m.month);
      if (count == 3) return IndexedName(values, "SABBREVMONTHNAME", m.month);
      return Number16(m.month, count);
    case u'y':
      return count <= 2 ? Number16(m.year % 100, count) : Number16(m.year, 1);
    case u'h':
      return Number16(m.hour % 12 == 0 ? 12 : m.hour % 12, count > 1 ? 2 : 1);
    case u'H':
      return Number16(m.hour, count > 1 ? 2 : 1);
    case u'm':
      return Number16(m.minute, count > 1 ? 2 : 1);
    case u's':
      return Number16(m.second, count > 1 ? 2 : 1);
    case u't':  // t is the designator's first character, tt the whole of it
      return count > 1 ? Designator(values, m) : Designator(values, m).substr(0, 1);
    default:
      return text16(count, letter);
  }
}

// A date or time picture expanded for a moment: letter runs as above, text in single quotes
// as it is (an unclosed quote runs to the end), every other character as it is.
inline text16 ExpandPicture(const LocaleRecord& values, const text16& picture, const Moment& m) {
  const text16 letters = u"dMyhHmst";
  text16 out;
  for (size_t i = 0; i < picture.size();) {
    char16_t c = picture[i];
    if (c == u'\'') {
      size_t close = picture.find(u'\'', i + 1);
      size_t end = close == text16::npos ? picture.size() : close;
      out += picture.substr(i + 1, end - i - 1);
      i = close == text16::npos ? end : close + 1;
    } else if (letters.find(c) != text16::npos) {
      size_t run = i;
      while (run < picture.size() && picture[run] == c) ++run;
      out += PictureRun(values, c, static_cast<int>(run - i), m);
      i = run;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// --- numbers and money ---------------------------------------------------------------------

// Digits grouped by a Windows grouping picture: sizes from the right separated by ';'; a
// final 0 repeats the size before it, and without it the digits left of the listed groups
// stay together ("3;0" 1,234,567; "3;2;0" 12,34,567; "3" 1234,567). A first size of 0
// groups nothing.
inline text16 GroupedDigits(const std::string& digits, const std::string& picture,
                            const text16& separator) {
  std::vector<int> sizes;
  std::stringstream in(picture);
  std::string size;
  while (std::getline(in, size, ';')) sizes.push_back(std::atoi(size.c_str()));
  const bool repeat = sizes.size() > 1 && sizes.back() == 0;
  if (repeat) sizes.pop_back();
  text16 out = Ascii16(digits);
  size_t end = out.size();
  for (size_t i = 0; !sizes.empty() && sizes[0] > 0; ++i) {
    if (i >= sizes.size() && !repeat) break;
    size_t group = static_cast<size_t>(sizes[i < sizes.size() ? i : sizes.size() - 1]);
    if (group == 0 || group >= end) break;
    end -= group;
    out.insert(end, separator);
  }
  return out;
}

// A non-negative amount of fraction_digits decimals, its digits given as text.
inline text16 DecimalText(const std::string& digits, int fraction_digits, const text16& point,
                          const std::string& grouping, const text16& separator) {
  std::string padded = digits;
  while (static_cast<int>(padded.size()) <= fraction_digits) padded.insert(0, "0");
  const size_t whole = padded.size() - static_cast<size_t>(fraction_digits);
  text16 out = GroupedDigits(padded.substr(0, whole), grouping, separator);
  if (fraction_digits > 0) out += point + Ascii16(padded.substr(whole));
  return out;
}

// A monetary amount as the C library's localeconv fields lay it out: symbol before
// (precedes) or after the value; sep_by_space 1 puts a space between the value and the
// symbol, or between the value and the symbol with its sign when the two are adjacent;
// sign place 0 puts the value and symbol in parentheses, 1 writes the sign before them, 2
// after them, 3 just before the symbol, 4 just after it.
struct MoneyLayout {
  text16 symbol, sign, value;
  bool precedes;
  int sep_by_space;
  int sign_place;
};

inline text16 MoneyText(const MoneyLayout& l) {
  const text16 space = l.sep_by_space == 1 ? text16(u" ") : text16();
  text16 symbol = l.symbol;
  if (l.sign_place == 3) symbol = l.sign + symbol;
  if (l.sign_place == 4) symbol = symbol + l.sign;
  text16 amount = l.precedes ? symbol + space + l.value : l.value + space + symbol;
  switch (l.sign_place) {
    case 0:
      return u"(" + amount + u")";
    case 1:
      return l.sign + amount;
    case 2:
      return amount + l.sign;
    default:
      return amount;
  }
}

}  // namespace windows_model

#endif
