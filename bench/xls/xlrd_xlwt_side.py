"""xlwt writing and xlrd reading the data of the .xls benchmark (.xls holds 65,536 rows a sheet);
see bench/codec_side.py."""
import os
import sys

import xlrd
import xlwt

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import codec_side  # noqa: E402


def build(lines):
    wb = xlwt.Workbook(encoding="utf-8")
    text = xlwt.easyxf(num_format_str="@")
    ws, r = None, 0
    for kind, what in lines:
        if kind == "sheet":
            ws, r = wb.add_sheet(what), 0
            continue
        for c, v in enumerate(what):
            if v == "":
                continue
            ws.write(r, c, v, text) if c == 1 and isinstance(v, str) else ws.write(r, c, v)
        r += 1
    return wb


def count_cells(path):
    book = xlrd.open_workbook(path)
    return sum(1 for sh in book.sheets() for r in range(sh.nrows) for v in sh.row_values(r) if v != "")


if __name__ == "__main__":
    codec_side.run(build, lambda wb, out: wb.save(out), count_cells)
