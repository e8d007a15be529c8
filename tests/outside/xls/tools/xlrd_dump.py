#!/usr/bin/env python3
"""Dumps what xlrd reads from a .xls file, one fact per tab-separated line, for the tests to
compare with our reader. Run with /usr/bin/python3 (Debian's python3-xlrd).

    xlrd_dump.py [--formatting] FILE

Lines:  sheet NAME | cell R C KIND VALUE | style R C FONT SIZE BOLD ITALIC FONTRGB FILLRGB FORMAT
        HALIGN VALIGN WRAP BORDERS | merge R1 R2 C1 C2 | column C CODX HIDDEN | row R TWIPS CUSTOM
        HIDDEN | error MESSAGE.   Rows and columns are 1-based, ranges inclusive; VALUE is text with
        \\ \t \n escaped, numbers as repr(), booleans 0/1, errors as xlrd's code.
"""
import sys

import xlrd


def esc(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def rgb(book, icv):
    c = book.colour_map.get(icv)
    return "-" if c is None else "%02X%02X%02X" % c


KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "number",
         xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error"}


def main():
    args = sys.argv[1:]
    formatting = "--formatting" in args
    path = [a for a in args if not a.startswith("--")][0]
    out = []
    try:
        book = xlrd.open_workbook(path, formatting_info=formatting, ragged_rows=True)
        for sh in book.sheets():
            out.append("sheet\t" + esc(sh.name))
            for r in range(sh.nrows):
                for c in range(sh.row_len(r)):
                    cell = sh.cell(r, c)
                    kind = KINDS.get(cell.ctype)
                    if kind is None:
                        continue
                    v = cell.value
                    if kind == "text":
                        v = esc(v)
                    elif kind == "number":
                        v = repr(float(v))
                    else:
                        v = str(int(v))
                    out.append("cell\t%d\t%d\t%s\t%s" % (r + 1, c + 1, kind, v))
            if not formatting:
                continue
            for r in range(sh.nrows):
                for c in range(sh.row_len(r)):
                    if sh.cell(r, c).ctype in (xlrd.XL_CELL_EMPTY,):
                        continue
                    xf = book.xf_list[sh.cell_xf_index(r, c)]
                    font = book.font_list[xf.font_index]
                    fmt = book.format_map[xf.format_key].format_str if xf.format_key in book.format_map else "General"
                    fill = rgb(book, xf.background.pattern_colour_index) if xf.background.fill_pattern else "-"
                    b = xf.border
                    borders = "%d,%d,%d,%d" % (b.left_line_style, b.right_line_style, b.top_line_style,
                                               b.bottom_line_style)
                    out.append("style\t%d\t%d\t%s\t%s\t%d\t%d\t%s\t%s\t%s\t%d\t%d\t%d\t%s" % (
                        r + 1, c + 1, esc(font.name), repr(font.height / 20.0), font.weight >= 600, font.italic,
                        rgb(book, font.colour_index), fill, esc(fmt), xf.alignment.hor_align,
                        xf.alignment.vert_align, xf.alignment.text_wrapped, borders))
            for (r1, r2, c1, c2) in sh.merged_cells:
                out.append("merge\t%d\t%d\t%d\t%d" % (r1 + 1, r2, c1 + 1, c2))
            for c, info in sorted(sh.colinfo_map.items()):
                out.append("column\t%d\t%d\t%d" % (c + 1, info.width, info.hidden))
            for r, info in sorted(sh.rowinfo_map.items()):
                out.append("row\t%d\t%d\t%d\t%d" % (r + 1, info.height, info.height_mismatch, info.hidden))
    except Exception as e:  # the test decides whether a refusal is acceptable
        out = ["error\t" + esc(type(e).__name__ + ": " + str(e))]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
