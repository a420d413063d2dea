// Internal: the texts of named-locale handles as the facets of each character type report
// them. A handle's texts are in its code page: the narrow facets report the bytes as they
// are, the 16-bit wide facets the UTF-16 that the code page gives for them, converted as whole
// multibyte strings, and the wchar_t facets the code points of that UTF-16.
#ifndef VEK_FACETS_HANDLE_TEXT_H
#define VEK_FACETS_HANDLE_TEXT_H

#include <vek/string>

_VEK_BEGIN_NAMESPACE

// A null text is empty; a text that is not valid in its code page (which no handle holds)
// gives the empty string too.
basic_string<char> __handle_text(const char* __text, int __code_page, const char*);
basic_string<unsigned short> __handle_text(const char* __text, int __code_page,
                                           const unsigned short*);

// length bytes of text, zero bytes included, as UTF-16: many texts in one conversion.
basic_string<unsigned short> __handle_text(const char* __text, size_t __length, int __code_page);

// A separator: the first character of its text; 0 when it has none. The narrow facets write
// one byte: a separator of several bytes in the code page (the no-break space in UTF-8) is
// written as a plain space when it is a space, and as the given ASCII counterpart otherwise,
// never as a first byte that would break the character.
char __handle_char(const char* __text, int __code_page, char __ascii, const char*) noexcept;
unsigned short __handle_char(const char* __text, int __code_page, char __ascii,
                             const unsigned short*) noexcept;

// The wchar_t facets report the same texts as the 16-bit ones, one unit per code point: a
// surrogate pair becomes its code point, a lone surrogate stays as it is.
basic_string<wchar_t> __code_points_of(const basic_string<unsigned short>& __utf16);
basic_string<wchar_t> __handle_text(const char* __text, int __code_page, const wchar_t*);
wchar_t __handle_char(const char* __text, int __code_page, char __ascii, const wchar_t*) noexcept;

template <class _CharT>
basic_string<_CharT> __handle_text_as(const char* __text, int __code_page) {
  return __handle_text(__text, __code_page, static_cast<const _CharT*>(0));
}

template <class _CharT>
_CharT __handle_char_as(const char* __text, int __code_page, char __ascii) noexcept {
  return __handle_char(__text, __code_page, __ascii, static_cast<const _CharT*>(0));
}

_VEK_END_NAMESPACE

#endif
