// Locales mixed by category from random installed locales, in their Windows, UTF-8 and POSIX
// names, with the classic and the user's default: the name of every mix builds a locale of the
// same name whose facets answer as the mix's do.
#include <vek/locale>
#include <vek/stdexcept>

#include <ctime>
#include <string>
#include <vector>

#include "../locale/locale_name_answers.h"
#include "fuzz_input.h"

namespace {

using vek::locale;

// The POSIX form of a locale tag: "de-DE" -> "de_DE"; empty for tags that are not a language
// and a country alone.
std::string PosixName(const char* tag) {
  std::string name = tag;
  const std::string::size_type dash = name.find('-');
  if (dash == std::string::npos || name.find('_') != std::string::npos) return "";
  name[dash] = '_';
  return name;
}

std::vector<std::string> MakeNames() {
  std::vector<std::string> names = {"C", "POSIX", "C.UTF-8", "", ".65001", ".utf8"};
  char name[260], tag[100];
  for (size_t i = 0; vek::__installed_locale_name(i, name) && vek::__installed_locale_tag(i, tag);
       ++i) {
    const std::string canonical = name;
    names.push_back(canonical);
    names.push_back(canonical.substr(0, canonical.rfind('.')) + ".65001");
    const std::string posix = PosixName(tag);
    if (posix.empty()) continue;
    names.push_back(posix);
    names.push_back(posix + ".UTF-8");
  }
  return names;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

const std::string& PickName(vek_fuzz::FuzzInput& in) {
  const std::vector<std::string>& names = Names();
  return names[in.Word() % names.size()];
}

locale::category PickCategories(vek_fuzz::FuzzInput& in) {
  static const locale::category bits[] = {locale::collate, locale::ctype, locale::monetary,
                                          locale::numeric, locale::time,  locale::messages};
  const unsigned chosen = in.Byte();
  locale::category cat = locale::none;
  for (int i = 0; i < 6; ++i)
    if (chosen & 1u << i) cat |= bits[i];
  return cat;
}

locale Build(const std::string& name) {
  try {
    return locale(name.c_str());
  } catch (const vek::runtime_error&) {
    __builtin_fprintf(stderr, "name does not build: \"%s\"\n", name.c_str());
    VEK_FUZZ_CHECK(false);
  }
  return locale::classic();
}

// One category-wise mix: by name or from a locale of that name.
locale Mix(const locale& base, vek_fuzz::FuzzInput& in) {
  const std::string& name = PickName(in);
  const locale::category cat = PickCategories(in);
  if (in.Pick(2) == 0) return locale(base, name.c_str(), cat);
  return locale(base, Build(name), cat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const unsigned steps = 1 + in.Pick(4);
  locale mixed = in.Pick(2) == 0 ? locale::classic() : Build(PickName(in));
  for (unsigned i = 0; i < steps; ++i) mixed = Mix(mixed, in);
  const vek::string name = mixed.name();
  if (name == "*") return 0;
  const locale again = Build(name.c_str());
  VEK_FUZZ_CHECK(again.name() == name);
  VEK_FUZZ_CHECK(again == mixed);
  std::tm t = {};
  t.tm_mon = static_cast<int>(in.Pick(12));
  t.tm_wday = static_cast<int>(in.Pick(7));
  t.tm_mday = 1 + static_cast<int>(in.Pick(28));
  t.tm_year = 100 + static_cast<int>(in.Pick(50));
  const unsigned byte = in.Byte();
  const unsigned short wide = static_cast<unsigned short>(in.Word());
  VEK_FUZZ_CHECK(vek_test::AnswersOf(again, static_cast<char>(byte), wide, t) ==
                 vek_test::AnswersOf(mixed, static_cast<char>(byte), wide, t));
  return 0;
}
