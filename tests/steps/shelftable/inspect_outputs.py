"""Describes what other readers see in button 3's outputs, one fact a line.

usage: inspect_outputs.py table 电子货架表.xlsx     (openpyxl)
       inspect_outputs.py combined 存货盘点单总和.xls (xlrd)
       inspect_outputs.py events stocktake-cli-output.jsonl
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from events import event_lines  # noqa: E402


def shown(value):
    if isinstance(value, float) and value.is_integer():
        return "n:%d" % value
    if isinstance(value, (int, float)):
        return "n:%s" % value
    return "" if value is None else "s:" + value


def outer_sides(sheet, cell):
    """The sides a reader draws: inside a merged range only those on its edge (openpyxl, like
    Excel, keeps no inner lines there)."""
    for m in sheet.merged_cells.ranges:
        if cell.coordinate in m:
            return [side for side, on_edge in (("left", cell.column == m.min_col), ("right", cell.column == m.max_col),
                                               ("top", cell.row == m.min_row), ("bottom", cell.row == m.max_row))
                    if on_edge]
    return ["left", "right", "top", "bottom"]


def table(path):
    import openpyxl
    sheet = openpyxl.load_workbook(path).worksheets[0]
    print("merges", " ".join(sorted(str(m) for m in sheet.merged_cells.ranges)))
    a1 = sheet["A1"]
    print("title", a1.value, "bold" if a1.font.b else "plain", a1.font.sz, a1.alignment.horizontal)
    header = [sheet.cell(2, c) for c in range(1, 11)]
    print("header", "|".join(c.value for c in header))
    print("header bold", all(c.font.b for c in header))
    print("header fill", " ".join(sorted({(c.fill.fgColor.rgb or "")[-6:] for c in header})))
    for r in range(3, sheet.max_row + 1):
        cells = [sheet.cell(r, c) for c in range(1, 11)]
        code = cells[2]
        print("row", "|".join(shown(c.value) for c in cells[:2]), code.data_type + ":" + str(code.value),
              code.number_format, "|".join(shown(c.value) for c in cells[3:]))
    missing = [c.coordinate for row in sheet.iter_rows(1, sheet.max_row, 1, 10) for c in row
               if any(getattr(c.border, s).style != "thin" for s in outer_sides(sheet, c))]
    print("borders", "thin on A1:J%d" % sheet.max_row if not missing else "missing " + " ".join(missing))
    fitted = set()
    for dim in list(sheet.column_dimensions.values()):
        if dim.customWidth and dim.width:
            fitted.update(range(dim.min, dim.max + 1))
    print("widths", "set on A:J" if fitted >= set(range(1, 11)) else "unset on " + str(sorted(set(range(1, 11)) - fitted)))


def combined(path):
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    for r in range(sheet.nrows):
        print("row", r + 1, "|".join(shown(sheet.cell_value(r, c)) if sheet.cell_type(r, c) else ""
                                      for c in range(min(sheet.ncols, 4))))


def events(path):
    for line in event_lines(path):
        print(line)


if __name__ == "__main__":
    {"table": table, "combined": combined, "events": events}[sys.argv[1]](sys.argv[2])
