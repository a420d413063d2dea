#!/usr/bin/env python3
"""Generates platform_locale/windows_code_page_data.cpp, Windows' own conversions of its 14 ANSI
code pages, from the tables Windows publishes (platform_locale/windows-bestfit/bestfitNNN.txt,
described in readme.txt there). Run from the repository root:

    scripts/gen_code_page_tables.py > platform_locale/windows_code_page_data.cpp

Per code page the output holds:
- the unit of every byte alone (NO_UNIT for lead bytes and bytes the table leaves undefined);
- per lead byte, the units of its trail bytes from the first to the last one the table defines;
- the units whose bytes are not the lowest bytes that read as them, as runs: the best-fit
  characters (written as a character the page has) and the characters several byte sequences
  read as, where Windows writes another one than the lowest.
Every other unit that some bytes read as is written as the lowest such bytes; every unit left
is written as the default character. The library's tables are made from this at first use
(platform_locale/code_page_tables.cpp).
"""
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
source_dir = os.path.join(root, "platform_locale", "windows-bestfit")
CODE_PAGES = [874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258]
NO_UNIT = 0xFFFF
DEFAULT_BYTE = 0x3F  # the library writes '?' for a unit a code page lacks


def records(path):
    """The records of a file as lists of fields; comments (after ';') and blank lines left out.
    The files are in the code pages they describe, with ASCII outside their comments, so
    lines end at line feeds alone (a comment may hold any other byte)."""
    with open(path, "rb") as f:
        for line in f.read().split(b"\n"):
            fields = line.split(b";")[0].decode("ascii").split()
            if fields:
                yield fields


def fail(path, message):
    sys.exit("%s: %s" % (os.path.basename(path), message))


def read_code_page(number):
    path = os.path.join(source_dir, "bestfit%d.txt" % number)
    page = {"number": None, "to_wide": {}, "from_wide": {}, "leads": []}
    it = records(path)

    def table(count):
        for _ in range(count):
            fields = next(it)
            yield int(fields[0], 16), int(fields[1], 16)

    for fields in it:
        tag = fields[0]
        if tag == "CODEPAGE":
            page["number"] = int(fields[1])
        elif tag == "CPINFO":
            page["max_char_size"], page["default_byte"] = int(fields[1], 0), int(fields[2], 0)
        elif tag == "MBTABLE":
            page["to_wide"].update(table(int(fields[1])))
        elif tag == "DBCSRANGE":
            for _ in range(int(fields[1])):
                first, last = (int(x, 16) for x in next(it)[:2])
                page["leads"].append((first, last))
                for lead in range(first, last + 1):
                    head = next(it)
                    if head[0] != "DBCSTABLE":
                        fail(path, "lead byte 0x%02X has no DBCSTABLE" % lead)
                    for trail, unit in table(int(head[1])):
                        page["to_wide"][lead << 8 | trail] = unit
        elif tag == "WCTABLE":
            for unit, code in table(int(fields[1])):
                if unit in page["from_wide"]:
                    fail(path, "U+%04X is written twice" % unit)
                page["from_wide"][unit] = code
        elif tag == "ENDCODEPAGE":
            break
        else:
            fail(path, "unknown record %s" % tag)
    check(path, number, page)
    return page


def is_lead(page, b):
    return any(first <= b <= last for first, last in page["leads"])


def check(path, number, page):
    """The facts the library's tables rely on."""
    if page["number"] != number:
        fail(path, "describes code page %s" % page["number"])
    if page["default_byte"] != DEFAULT_BYTE:
        fail(path, "a default character other than '?'")
    if page["max_char_size"] != (2 if page["leads"] else 1) or len(page["leads"]) > 5:
        fail(path, "lead bytes that do not fit the code page facts")
    for code, unit in page["to_wide"].items():
        if unit == NO_UNIT or (code > 0xFF and not is_lead(page, code >> 8)):
            fail(path, "bytes 0x%X that cannot be held" % code)
        if code <= 0xFF and is_lead(page, code):
            fail(path, "lead byte 0x%02X read alone" % code)
        if unit not in page["from_wide"]:
            fail(path, "U+%04X is read but never written" % unit)
    for unit, code in page["from_wide"].items():
        if code > 0xFF and not is_lead(page, code >> 8):
            fail(path, "U+%04X is written as bytes 0x%X with no lead byte" % (unit, code))


def lowest_codes(page):
    """Each unit some bytes read as, with the lowest such bytes (single bytes first)."""
    lowest = {}
    for code in sorted(page["to_wide"]):
        lowest.setdefault(page["to_wide"][code], code)
    return lowest


def wide_runs(page):
    """The units written otherwise than as their lowest bytes, as runs of consecutive units
    written as consecutive byte codes: (first unit, count, first code)."""
    lowest = lowest_codes(page)
    runs = []
    for unit in sorted(page["from_wide"]):
        code = page["from_wide"][unit]
        if lowest.get(unit) == code:
            continue
        last = runs[-1] if runs else None
        if last and last[0] + last[1] == unit and last[2] + last[1] == code:
            last[1] += 1
        else:
            runs.append([unit, 1, code])
    return runs


def lead_tables(page):
    """Per lead byte: (lead, first trail, last trail, units of the trails between)."""
    tables = []
    for first, last in page["leads"]:
        for lead in range(first, last + 1):
            trails = [code & 0xFF for code in page["to_wide"] if code >> 8 == lead]
            if not trails:
                continue
            low, high = min(trails), max(trails)
            units = [page["to_wide"].get(lead << 8 | t, NO_UNIT) for t in range(low, high + 1)]
            tables.append((lead, low, high, units))
    return tables


def write_numbers(out, numbers, per_line=12):
    for i in range(0, len(numbers), per_line):
        out.write("    " + " ".join("0x%04X," % n for n in numbers[i:i + per_line]) + "\n")


def write_page(out, page):
    n = page["number"]
    out.write("// Code page %d.\n" % n)
    singles = [page["to_wide"].get(b, NO_UNIT) for b in range(256)]
    out.write("const unsigned short single_units_%d[256] = {\n" % n)
    write_numbers(out, singles, 8)
    out.write("};\n")
    leads = lead_tables(page)
    if leads:
        out.write("const unsigned short pair_units_%d[] = {\n" % n)
        for lead, low, high, units in leads:
            out.write("    // lead byte 0x%02X, trail bytes 0x%02X-0x%02X\n" % (lead, low, high))
            write_numbers(out, units)
        out.write("};\n")
        out.write("const windows_lead_byte lead_bytes_%d[] = {\n" % n)
        offset = 0
        for lead, low, high, units in leads:
            out.write("    {0x%02X, 0x%02X, 0x%02X, %d},\n" % (lead, low, high, offset))
            offset += len(units)
        out.write("};\n")
    runs = wide_runs(page)
    if runs:
        out.write("const windows_wide_run wide_runs_%d[] = {\n" % n)
        for unit, count, code in runs:
            out.write("    {0x%04X, %d, 0x%04X},\n" % (unit, count, code))
        out.write("};\n")
    out.write("\n")


def lead_ranges_literal(page):
    values = [b for r in page["leads"] for b in r]
    return "{" + ", ".join("0x%02X" % b for b in values) + "}" if values else "{}"


def main():
    pages = [read_code_page(number) for number in CODE_PAGES]
    out = sys.stdout
    out.write("// Generated by scripts/gen_code_page_tables.py from platform_locale/windows-bestfit/.\n")
    out.write("// Do not edit: change the data files and run the script again.\n")
    out.write('#include "platform_locale/windows_code_pages.h"\n\n')
    out.write("// clang-format off\n")
    out.write("_VEK_BEGIN_NAMESPACE\nnamespace __nls {\nnamespace {\n\n")
    for page in pages:
        write_page(out, page)
    out.write("}  // namespace\n\n")
    out.write("// Ascending by number.\n")
    out.write("const windows_code_page windows_code_pages[] = {\n")
    for page in pages:
        n = page["number"]
        leads = lead_tables(page)
        runs = wide_runs(page)
        pairs = ("pair_units_%d, lead_bytes_%d, %d" % (n, n, len(leads))) if leads else "0, 0, 0"
        wide = ("wide_runs_%d, %d" % (n, len(runs))) if runs else "0, 0"
        out.write("    {%d, %d, %s, single_units_%d, %s, %s},\n" %
                  (n, page["max_char_size"], lead_ranges_literal(page), n, pairs, wide))
    out.write("};\n")
    out.write("const int windows_code_page_count = %d;\n\n" % len(pages))
    out.write("}  // namespace __nls\n_VEK_END_NAMESPACE\n")
    out.write("// clang-format on\n")


main()
