// Internal: the wide code conversion of named locales, made only by the ctype category.
#ifndef VEK_FACETS_CODECVT_BYNAME_H
#define VEK_FACETS_CODECVT_BYNAME_H

#include <vek/locale>

_VEK_BEGIN_NAMESPACE

struct _Locale_ctype;

// Converts whole blocks through the locale's code page (c_locale.h, the block conversions): a
// lead byte whose trail byte has not arrived yet, or the first bytes of an unfinished UTF-8
// sequence, travel in the state. In UTF-8 a character above U+FFFF is a surrogate pair.
template <>
class codecvt_byname<unsigned short, char, int> : public codecvt<unsigned short, char, int> {
 public:
  explicit codecvt_byname(const char* __name, size_t __refs = 0);

 protected:
  ~codecvt_byname() override;
  result do_out(state_type& __state, const intern_type* __from, const intern_type* __from_end,
                const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
                extern_type*& __to_next) const override;
  result do_in(state_type& __state, const extern_type* __from, const extern_type* __from_end,
               const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
               intern_type*& __to_next) const override;
  result do_unshift(state_type& __state, extern_type* __to, extern_type* __to_limit,
                    extern_type*& __to_next) const override;
  int do_encoding() const override;
  bool do_always_noconv() const override;
  int do_length(const state_type& __state, const extern_type* __from, const extern_type* __from_end,
                size_t __max) const override;
  int do_max_length() const override;

 private:
  _Locale_ctype* _M_ctype;
};

// The same conversions for the language's wide character, one code point per element: in
// UTF-8 a character above U+FFFF is one element; the other code pages give the characters of
// the 16-bit conversion, so the same text gives the same bytes. A conversion that stops at
// an unfinished character leaves the state as it was at that character.
template <>
class codecvt_byname<wchar_t, char, int> : public codecvt<wchar_t, char, int> {
 public:
  explicit codecvt_byname(const char* __name, size_t __refs = 0);

 protected:
  ~codecvt_byname() override;
  result do_out(state_type& __state, const intern_type* __from, const intern_type* __from_end,
                const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
                extern_type*& __to_next) const override;
  result do_in(state_type& __state, const extern_type* __from, const extern_type* __from_end,
               const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
               intern_type*& __to_next) const override;
  result do_unshift(state_type& __state, extern_type* __to, extern_type* __to_limit,
                    extern_type*& __to_next) const override;
  int do_encoding() const override;
  bool do_always_noconv() const override;
  int do_length(const state_type& __state, const extern_type* __from, const extern_type* __from_end,
                size_t __max) const override;
  int do_max_length() const override;

 private:
  _Locale_ctype* _M_ctype;
};

_VEK_END_NAMESPACE

#endif
