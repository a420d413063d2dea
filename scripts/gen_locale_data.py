#!/usr/bin/env python3
"""Generates platform_locale/nls_locale_data.cpp, Windows' own answers to the locale-information
queries of every installed identifier, from platform_locale/windows-locale-data.tsv. Run from
the repository root:

    scripts/gen_locale_data.py > platform_locale/nls_locale_data.cpp

Values are kept as UTF-8 in one pool of zero-terminated strings; each row holds, for every
information type, the offset of its value in the pool, or the mark of a missing value. The
English language and country names are folded to plain ASCII here (see fold_to_ascii), as the
library's names have always been.
"""
import os
import sys
import unicodedata

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
source = os.path.join(root, "platform_locale", "windows-locale-data.tsv")

# Information types the table may hold: the data file's field name, the constant of
# platform_locale/nls.h, and its value.
NAMED_TYPES = [
    ("SABBREVLANGNAME", "LOCALE_SABBREVLANGNAME", 0x3),
    ("SABBREVCTRYNAME", "LOCALE_SABBREVCTRYNAME", 0x7),
    ("IDEFAULTCODEPAGE", "LOCALE_IDEFAULTCODEPAGE", 0xB),
    ("SDECIMAL", "LOCALE_SDECIMAL", 0xE),
    ("STHOUSAND", "LOCALE_STHOUSAND", 0xF),
    ("SGROUPING", "LOCALE_SGROUPING", 0x10),
    ("SCURRENCY", "LOCALE_SCURRENCY", 0x14),
    ("SINTLSYMBOL", "LOCALE_SINTLSYMBOL", 0x15),
    ("SMONDECIMALSEP", "LOCALE_SMONDECIMALSEP", 0x16),
    ("SMONTHOUSANDSEP", "LOCALE_SMONTHOUSANDSEP", 0x17),
    ("SMONGROUPING", "LOCALE_SMONGROUPING", 0x18),
    ("ICURRDIGITS", "LOCALE_ICURRDIGITS", 0x19),
    ("IINTLCURRDIGITS", "LOCALE_IINTLCURRDIGITS", 0x1A),
    ("ICURRENCY", "LOCALE_ICURRENCY", 0x1B),
    ("INEGCURR", "LOCALE_INEGCURR", 0x1C),
    ("SSHORTDATE", "LOCALE_SSHORTDATE", 0x1F),
    ("SLONGDATE", "LOCALE_SLONGDATE", 0x20),
    ("S1159", "LOCALE_S1159", 0x28),
    ("S2359", "LOCALE_S2359", 0x29),
    ("SPOSITIVESIGN", "LOCALE_SPOSITIVESIGN", 0x50),
    ("SNEGATIVESIGN", "LOCALE_SNEGATIVESIGN", 0x51),
    ("IPOSSIGNPOSN", "LOCALE_IPOSSIGNPOSN", 0x52),
    ("INEGSIGNPOSN", "LOCALE_INEGSIGNPOSN", 0x53),
    ("IPOSSYMPRECEDES", "LOCALE_IPOSSYMPRECEDES", 0x54),
    ("IPOSSEPBYSPACE", "LOCALE_IPOSSEPBYSPACE", 0x55),
    ("INEGSYMPRECEDES", "LOCALE_INEGSYMPRECEDES", 0x56),
    ("INEGSEPBYSPACE", "LOCALE_INEGSEPBYSPACE", 0x57),
    ("SNAME", "LOCALE_SNAME", 0x5C),
    ("SENGLANGUAGE", "LOCALE_SENGLANGUAGE", 0x1001),
    ("SENGCOUNTRY", "LOCALE_SENGCOUNTRY", 0x1002),
    ("STIMEFORMAT", "LOCALE_STIMEFORMAT", 0x1003),
    ("IDEFAULTANSICODEPAGE", "LOCALE_IDEFAULTANSICODEPAGE", 0x1004),
]
# Numbered series: the data file's prefix, the constant of number 1, its value, the count.
NUMBERED_TYPES = [
    ("SDAYNAME", "LOCALE_SDAYNAME1", 0x2A, 7),
    ("SABBREVDAYNAME", "LOCALE_SABBREVDAYNAME1", 0x31, 7),
    ("SMONTHNAME", "LOCALE_SMONTHNAME1", 0x38, 12),
    ("SABBREVMONTHNAME", "LOCALE_SABBREVMONTHNAME1", 0x44, 12),
]

# Fields whose values are folded to plain ASCII.
ASCII_FIELDS = {"SENGLANGUAGE", "SENGCOUNTRY"}
# Punctuation outside ASCII that has a plain form.
ASCII_PUNCTUATION = {"\u2019": "'"}


def information_types():
    types = {field: (constant, value) for field, constant, value in NAMED_TYPES}
    for prefix, first, value, count in NUMBERED_TYPES:
        for n in range(1, count + 1):
            constant = first if n == 1 else "%s + %d" % (first, n - 1)
            types["%s%d" % (prefix, n)] = (constant, value + n - 1)
    return types


def fold_to_ascii(text):
    """Accents dropped (decomposed, combining marks removed), punctuation in its plain form.
    Any other character outside ASCII stops the generation: it has no plain form to take."""
    out = []
    for c in unicodedata.normalize("NFD", text):
        if unicodedata.category(c) == "Mn":
            continue
        c = ASCII_PUNCTUATION.get(c, c)
        if ord(c) >= 0x80:
            sys.exit("no plain ASCII form for %r in %r" % (c, text))
        out.append(c)
    return "".join(out)


def read_rows(types):
    rows = {}
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("lcid\t"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                sys.exit("line %d: expected lcid, field and value" % number)
            lcid, field, value = parts
            if field not in types:
                sys.exit("line %d: unknown field %s" % (number, field))
            row = rows.setdefault(int(lcid, 16), {})
            if field in row:
                sys.exit("line %d: %s given twice" % (number, field))
            row[field] = fold_to_ascii(value) if field in ASCII_FIELDS else value
    return rows


def c_literal(text):
    """The UTF-8 bytes of text and a terminating zero as a C string literal. Bytes outside
    printable ASCII are three-digit octal escapes, which never run into the next character."""
    out = []
    for b in text.encode("utf-8") + b"\0":
        c = chr(b)
        if c in "\\\"":
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F and c != "?":  # no trigraphs
            out.append(c)
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def build_pool(rows):
    offsets, pieces, size = {}, [], 0
    for lcid in sorted(rows):
        for value in rows[lcid].values():
            if value not in offsets:
                offsets[value] = size
                pieces.append(value)
                size += len(value.encode("utf-8")) + 1
    return offsets, pieces, size


MISSING = 0xFFFF


def main():
    types = information_types()
    rows = read_rows(types)
    columns = sorted(types, key=lambda field: types[field][1])
    offsets, pieces, size = build_pool(rows)
    if size >= MISSING:
        sys.exit("the string pool outgrows 16-bit offsets")

    out = sys.stdout
    out.write("// Generated by scripts/gen_locale_data.py from platform_locale/windows-locale-data.tsv.\n")
    out.write("// Do not edit: change the data file and run the script again.\n")
    out.write('#include "platform_locale/nls_locale_info.h"\n\n')
    out.write("// clang-format off\n")
    out.write("_VEK_BEGIN_NAMESPACE\nnamespace __nls {\n\n")
    out.write("// The information types of the columns, ascending.\n")
    out.write("const lctype_t locale_data_types[] = {\n")
    for field in columns:
        out.write("    %s,  // %s\n" % (types[field][0], field))
    out.write("};\n")
    out.write("const int locale_data_type_count = %d;\n\n" % len(columns))
    out.write("// The identifiers of the rows, ascending.\n")
    out.write("const unsigned short locale_data_lcids[] = {\n")
    for lcid in sorted(rows):
        out.write("    0x%04X,  // %s\n" % (lcid, rows[lcid].get("SNAME", "")))
    out.write("};\n")
    out.write("const int locale_data_row_count = %d;\n\n" % len(rows))
    out.write("// Every distinct value once, as UTF-8 with its terminating zero.\n")
    out.write("const char locale_data_pool[] =\n")
    for piece in pieces:
        out.write("    %s\n" % c_literal(piece))
    out.write("    ;\n\n")
    out.write("// Row by row, the pool offset of each column's value; 0x%04X where the row has none.\n" % MISSING)
    out.write("const unsigned short locale_data_values[] = {\n")
    for lcid in sorted(rows):
        row = rows[lcid]
        values = [offsets[row[field]] if field in row else MISSING for field in columns]
        out.write("    // 0x%04X %s\n" % (lcid, row.get("SNAME", "")))
        for i in range(0, len(values), 12):
            out.write("    " + " ".join("%d," % v for v in values[i:i + 12]) + "\n")
    out.write("};\n\n")
    out.write("}  // namespace __nls\n_VEK_END_NAMESPACE\n")
    out.write("// clang-format on\n")


main()
