"""openpyxl reading and writing the data of the .xlsx benchmark (one sheet); see
bench/codec_side.py."""
import os
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import codec_side  # noqa: E402


def build(lines):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "库存"
    for kind, what in lines:
        if kind == "row":
            ws.append(what)
    for row in ws.iter_rows(min_row=2, min_col=2, max_col=2):
        row[0].number_format = "@"
    return wb


def count_cells(path):
    wb = openpyxl.load_workbook(path)
    return sum(1 for row in wb.worksheets[0].iter_rows(values_only=True) for v in row if v is not None)


if __name__ == "__main__":
    codec_side.run(build, lambda wb, out: wb.save(out), count_cells)
