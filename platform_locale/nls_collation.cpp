// String comparison and sort keys, by one ICU collator per installed locale.
//
// A collator is opened on first use and kept for the life of the process; comparison and
// sort keys only read it, so all threads share it. The slots are claimed without a lock: a
// thread that loses the race for an empty slot closes its own collator and uses the winner's.
#include "platform_locale/nls.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <atomic>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

const int collator_slots = 256;
std::atomic<UCollator*> collators[collator_slots];

UCollator* open_collator(lcid_t lcid) {
  char locale[ULOC_FULLNAME_CAPACITY];
  if (!icu_locale_of(lcid, locale, sizeof locale)) return 0;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(locale, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return 0;
  }
  return collator;
}

// The shared collator of an identifier, or null.
const UCollator* collator_for(lcid_t lcid) {
  const installed_locale* row = find_installed_locale(lcid);
  if (!row) return 0;
  int index = static_cast<int>(row - installed_locales);
  if (index >= collator_slots) return 0;
  std::atomic<UCollator*>& slot = collators[index];
  UCollator* collator = slot.load(std::memory_order_acquire);
  if (collator) return collator;
  UCollator* opened = open_collator(row->lcid);
  if (!opened) return 0;
  if (slot.compare_exchange_strong(collator, opened, std::memory_order_acq_rel)) return opened;
  ucol_close(opened);
  return collator;
}

}  // namespace

int collation_sort_key(lcid_t lcid, const UChar* src, int length, void* dst, int capacity) {
  const UCollator* collator = collator_for(lcid);
  if (!collator) return 0;
  int32_t needed = ucol_getSortKey(collator, src, length, static_cast<uint8_t*>(dst), capacity);
  if (needed <= 0 || (capacity > 0 && needed > capacity)) return 0;
  return needed;
}

int compare_string_w(lcid_t lcid, unsigned flags, const UChar* s1, int length1, const UChar* s2,
                     int length2) {
  static const UChar empty = 0;
  if (!s1 && length1 == 0) s1 = &empty;
  if (!s2 && length2 == 0) s2 = &empty;
  if (flags != 0 || !s1 || !s2 || length1 < -1 || length2 < -1) return 0;
  const UCollator* collator = collator_for(lcid);
  if (!collator) return 0;
  switch (ucol_strcoll(collator, s1, length1, s2, length2)) {
    case UCOL_LESS:
      return CSTR_LESS_THAN;
    case UCOL_EQUAL:
      return CSTR_EQUAL;
    default:
      return CSTR_GREATER_THAN;
  }
}

}  // namespace __nls
_VEK_END_NAMESPACE
