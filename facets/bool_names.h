// Internal: reading a boolean by its names (the numpunct facet's true and false names).
#ifndef VEK_FACETS_BOOL_NAMES_H
#define VEK_FACETS_BOOL_NAMES_H

#include <vek/string>

_VEK_BEGIN_NAMESPACE

// Matches the input against both names at once, one character at a time. The character that
// breaks every match, or that completes one name, is consumed; reading stops there. When one
// name is a prefix of the other, the shorter one wins as soon as it is complete. Returns
// whether a name matched to its end, and stores the value only then.
template <class _CharT, class _InIt>
bool __match_bool_names(_InIt& __in, _InIt& __end, const basic_string<_CharT>& __truename,
                        const basic_string<_CharT>& __falsename, bool& __v) {
  const size_t __tn = __truename.size(), __fn = __falsename.size();
  bool __true_alive = true, __false_alive = true;
  size_t __n = 0;
  while (__in != __end) {
    _CharT __c = *__in;
    __true_alive = __true_alive && __n < __tn && __truename[__n] == __c;
    __false_alive = __false_alive && __n < __fn && __falsename[__n] == __c;
    ++__n;
    ++__in;
    if ((!__true_alive && !__false_alive) || (__true_alive && __n == __tn) ||
        (__false_alive && __n == __fn))
      break;
  }
  if (__true_alive && __tn > __n) __true_alive = false;
  if (__false_alive && __fn > __n) __false_alive = false;
  if (!__true_alive && !__false_alive) return false;
  __v = __true_alive;
  return true;
}

_VEK_END_NAMESPACE

#endif
