// Every installed locale writes what a Windows program writes for it. For each locale of
// platform_locale/windows-locales.tsv, built by its Windows name, the time facets' %x %X %c
// %#x %A %a %B %b and %p, a grouped integer and a double, and money for a positive and a
// negative amount are compared, narrow (in the locale's ANSI code page) and wide (UTF-16),
// with the texts worked out from Windows' own values (windows-locale-data.tsv) by the model
// of windows_locale_model.h. Every difference must be one of the known ones listed below,
// each a rule of the library that differs from Windows' run-time by design; the library must
// then write exactly what that rule gives. The match figures are printed and recorded.
#include <gtest/gtest.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>
#include <vek/sstream>
#include <vek/stdexcept>
#include <vek/string>

#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "facets/windows_locale_model.h"

namespace {

using namespace windows_model;

// Unicode-only locales (ANSI code page 0 in the table: Hindi, Georgian, Armenian, ...) have
// no narrow code page of their own; the library gives them UTF-8.
const int kUnicodeOnlyCodePage = 65001;

int NarrowCodePage(const LocaleRecord& r) {
  return r.ansi_code_page != 0 ? r.ansi_code_page : kUnicodeOnlyCodePage;
}

// The name a Windows program passes: English language and country, ASCII, the code page.
std::string WindowsName(const LocaleRecord& r) {
  return FoldedToAscii(r.Value("SENGLANGUAGE")) + "_" + FoldedToAscii(r.Value("SENGCOUNTRY")) +
         "." + std::to_string(NarrowCodePage(r));
}

// --- the items -----------------------------------------------------------------------------

// Tuesday 7 March 2023, in the afternoon and in the morning.
const Moment kAfternoon = {2023, 3, 7, 2, 14, 5, 9};
const Moment kMorning = {2023, 3, 7, 2, 9, 5, 9};

std::tm TmOf(const Moment& m) {
  std::tm t = {};
  t.tm_year = m.year - 1900;
  t.tm_mon = m.month - 1;
  t.tm_mday = m.day;
  t.tm_wday = m.weekday % 7;
  t.tm_yday = 65;
  t.tm_hour = m.hour;
  t.tm_min = m.minute;
  t.tm_sec = m.second;
  return t;
}

enum Kind { kTime, kIntegerText, kDoubleText, kMoney };

struct Item {
  const char* label;
  Kind kind;
  const char* pattern;   // kTime: the directives written
  const Moment* moment;  // kTime
  long double amount;    // kMoney: units of the smallest currency unit
};

const long kInteger = 1234567890L;  // ten digits: groups past the third show
const double kDouble = 1234567.25;  // written fixed with two decimals
const std::string kIntegerDigits = "1234567890";
const std::string kDoubleDigits = "123456725";
const std::string kMoneyDigits = "1234567";

const Item kItems[] = {
    {"%x", kTime, "%x", &kAfternoon, 0},     {"%X", kTime, "%X", &kAfternoon, 0},
    {"%c", kTime, "%c", &kAfternoon, 0},     {"%#x", kTime, "%#x", &kAfternoon, 0},
    {"%A", kTime, "%A", &kAfternoon, 0},     {"%a", kTime, "%a", &kAfternoon, 0},
    {"%B", kTime, "%B", &kAfternoon, 0},     {"%b", kTime, "%b", &kAfternoon, 0},
    {"%p 09:05", kTime, "%p", &kMorning, 0}, {"%p 14:05", kTime, "%p", &kAfternoon, 0},
    {"integer", kIntegerText, 0, 0, 0},      {"double", kDoubleText, 0, 0, 0},
    {"money +", kMoney, 0, 0, 1234567.0L},   {"money -", kMoney, 0, 0, -1234567.0L},
};
const int kItemCount = sizeof kItems / sizeof kItems[0];

// --- what Windows writes -------------------------------------------------------------------

text16 ExpectedTime(const LocaleRecord& v, const Item& item) {
  const Moment& m = *item.moment;
  const std::string p = item.pattern;
  if (p == "%x") return ExpandPicture(v, v.Text("SSHORTDATE"), m);
  if (p == "%X") return ExpandPicture(v, v.Text("STIMEFORMAT"), m);
  if (p == "%#x") return ExpandPicture(v, v.Text("SLONGDATE"), m);
  if (p == "%c")  // the run-time's %c: short date, a blank, time
    return ExpandPicture(v, v.Text("SSHORTDATE"), m) + u" " +
           ExpandPicture(v, v.Text("STIMEFORMAT"), m);
  if (p == "%A") return IndexedName(v, "SDAYNAME", m.weekday);
  if (p == "%a") return IndexedName(v, "SABBREVDAYNAME", m.weekday);
  if (p == "%B") return IndexedName(v, "SMONTHNAME", m.month);
  if (p == "%b") return IndexedName(v, "SABBREVMONTHNAME", m.month);
  return Designator(v, m);
}

MoneyLayout LayoutOf(const LocaleRecord& v, bool negative) {
  const std::string side = negative ? "INEG" : "IPOS";
  MoneyLayout l;
  l.symbol = v.Text("SCURRENCY");
  l.sign = v.Text(negative ? "SNEGATIVESIGN" : "SPOSITIVESIGN");
  l.value = DecimalText(kMoneyDigits, v.Number("ICURRDIGITS"), v.Text("SMONDECIMALSEP"),
                        v.Value("SMONGROUPING"), v.Text("SMONTHOUSANDSEP"));
  l.precedes = v.Number(side + "SYMPRECEDES") == 1;
  l.sep_by_space = v.Number(side + "SEPBYSPACE");
  l.sign_place = v.Number(side + "SIGNPOSN");
  return l;
}

text16 Expected(const LocaleRecord& v, const Item& item) {
  switch (item.kind) {
    case kTime:
      return ExpectedTime(v, item);
    case kIntegerText:
      return DecimalText(kIntegerDigits, 0, text16(), v.Value("SGROUPING"), v.Text("STHOUSAND"));
    case kDoubleText:
      return DecimalText(kDoubleDigits, 2, v.Text("SDECIMAL"), v.Value("SGROUPING"),
                         v.Text("STHOUSAND"));
    default:
      return MoneyText(LayoutOf(v, item.amount < 0));
  }
}

// The fields an item's text is made from beyond the names and pictures every locale has.
std::vector<std::string> FieldsOf(const Item& item) {
  if (item.kind != kMoney) return {};
  const std::string side = item.amount < 0 ? "INEG" : "IPOS";
  return {side + "SYMPRECEDES", side + "SEPBYSPACE", side + "SIGNPOSN", "ICURRDIGITS", "SCURRENCY"};
}

// --- what the library writes ---------------------------------------------------------------

template <class C>
vek::basic_string<C> Widened(const char* ascii) {
  vek::basic_string<C> out;
  for (; *ascii; ++ascii) out += static_cast<C>(*ascii);
  return out;
}

template <class C>
vek::basic_string<C> Written(const vek::locale& loc, const Item& item) {
  vek::basic_ostringstream<C> out;
  out.imbue(loc);
  vek::ostreambuf_iterator<C> to(out);
  if (item.kind == kTime) {
    const std::tm t = TmOf(*item.moment);
    const vek::basic_string<C> p = Widened<C>(item.pattern);
    vek::use_facet<vek::time_put<C> >(loc).put(to, out, C(' '), &t, p.data(), p.data() + p.size());
  } else if (item.kind == kIntegerText) {
    out << kInteger;
  } else if (item.kind == kDoubleText) {
    out.setf(vek::ios_base::fixed, vek::ios_base::floatfield);
    out.precision(2);
    out << kDouble;
  } else {
    out.setf(vek::ios_base::showbase);
    vek::use_facet<vek::money_put<C> >(loc).put(to, false, out, C(' '), item.amount);
  }
  return out.str();
}

std::string Bytes(const vek::basic_string<char>& s) { return std::string(s.begin(), s.end()); }
text16 Units(const vek::basic_string<unsigned short>& s) { return text16(s.begin(), s.end()); }

// --- rules of the library that differ from Windows' run-time -------------------------------

// Each rule turns Windows' values into the ones the library writes by. A difference between
// the library and Windows is explained when the library writes exactly what the values
// changed by every rule that applies to the locale give.
struct KnownDifference {
  const char* reason;
  bool (*applies)(const LocaleRecord& windows, const CodePage& cp);
  void (*adjust)(LocaleRecord& values, const CodePage& cp);
};

bool MonetaryPunctuationDiffers(const LocaleRecord& w, const CodePage&) {
  return w.Value("SMONDECIMALSEP") != w.Value("SDECIMAL") ||
         w.Value("SMONTHOUSANDSEP") != w.Value("STHOUSAND") ||
         w.Value("SMONGROUPING") != w.Value("SGROUPING");
}
void UseNumericPunctuation(LocaleRecord& v, const CodePage&) {
  v.fields["SMONDECIMALSEP"] = v.Value("SDECIMAL");
  v.fields["SMONTHOUSANDSEP"] = v.Value("STHOUSAND");
  v.fields["SMONGROUPING"] = v.Value("SGROUPING");
}

bool NegativeInParentheses(const LocaleRecord& w, const CodePage&) {
  return w.Has("INEGSIGNPOSN") && w.Number("INEGSIGNPOSN") == 0;
}
void SignBeforeAmount(LocaleRecord& v, const CodePage&) { v.fields["INEGSIGNPOSN"] = "1"; }

// Sign place 3 with the symbol after the value, and 4 with the symbol before it, put the sign
// between value and symbol; the library's patterns for them have no space.
bool SpacedSignNextToSymbol(const LocaleRecord& w, const std::string& side) {
  if (!w.Has(side + "SIGNPOSN") || w.Number(side + "SEPBYSPACE") != 1) return false;
  const int place = w.Number(side + "SIGNPOSN");
  const bool precedes = w.Number(side + "SYMPRECEDES") == 1;
  return (place == 3 && !precedes) || (place == 4 && precedes);
}
bool SpaceBesideSignAndSymbol(const LocaleRecord& w, const CodePage&) {
  return SpacedSignNextToSymbol(w, "IPOS") || SpacedSignNextToSymbol(w, "INEG");
}
void NoSpaceBesideSignAndSymbol(LocaleRecord& v, const CodePage&) {
  for (const char* side : {"IPOS", "INEG"})
    if (SpacedSignNextToSymbol(v, side)) v.fields[std::string(side) + "SEPBYSPACE"] = "0";
}

bool EndsGrouping(const std::string& picture) {
  return picture == "0" || picture.empty() ||
         (picture.size() >= 2 && picture.compare(picture.size() - 2, 2, ";0") == 0);
}
bool GroupingPictureWithoutFinalZero(const LocaleRecord& w, const CodePage&) {
  return !EndsGrouping(w.Value("SGROUPING")) || !EndsGrouping(w.Value("SMONGROUPING"));
}
void RepeatLastGroup(LocaleRecord& v, const CodePage&) {
  for (const char* field : {"SGROUPING", "SMONGROUPING"})
    if (!EndsGrouping(v.Value(field))) v.fields[field] += ";0";
}

// The handle's fixed fields and their sizes with the terminating zero: bytes in an ANSI code
// page; a UTF-8 handle holds as many characters (16 for the designators), at up to four bytes
// each.
struct FixedField {
  const char* field;
  size_t size;
  size_t utf8_characters;
};
const FixedField kFixedFields[] = {{"SCURRENCY", 6, 5},
                                   {"SNEGATIVESIGN", 5, 4},
                                   {"SPOSITIVESIGN", 5, 4},
                                   {"S1159", 9, 16},
                                   {"S2359", 9, 16}};

bool TooLong(const LocaleRecord& v, const CodePage& cp, const FixedField& f) {
  const size_t room = cp.number() == 65001 ? 4 * f.utf8_characters : f.size - 1;
  return cp.Encode(v.Text(f.field)).size() > room;
}
bool FieldLongerThanHandle(const LocaleRecord& w, const CodePage& cp) {
  for (const FixedField& f : kFixedFields)
    if (TooLong(w, cp, f)) return true;
  return false;
}
void EmptyTooLongFields(LocaleRecord& v, const CodePage& cp) {
  for (const FixedField& f : kFixedFields)
    if (TooLong(v, cp, f)) v.fields[f.field] = "";
}

// The narrow facets write a separator as one byte; a separator that takes several bytes in
// the code page (the no-break space in UTF-8) is written as a plain space when it is a space.
bool SeveralBytes(const LocaleRecord& v, const CodePage& cp, const char* field) {
  return cp.Encode(v.Text(field)).size() > 1;
}
const char* const kSeparators[] = {"SDECIMAL", "STHOUSAND", "SMONDECIMALSEP", "SMONTHOUSANDSEP"};
bool SeparatorOfSeveralBytes(const LocaleRecord& w, const CodePage& cp) {
  for (const char* field : kSeparators)
    if (SeveralBytes(w, cp, field)) return true;
  return false;
}
void PlainSpaceSeparators(LocaleRecord& v, const CodePage& cp) {
  for (const char* field : kSeparators)
    if (SeveralBytes(v, cp, field) && v.Text(field) == text16(1, 0xA0)) v.fields[field] = " ";
}

const KnownDifference kKnownDifferences[] = {
    // The money facets take the numeric decimal point, separator and grouping
    // (LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_SGROUPING), never the SMON* ones.
    {"money uses the numeric separators and grouping", MonetaryPunctuationDiffers,
     UseNumericPunctuation},
    // moneypunct patterns have no parentheses: sign place 0 is laid out as place 1.
    {"negative money in parentheses (sign place 0) is written with the sign first",
     NegativeInParentheses, SignBeforeAmount},
    // The patterns for sign place 3 after the value and 4 before it have no space field.
    {"sign beside the symbol (place 3 after the value, 4 before it) gets no space",
     SpaceBesideSignAndSymbol, NoSpaceBesideSignAndSymbol},
    // The grouping string repeats its last size; a picture without the final ;0 (Windows:
    // no further groups) is converted digit by digit all the same.
    {"grouping picture without a final 0 repeats its last size", GroupingPictureWithoutFinalZero,
     RepeatLastGroup},
    // The monetary and time handles keep these texts in fields of a fixed size; a text that
    // does not fit in the locale's code page is left empty.
    {"text longer than the handle's fixed field is empty", FieldLongerThanHandle,
     EmptyTooLongFields},
    // A narrow separator is one byte: a no-break space of two bytes becomes a plain space.
    {"separator of several bytes is a plain space in narrow text", SeparatorOfSeveralBytes,
     PlainSpaceSeparators},
};

// Wide facets carry the narrow handle's texts through the locale's code page, so a character
// the code page lacks reaches the wide text as the narrow text's stand-in ('?', or the
// nearest character: the yen sign as '\\' in code page 932).
const char kCodePageLoss[] =
    "character outside the locale's code page has its stand-in in wide text";

LocaleRecord LibraryValues(const LocaleRecord& windows, const CodePage& cp) {
  LocaleRecord v = windows;
  for (const KnownDifference& d : kKnownDifferences)
    if (d.applies(windows, cp)) d.adjust(v, cp);
  return v;
}

// The known differences that change this item's text.
std::vector<std::string> ReasonsFor(const LocaleRecord& windows, const CodePage& cp,
                                    const Item& item, bool wide) {
  std::vector<std::string> reasons;
  const text16 expected = Expected(windows, item);
  for (const KnownDifference& d : kKnownDifferences) {
    if (!d.applies(windows, cp)) continue;
    LocaleRecord v = windows;
    d.adjust(v, cp);
    if (Expected(v, item) != expected) reasons.push_back(d.reason);
  }
  if (wide && cp.RoundTrip(expected) != expected) reasons.push_back(kCodePageLoss);
  return reasons;
}

// --- the comparison ------------------------------------------------------------------------

struct Tally {
  int compared = 0, matched = 0;
};

class Report {
 public:
  void Match(const Item& item, bool wide) { Count(item, wide, true); }
  void Known(const Item& item, bool wide, const std::string& locale,
             const std::vector<std::string>& reasons) {
    Count(item, wide, false);
    for (const std::string& r : reasons) _M_known[r].insert(locale);
    if (reasons.empty()) _M_known["several rules together"].insert(locale);
  }
  void Unexplained(const Item& item, bool wide, const std::string& detail) {
    Count(item, wide, false);
    if (++_M_unexplained <= kShownFailures) ADD_FAILURE() << detail;
  }
  // A locale that cannot be built writes none of its texts.
  void Unbuildable(const std::string& locale, const std::string& error) {
    for (const Item& item : kItems)
      for (bool wide : {false, true}) Count(item, wide, false);
    _M_unexplained += 2 * kItemCount;
    _M_not_compared.push_back(locale + ": cannot be built (" + error +
                              "), every text counted as wrong");
  }
  void NotCompared(const std::string& locale, const std::string& what) {
    _M_not_compared.push_back(locale + ": " + what);
  }
  int unexplained() const { return _M_unexplained; }

  void Print(const char* title) const {
    Tally all;
    std::ostringstream per_item;
    for (int i = 0; i < kItemCount; ++i) {
      const Tally& n = Find(kItems[i].label, false);
      const Tally& w = Find(kItems[i].label, true);
      per_item << "  " << kItems[i].label << ": narrow " << n.matched << "/" << n.compared
               << ", wide " << w.matched << "/" << w.compared << "\n";
      all.compared += n.compared + w.compared;
      all.matched += n.matched + w.matched;
    }
    std::cout << title << ": " << all.matched << " of " << all.compared
              << " texts as Windows writes them (" << Percent(all) << "%), " << _M_unexplained
              << " unexplained\n"
              << per_item.str();
    for (const auto& known : _M_known) {
      std::cout << "  known difference: " << known.first << " (" << known.second.size()
                << " locales):";
      for (const std::string& l : known.second) std::cout << " " << l;
      std::cout << "\n";
    }
    for (const std::string& n : _M_not_compared) std::cout << "  not compared: " << n << "\n";
    ::testing::Test::RecordProperty("matched", all.matched);
    ::testing::Test::RecordProperty("compared", all.compared);
  }

 private:
  static const int kShownFailures = 40;
  void Count(const Item& item, bool wide, bool matched) {
    Tally& t = _M_tallies[Key(item.label, wide)];
    ++t.compared;
    t.matched += matched;
  }
  static std::string Key(const char* label, bool wide) {
    return std::string(label) + (wide ? " wide" : " narrow");
  }
  const Tally& Find(const char* label, bool wide) const {
    static const Tally none;
    auto it = _M_tallies.find(Key(label, wide));
    return it == _M_tallies.end() ? none : it->second;
  }
  static std::string Percent(const Tally& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", t.compared ? 100.0 * t.matched / t.compared : 0.0);
    return text;
  }

  std::map<std::string, Tally> _M_tallies;
  std::map<std::string, std::set<std::string> > _M_known;
  std::vector<std::string> _M_not_compared;
  int _M_unexplained = 0;
};

// A text for a failure message: wide as UTF-8, narrow decoded from the code page.
std::string Shown(const CodePage&, const text16& text) { return "\"" + Utf8(text) + "\""; }
std::string Shown(const CodePage& cp, const std::string& bytes) {
  return Shown(cp, cp.Decode(bytes));
}

// One text: Windows', the library's by its known rules, and what it wrote.
template <class Text>
struct Outcome {
  Text windows, by_rules, written;
};

template <class Text>
void Judge(Report& report, const LocaleRecord& windows, const CodePage& cp, const std::string& name,
           const Item& item, const Outcome<Text>& o) {
  const bool wide = sizeof(typename Text::value_type) > 1;
  if (o.written == o.windows) return report.Match(item, wide);
  if (o.written == o.by_rules)
    return report.Known(item, wide, name, ReasonsFor(windows, cp, item, wide));
  report.Unexplained(item, wide,
                     name + " " + item.label + (wide ? " wide" : " narrow") + ": wrote " +
                         Shown(cp, o.written) + ", Windows " + Shown(cp, o.windows) +
                         (o.by_rules != o.windows ? ", by the known rules " + Shown(cp, o.by_rules)
                                                  : std::string()));
}

bool HasFields(const LocaleRecord& r, const Item& item, std::string* missing) {
  for (const std::string& f : FieldsOf(item))
    if (!r.Has(f)) {
      *missing = f;
      return false;
    }
  return true;
}

void CompareLocale(Report& report, const LocaleRecord& windows) {
  const std::string name = WindowsName(windows);
  const CodePage cp(NarrowCodePage(windows));
  ASSERT_TRUE(cp.ok()) << name << ": no converter for code page " << cp.number();
  std::unique_ptr<vek::locale> loc;
  try {
    loc.reset(new vek::locale(name.c_str()));
  } catch (const std::exception& e) {
    report.Unbuildable(name, e.what());
    ADD_FAILURE() << name << " (" << windows.tag << "): " << e.what();
    return;
  }
  const LocaleRecord rules = LibraryValues(windows, cp);
  for (const Item& item : kItems) {
    std::string missing;
    if (!HasFields(windows, item, &missing)) {
      report.NotCompared(name, std::string(item.label) + ": the table has no " + missing);
      continue;
    }
    const text16 expected = Expected(windows, item);
    const std::string by_rules = cp.Encode(Expected(rules, item));
    // Narrow: the code page's bytes. Wide: Windows' UTF-16; by the rules, the narrow text
    // through the code page.
    const Outcome<std::string> narrow = {cp.Encode(expected), by_rules,
                                         Bytes(Written<char>(*loc, item))};
    Judge(report, windows, cp, name, item, narrow);
    const Outcome<text16> wide = {expected, cp.Decode(by_rules),
                                  Units(Written<unsigned short>(*loc, item))};
    Judge(report, windows, cp, name, item, wide);
  }
}

std::vector<LocaleRecord> Locales(bool unicode_only) {
  std::vector<LocaleRecord> chosen;
  for (const LocaleRecord& r : ReadLocaleTables(VEK_PLATFORM_LOCALE_DIR))
    if ((r.ansi_code_page == 0) == unicode_only) chosen.push_back(r);
  return chosen;
}

void CompareAll(bool unicode_only, const char* title) {
  const std::vector<LocaleRecord> locales = Locales(unicode_only);
  ASSERT_FALSE(locales.empty()) << "no locale tables in " << VEK_PLATFORM_LOCALE_DIR;
  Report report;
  for (const LocaleRecord& r : locales) CompareLocale(report, r);
  report.Print(title);
  EXPECT_EQ(report.unexplained(), 0) << "texts that differ from Windows for no known reason";
}

TEST(WindowsLocaleOutput, TheTablesHoldEveryInstalledLocale) {
  const std::vector<LocaleRecord> all = ReadLocaleTables(VEK_PLATFORM_LOCALE_DIR);
  EXPECT_EQ(all.size(), 123u);
  for (const LocaleRecord& r : all) EXPECT_TRUE(r.Has("SSHORTDATE")) << r.lcid << " has no values";
}

TEST(WindowsLocaleOutput, AnsiCodePageLocalesWriteWhatWindowsWrites) {
  CompareAll(false, "Windows output, ANSI code page locales");
}

// The locales without an ANSI code page go by UTF-8 narrow; their wide texts are UTF-16.
TEST(WindowsLocaleOutput, UnicodeOnlyLocalesWriteWhatWindowsWritesInUtf8) {
  CompareAll(true, "Windows output, Unicode-only locales (UTF-8)");
}

}  // namespace
