// Helpers of the tests that hold the platform layer to Windows' locale data: the committed
// data file read at test time, its field names as information types, and the fold of English
// names to plain ASCII.
#ifndef VEK_TESTS_PLATFORM_LOCALE_WINDOWS_LOCALE_DATA_H
#define VEK_TESTS_PLATFORM_LOCALE_WINDOWS_LOCALE_DATA_H

#include "platform_locale/nls.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace windows_data {

// One identifier's fields, by the data file's field names (SENGLANGUAGE, SDAYNAME3, ...).
typedef std::map<std::string, std::string> fields;
// Every identifier of the data file, ascending.
typedef std::map<unsigned, fields> table;

inline table read_table() {
  table rows;
  std::ifstream in(VEK_SOURCE_DIR "/platform_locale/windows-locale-data.tsv");
  EXPECT_TRUE(in.good()) << "cannot read the data file";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.compare(0, 5, "lcid\t") == 0) continue;
    std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    EXPECT_NE(std::string::npos, second) << line;
    if (second == std::string::npos) continue;
    unsigned lcid = static_cast<unsigned>(std::strtoul(line.substr(0, first).c_str(), 0, 16));
    rows[lcid][line.substr(first + 1, second - first - 1)] = line.substr(second + 1);
  }
  return rows;
}

// The information types by the data file's names, written out from their documented values.
inline std::map<std::string, _VEK::__nls::lctype_t> information_types() {
  std::map<std::string, _VEK::__nls::lctype_t> types = {
      {"SABBREVLANGNAME", 0x3},  {"SABBREVCTRYNAME", 0x7},
      {"IDEFAULTCODEPAGE", 0xB}, {"SDECIMAL", 0xE},
      {"STHOUSAND", 0xF},        {"SGROUPING", 0x10},
      {"SCURRENCY", 0x14},       {"SINTLSYMBOL", 0x15},
      {"SMONDECIMALSEP", 0x16},  {"SMONTHOUSANDSEP", 0x17},
      {"SMONGROUPING", 0x18},    {"ICURRDIGITS", 0x19},
      {"IINTLCURRDIGITS", 0x1A}, {"ICURRENCY", 0x1B},
      {"INEGCURR", 0x1C},        {"SSHORTDATE", 0x1F},
      {"SLONGDATE", 0x20},       {"S1159", 0x28},
      {"S2359", 0x29},           {"SPOSITIVESIGN", 0x50},
      {"SNEGATIVESIGN", 0x51},   {"IPOSSIGNPOSN", 0x52},
      {"INEGSIGNPOSN", 0x53},    {"IPOSSYMPRECEDES", 0x54},
      {"IPOSSEPBYSPACE", 0x55},  {"INEGSYMPRECEDES", 0x56},
      {"INEGSEPBYSPACE", 0x57},  {"SNAME", 0x5C},
      {"SENGLANGUAGE", 0x1001},  {"SENGCOUNTRY", 0x1002},
      {"STIMEFORMAT", 0x1003},   {"IDEFAULTANSICODEPAGE", 0x1004},
  };
  struct series {
    const char* prefix;
    _VEK::__nls::lctype_t first;
    int count;
  };
  for (const series& s : {series{"SDAYNAME", 0x2A, 7}, series{"SABBREVDAYNAME", 0x31, 7},
                          series{"SMONTHNAME", 0x38, 12}, series{"SABBREVMONTHNAME", 0x44, 12}})
    for (int n = 1; n <= s.count; ++n) types[s.prefix + std::to_string(n)] = s.first + n - 1;
  return types;
}

// Accents dropped and the right single quotation mark as an apostrophe, as the platform's
// English names are written.
inline std::string fold_to_ascii(const std::string& utf8) {
  UChar wide[256], decomposed[512];
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(wide, 256, &length, utf8.c_str(), -1, &status);
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  int32_t count = unorm2_normalize(nfd, wide, length, decomposed, 512, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << utf8;
  std::string out;
  for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
    UChar c = decomposed[i] == 0x2019 ? UChar('\'') : decomposed[i];
    if (c < 0x80) out += static_cast<char>(c);
  }
  return out;
}

}  // namespace windows_data

#endif
