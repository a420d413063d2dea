// Windows' published conversion tables of its ANSI code pages, read at test time from the
// committed files the library's tables are generated from (platform_locale/windows-bestfit/),
// by a reader of their own, so that a test holds the library to the facts and not to its own
// reading of them.
#ifndef VEK_TESTS_PLATFORM_LOCALE_WINDOWS_CODE_PAGE_DATA_H
#define VEK_TESTS_PLATFORM_LOCALE_WINDOWS_CODE_PAGE_DATA_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace windows_code_pages {

// The 14 ANSI code pages Windows publishes tables for.
const unsigned numbers[] = {874,  932,  936,  949,  950,  1250, 1251,
                            1252, 1253, 1254, 1255, 1256, 1257, 1258};

// A byte sequence as a number: a single byte b, or a pair as lead << 8 | trail.
typedef unsigned code;
inline std::string bytes_of(code c) {
  if (c < 0x100) return std::string(1, static_cast<char>(c));
  return std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

struct code_page {
  unsigned number = 0;
  unsigned max_char_size = 0;
  unsigned default_byte = 0;                 // written for a unit the page lacks
  std::vector<std::pair<int, int> > leads;   // inclusive lead-byte ranges
  std::map<code, unsigned short> to_wide;    // every byte and pair the page defines
  std::map<unsigned short, code> from_wide;  // every unit the page writes, best fits included
  bool is_lead(int b) const {
    for (const std::pair<int, int>& r : leads)
      if (b >= r.first && b <= r.second) return true;
    return false;
  }
  // The bytes of a unit that read back as the unit itself; false when the page lacks it.
  bool writes_exactly(unsigned short unit, std::string* bytes) const {
    std::map<unsigned short, code>::const_iterator at = from_wide.find(unit);
    if (at == from_wide.end()) return false;
    std::map<code, unsigned short>::const_iterator back = to_wide.find(at->second);
    if (back == to_wide.end() || back->second != unit) return false;
    *bytes = bytes_of(at->second);
    return true;
  }
  // What Windows writes for a unit: its bytes, with best fit also those of a best-fit
  // character, and the default byte for a unit it lacks.
  std::string writes(unsigned short unit, bool best_fit) const {
    std::string bytes(1, static_cast<char>(default_byte));
    std::map<unsigned short, code>::const_iterator at = from_wide.find(unit);
    if (best_fit && at != from_wide.end()) return bytes_of(at->second);
    writes_exactly(unit, &bytes);
    return bytes;
  }
  // The units of bytes; false when they are not text of the page.
  bool reads(const std::string& bytes, std::basic_string<unsigned short>* units) const {
    units->clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      code c = static_cast<unsigned char>(bytes[i]);
      if (is_lead(static_cast<int>(c))) {
        if (++i == bytes.size()) return false;
        c = c << 8 | static_cast<unsigned char>(bytes[i]);
      }
      std::map<code, unsigned short>::const_iterator at = to_wide.find(c);
      if (at == to_wide.end()) return false;
      units->push_back(at->second);
    }
    return true;
  }
};

// The records of a file: its fields, comments (after ';') and blank lines left out.
inline std::vector<std::vector<std::string> > records_of(std::istream& in) {
  std::vector<std::vector<std::string> > records;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line.substr(0, line.find(';')));
    std::vector<std::string> record;
    for (std::string field; fields >> field;) record.push_back(field);
    if (!record.empty()) records.push_back(record);
  }
  return records;
}

inline unsigned number_of(const std::string& text) {
  return static_cast<unsigned>(std::strtoul(text.c_str(), 0, 0));
}

// Reads bestfitNNN.txt: CODEPAGE, CPINFO, MBTABLE n, then for double-byte pages DBCSRANGE n
// with each range followed by one DBCSTABLE per lead byte, then WCTABLE n, each table
// followed by its count of records.
inline code_page read(unsigned number) {
  code_page page;
  std::ifstream in(std::string(VEK_SOURCE_DIR "/platform_locale/windows-bestfit/bestfit") +
                   std::to_string(number) + ".txt");
  EXPECT_TRUE(in.good()) << "cannot read the table of " << number;
  const std::vector<std::vector<std::string> > r = records_of(in);
  std::size_t i = 0;
  const auto take = [&](unsigned count, auto store) {
    for (unsigned k = 0; k < count && i < r.size(); ++k, ++i)
      store(number_of(r[i][0]), number_of(r[i].at(1)));
  };
  while (i < r.size()) {
    const std::vector<std::string>& head = r[i++];
    if (head[0] == "CODEPAGE") {
      page.number = number_of(head.at(1));
    } else if (head[0] == "CPINFO") {
      page.max_char_size = number_of(head.at(1));
      page.default_byte = number_of(head.at(2));
    } else if (head[0] == "MBTABLE") {
      take(number_of(head.at(1)), [&](unsigned b, unsigned u) { page.to_wide[b] = u; });
    } else if (head[0] == "DBCSRANGE") {
      for (unsigned ranges = number_of(head.at(1)); ranges > 0; --ranges) {
        const int first = number_of(r.at(i)[0]), last = number_of(r.at(i).at(1));
        ++i;
        page.leads.push_back(std::make_pair(first, last));
        for (int lead = first; lead <= last; ++lead) {
          EXPECT_EQ("DBCSTABLE", r.at(i)[0]) << number << " lead " << lead;
          const unsigned count = number_of(r.at(i++).at(1));
          take(count, [&](unsigned t, unsigned u) { page.to_wide[lead << 8 | t] = u; });
        }
      }
    } else if (head[0] == "WCTABLE") {
      take(number_of(head.at(1)),
           [&](unsigned u, unsigned c) { page.from_wide[static_cast<unsigned short>(u)] = c; });
    } else if (head[0] == "ENDCODEPAGE") {
      break;
    } else {
      ADD_FAILURE() << number << ": unknown record " << head[0];
    }
  }
  EXPECT_EQ(number, page.number);
  return page;
}

}  // namespace windows_code_pages

#endif
