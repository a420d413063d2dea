// vek-tour: what vek does with a locale, shown for any locale name the library accepts.
//
//   vek-tour            the user's default locale (the name "")
//   vek-tour NAME       any locale name: German_Germany.1252, japanese_japan.932, french, C,
//                       a BCP 47 tag (de-DE, es-ES), a POSIX name (de_DE, pt_BR.UTF-8), or
//                       a UTF-8 locale: German_Germany.65001, de_DE.UTF-8, C.UTF-8, ...
//   vek-tour --list     the installed locales with their canonical names, tags and code pages
//   vek-tour --help     this text
//
// Text of a UTF-8 locale is shown as the locale writes it. Text in another code page is
// converted to wide characters by the locale's own codecvt facet, then encoded for the terminal.
#include <vek/fstream>
#include <vek/locale>
#include <vek/sstream>
#include <vek/stdexcept>
#include <vek/string>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <ctime>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

typedef vek::basic_string<unsigned short> wide_string;
typedef vek::codecvt<unsigned short, char, int> wide_codecvt;

// --- showing text -------------------------------------------------------------------------

// UTF-16 to UTF-8, for the terminal.
std::string utf8_of(const wide_string& w) {
  std::string out;
  for (size_t i = 0; i < w.size(); ++i) {
    unsigned long c = w[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (w[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Text in the locale's code page to wide characters, through the locale's conversion.
wide_string wide_of(const vek::locale& loc, const vek::string& text) {
  const wide_codecvt& cvt = vek::use_facet<wide_codecvt>(loc);
  wide_string out(text.size(), 0);
  const char* from_next = text.data();
  unsigned short* to_next = out.empty() ? 0 : &out[0];
  if (!text.empty())
    cvt.in(0, text.data(), text.data() + text.size(), from_next, &out[0], &out[0] + out.size(),
           to_next);
  out.resize(text.empty() ? 0 : static_cast<size_t>(to_next - &out[0]));
  return out;
}

// Only UTF-8 has characters of more than two bytes among the code pages of named locales.
bool writes_utf8(const vek::locale& loc) {
  return vek::use_facet<wide_codecvt>(loc).max_length() >= 3;
}

std::string shown(const vek::locale& loc, const vek::string& text) {
  if (writes_utf8(loc)) return std::string(text.data(), text.size());
  return utf8_of(wide_of(loc, text));
}

// Wide text to the locale's code page; false when a character has no place in it.
bool narrow_of(const vek::locale& loc, const wide_string& text, vek::string& out) {
  const wide_codecvt& cvt = vek::use_facet<wide_codecvt>(loc);
  out.assign(text.size() * 4 + 1, '\0');
  const unsigned short* from_next = text.data();
  char* to_next = &out[0];
  cvt.out(0, text.data(), text.data() + text.size(), from_next, &out[0], &out[0] + out.size(),
          to_next);
  out.resize(static_cast<size_t>(to_next - &out[0]));
  return from_next == text.data() + text.size() && wide_of(loc, out) == text;
}

// A wide string from UTF-16 code units.
wide_string wide(std::initializer_list<unsigned short> units) {
  wide_string w;
  for (unsigned short u : units) w.push_back(u);
  return w;
}
wide_string wide(const char* ascii) {
  wide_string w;
  for (; *ascii; ++ascii) w.push_back(static_cast<unsigned char>(*ascii));
  return w;
}

size_t shown_width(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

void line(const std::string& label, const std::string& text) {
  std::string padded = label;
  for (size_t w = shown_width(label); w < 12; ++w) padded += ' ';
  std::printf("  %s %s\n", padded.c_str(), text.c_str());
}

// --- the locale's name and code page ------------------------------------------------------

// The canonical name of the locale's ctype category: combining it into the classic locale by
// that category names the combination by the category's canonical part.
std::string ctype_name_of(const vek::locale& loc) {
  if (loc.name() == "C") return "C";
  const vek::locale combined(vek::locale::classic(), loc, vek::locale::ctype);
  std::string name = combined.name().c_str();
  const std::string key = "LC_CTYPE=";
  if (name.compare(0, key.size(), key) == 0)
    name = name.substr(key.size(), name.find(';') - key.size());
  return name;
}

std::string code_page_of(const std::string& canonical) {
  size_t dot = canonical.rfind('.');
  return dot == std::string::npos ? "none (classic)" : canonical.substr(dot + 1);
}

// --- the sections -------------------------------------------------------------------------

void show_numbers(const vek::locale& loc) {
  std::printf("Numbers\n");
  vek::ostringstream out;
  out.imbue(loc);
  out << 1234567;
  line("integer", shown(loc, out.str()));
  const double x = 1234.5678;
  out.str("");
  out << x;
  std::string general = shown(loc, out.str());
  out.str("");
  out << vek::fixed << x;
  std::string fixed = shown(loc, out.str());
  out.str("");
  out << vek::scientific << x;
  line("double", general + "  |  " + fixed + "  |  " + shown(loc, out.str()));
}

std::string money_text(const vek::locale& loc, bool intl, long double units) {
  vek::ostringstream out;
  out.imbue(loc);
  out.setf(vek::ios_base::showbase);
  const vek::money_put<char>& mp = vek::use_facet<vek::money_put<char> >(loc);
  mp.put(vek::ostreambuf_iterator<char>(out), intl, out, ' ', units);
  return shown(loc, out.str());
}

void show_money(const vek::locale& loc) {
  std::printf("Money\n");
  line("local", money_text(loc, false, 123456) + "  |  " + money_text(loc, false, -123456));
  line("intl", money_text(loc, true, 123456) + "  |  " + money_text(loc, true, -123456));
}

// The moment shown: now, or SOURCE_DATE_EPOCH (seconds since 1970) when that is set, so
// that runs can be compared.
std::tm shown_time() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  std::time_t when = fixed && *fixed ? static_cast<std::time_t>(std::strtol(fixed, 0, 10))
                                     : std::time(0);
  std::tm t;
  localtime_r(&when, &t);
  return t;
}

// The time as the locale writes it, in its code page.
vek::string time_raw(const vek::locale& loc, const std::tm& t, const char* pattern) {
  vek::ostringstream out;
  out.imbue(loc);
  const vek::time_put<char>& tp = vek::use_facet<vek::time_put<char> >(loc);
  tp.put(vek::ostreambuf_iterator<char>(out), out, ' ', &t, pattern,
         pattern + std::strlen(pattern));
  return out.str();
}

std::string time_text(const vek::locale& loc, const std::tm& t, const char* pattern) {
  return shown(loc, time_raw(loc, t, pattern));
}

void show_dates(const vek::locale& loc) {
  std::printf("Date and time\n");
  const std::tm t = shown_time();
  line("%c", time_text(loc, t, "%c"));
  line("%x", time_text(loc, t, "%x"));
  line("%X", time_text(loc, t, "%X"));
  line("long date", time_text(loc, t, "%#x"));
  std::string days, months;
  for (int d = 0; d < 7; ++d) {
    std::tm day = t;
    day.tm_wday = d;
    days += (d ? " " : "") + time_text(loc, day, "%A");
  }
  for (int m = 0; m < 12; ++m) {
    std::tm month = t;
    month.tm_mon = m;
    months += (m ? " " : "") + time_text(loc, month, "%b");
  }
  line("days", days);
  line("months", months);
}

void show_collation(const vek::locale& loc) {
  std::printf("Collation\n");
  // A fixed list of words; those the locale's code page cannot hold are left out.
  const wide_string words[] = {wide("zebra"),
                               wide({0xC4, 'p', 'f', 'e', 'l'}),
                               wide("apple"),
                               wide("Zoo"),
                               wide({0xE9, 't', 0xE9}),
                               wide("etage"),
                               wide("ecole"),
                               wide({0xFC, 'b', 'e', 'r'}),
                               wide("Ulm"),
                               wide({0x65E5, 0x672C}),
                               wide({0x0416, 0x0443, 0x043A}),
                               wide({0x03B1, 0x03B2})};
  std::vector<vek::string> sorted;
  for (const wide_string& w : words) {
    vek::string n;
    if (narrow_of(loc, w, n)) sorted.push_back(n);
  }
  const vek::collate<char>& coll = vek::use_facet<vek::collate<char> >(loc);
  for (size_t i = 1; i < sorted.size(); ++i)  // insertion sort: stable and small
    for (size_t j = i; j > 0; --j) {
      const vek::string& a = sorted[j - 1];
      const vek::string& b = sorted[j];
      if (coll.compare(b.data(), b.data() + b.size(), a.data(), a.data() + a.size()) >= 0) break;
      vek::string tmp = a;
      sorted[j - 1] = b;
      sorted[j] = tmp;
    }
  std::string text;
  for (size_t i = 0; i < sorted.size(); ++i) text += (i ? ", " : "") + shown(loc, sorted[i]);
  line("sorted", text);
}

void show_classes(const vek::locale& loc) {
  std::printf("Character classes\n");
  const vek::ctype<char>& ct = vek::use_facet<vek::ctype<char> >(loc);
  const unsigned short samples[] = {'a', 'Z', '7', ' ', ';', 0xE4, 0xC9, 0x0436, 0x3042};
  struct Class {
    vek::ctype_base::mask mask;
    const char* name;
  };
  const Class classes[] = {{vek::ctype_base::alpha, "alpha"}, {vek::ctype_base::upper, "upper"},
                           {vek::ctype_base::lower, "lower"}, {vek::ctype_base::digit, "digit"},
                           {vek::ctype_base::space, "space"}, {vek::ctype_base::punct, "punct"}};
  for (unsigned short u : samples) {
    vek::string one;
    if (!narrow_of(loc, wide_string(1, u), one) || one.size() != 1) continue;  // one byte only
    const char c = one[0];
    std::string names;
    for (const Class& k : classes)
      if (ct.is(k.mask, c)) names += std::string(names.empty() ? "" : " ") + k.name;
    const vek::string upper(1, ct.toupper(c));
    line("'" + shown(loc, one) + "'", (names.empty() ? std::string("(none)") : names) +
                                          ", upper case '" + shown(loc, upper) + "'");
  }
}

// Writes a short text through a wide file stream in the locale's code page, reads it back
// and compares.
void show_file_round_trip(const vek::locale& loc, const vek::string& sample) {
  std::printf("File round trip (wofstream, then wifstream, in the locale's code page)\n");
  char path[] = "/tmp/vek-tour-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    line("file", "no temporary file could be made");
    return;
  }
  close(fd);
  const wide_string text = wide_of(loc, sample);
  {
    vek::wofstream out;
    out.imbue(loc);
    out.open(path, vek::ios_base::out | vek::ios_base::binary);
    out << text;
  }
  wide_string back;
  {
    vek::wifstream in;
    in.imbue(loc);
    in.open(path, vek::ios_base::in | vek::ios_base::binary);
    unsigned short c;
    while (in.get(c)) back.push_back(c);
  }
  std::FILE* f = std::fopen(path, "rb");
  long bytes = 0;
  if (f) {
    std::fseek(f, 0, SEEK_END);
    bytes = std::ftell(f);
    std::fclose(f);
  }
  std::remove(path);
  char summary[64];
  std::snprintf(summary, sizeof summary, "%ld bytes written, %s", bytes,
                back == text ? "read back unchanged" : "read back DIFFERENT");
  line("text", utf8_of(text));
  line("result", summary);
}

void tour(const char* name) {
  vek::locale loc(name);
  const std::string canonical = ctype_name_of(loc);
  std::printf("Locale \"%s\" (%s, code page %s%s)\n", loc.name().c_str(), canonical.c_str(),
              code_page_of(canonical).c_str(),
              writes_utf8(loc) ? ", UTF-8: its text is shown as it writes it" : "");
  show_numbers(loc);
  show_money(loc);
  show_dates(loc);
  show_collation(loc);
  show_classes(loc);
  show_file_round_trip(loc, time_raw(loc, shown_time(), "%A, %x"));
}

struct Installed {
  std::string name, tag;
};

std::vector<Installed> installed_locales() {
  std::vector<Installed> all;
  char name[300], tag[100];
  for (size_t i = 0; vek::__installed_locale_name(i, name) && vek::__installed_locale_tag(i, tag);
       ++i)
    all.push_back({name, tag});
  return all;
}

// Whether another installed locale has the tag with a sort order after it ("es-ES_tradnl"
// beside "es-ES").
bool has_other_sort(const std::vector<Installed>& all, const std::string& tag) {
  for (const Installed& l : all)
    if (l.tag.size() > tag.size() && l.tag.compare(0, tag.size() + 1, tag + "_") == 0) return true;
  return false;
}

// The sort order a tag names: "es-ES_tradnl" is the traditional sort; the plain tag beside it,
// the modern one.
std::string sort_note(const std::vector<Installed>& all, const Installed& l) {
  if (l.tag.empty()) return "";
  const size_t underscore = l.tag.find('_');
  if (underscore == std::string::npos) return has_other_sort(all, l.tag) ? "modern sort" : "";
  const std::string sort = l.tag.substr(underscore + 1);
  return (sort == "tradnl" ? std::string("traditional") : sort) + " sort";
}

void list_locales() {
  const std::vector<Installed> all = installed_locales();
  for (const Installed& l : all) {
    char line[400];
    std::snprintf(line, sizeof line, "%-45s %-14s code page %-6s%s", l.name.c_str(),
                  l.tag.empty() ? "-" : l.tag.c_str(), code_page_of(l.name).c_str(),
                  sort_note(all, l).c_str());
    std::string text = line;
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
  }
  std::printf(
      "\nEvery locale also reads and writes UTF-8: its name with the code page 65001 (or utf8,\n"
      "UTF-8), as in German_Germany.65001, or its POSIX name with .UTF-8, as in de_DE.UTF-8.\n");
}

void usage(std::FILE* to) {
  std::fprintf(
      to,
      "usage: vek-tour [NAME | --list | --help]\n"
      "  NAME    a locale name: \"\" (default), C, German_Germany.1252, japanese_japan.932,\n"
      "          french, a BCP 47 tag (de-DE, es-ES), a POSIX name (de_DE, pt_BR, POSIX),\n"
      "          or a composite LC_CTYPE=...;LC_TIME=...; name\n"
      "          UTF-8 locales: German_Germany.65001, German_Germany.utf8, de_DE.UTF-8,\n"
      "          C.UTF-8 (the classic rules in UTF-8), .UTF-8 (the default locale in UTF-8)\n"
      "          The default locale is in UTF-8 when LC_ALL, LC_CTYPE or LANG ends in .UTF-8\n"
      "          The date shown is now, or SOURCE_DATE_EPOCH (seconds since 1970) when set\n"
      "  --list  the installed locales: canonical names, tags and code pages\n"
      "  --help  this text\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    usage(stderr);
    return 2;
  }
  const char* arg = argc == 2 ? argv[1] : "";
  if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
    usage(stdout);
    return 0;
  }
  if (std::strcmp(arg, "--list") == 0) {
    list_locales();
    return 0;
  }
  try {
    tour(arg);
  } catch (const vek::runtime_error& e) {
    std::fprintf(stderr,
                 "vek-tour: \"%s\": %s: no installed locale has this name\n"
                 "  'vek-tour --list' shows the installed locales, their names and tags\n",
                 arg, e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vek-tour: %s\n", e.what());
    return 1;
  }
  return 0;
}
