// The time facets' name and format record, its classic English contents, and the date order
// a format implies.
#include <vek/__time_info>

// Fills a caller's record from constant tables and fixed formats, and separately classifies a date
// format by its first three directives. The two jobs share no state. The classification walks one
// pointer through the string, each helper call resuming where the previous one stopped.
_VEK_BEGIN_NAMESPACE

time_base& time_base::operator=(const time_base&) { return *this; }

_Time_Info::_Time_Info() = default;
_Time_Info::_Time_Info(const _Time_Info& __x) = default;
_Time_Info& _Time_Info::operator=(const _Time_Info& __x) = default;
_Time_Info::~_Time_Info() = default;

namespace {

// Short names come first, full names seven places later, both from Sunday: Wednesday is at 3 and
// 10.
const char* const __classic_weekdays[14] = {"Sun",       "Mon",      "Tue",    "Wed",     "Thu",
                                            "Fri",       "Sat",      "Sunday", "Monday",  "Tuesday",
                                            "Wednesday", "Thursday", "Friday", "Saturday"};

// Full names follow twelve places after the short ones, so May stands at both 4 and 16.
const char* const __classic_months[24] = {
    "Jan", "Feb",  "Mar",  "Apr",    "May",       "Jun",      "Jul",      "Aug",
    "Sep", "Oct",  "Nov",  "Dec",    "January",   "February", "March",    "April",
    "May", "June", "July", "August", "September", "October",  "November", "December"};

}  // namespace

void __fill_classic_time_info(_Time_Info& __info) {
  for (int __i = 0; __i < 14; ++__i) __info._M_weekdays[__i] = __classic_weekdays[__i];
  for (int __i = 0; __i < 24; ++__i) __info._M_months[__i] = __classic_months[__i];
  __info._M_designators[0] = "AM";
  __info._M_designators[1] = "PM";
  __info._M_fmt_time = "%H:%M:%S";
  __info._M_fmt_date = "%m/%d/%y";
  __info._M_fmt_date_time = "%a %b %e %H:%M:%S %Y";
  // Clearing keeps a refilled record from retaining earlier long formats.
  __info._M_fmt_long_date.clear();
  __info._M_fmt_long_date_time.clear();
}

namespace {

// The character after the next '%' at or after p, with p moved past it; 0 when there is none.
char __next_directive_letter(const char*& __p) {
  while (*__p != 0 && *__p != '%') ++__p;
  // A lone '%' at the end also gives 0, before the step of two could pass the terminator.
  if (*__p == 0 || __p[1] == 0) return 0;
  __p += 2;
  return __p[-1];
}

}  // namespace

time_base::dateorder __derive_date_order(const char* __date_format) {
  if (__date_format == 0) return time_base::no_order;
  const char* __p = __date_format;
  char __first = __next_directive_letter(__p);
  char __second = __first != 0 ? __next_directive_letter(__p) : 0;
  char __third = __second != 0 ? __next_directive_letter(__p) : 0;
  // A zero carries forward from either earlier letter, so this one test catches fewer than three
  // directives.
  if (__third == 0) return time_base::no_order;
  if (__first == 'd' && __second == 'm' && __third == 'y') return time_base::dmy;
  // "%m/%d/%y" yields m, d, y and so mdy; "%m/%d/%Y" matches nothing, as case counts.
  if (__first == 'm' && __second == 'd' && __third == 'y') return time_base::mdy;
  if (__first == 'y' && __second == 'm' && __third == 'd') return time_base::ymd;
  if (__first == 'y' && __second == 'd' && __third == 'm') return time_base::ydm;
  return time_base::no_order;
}

_VEK_END_NAMESPACE
