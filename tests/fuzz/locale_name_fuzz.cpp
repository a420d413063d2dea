// Arbitrary bytes as locale names: construction either succeeds or throws runtime_error, and
// the name of every locale it makes builds an equal locale again.
#include <vek/locale>
#include <vek/stdexcept>

#include <string>

#include "fuzz_input.h"

namespace {

const vek::locale::category kCategories[] = {
    vek::locale::none,    vek::locale::collate, vek::locale::ctype,    vek::locale::monetary,
    vek::locale::numeric, vek::locale::time,    vek::locale::messages, vek::locale::all};

void CheckNameRebuilds(const vek::locale& loc) {
  const vek::string name = loc.name();
  if (name == "*") return;
  const vek::locale again(name.c_str());
  VEK_FUZZ_CHECK(again.name() == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const vek::locale::category cat = kCategories[in.Pick(8)];
  const std::string name = in.Rest();
  try {
    const vek::locale loc(name.c_str());
    CheckNameRebuilds(loc);
  } catch (const vek::runtime_error&) {
  }
  try {
    const vek::locale mixed(vek::locale::classic(), name.c_str(), cat);
    CheckNameRebuilds(mixed);
  } catch (const vek::runtime_error&) {
  }
  return 0;
}
