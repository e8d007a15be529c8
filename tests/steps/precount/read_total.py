"""Prints the first sheet of a workbook as xlrd reads it: one JSON line with its name and every row
as [type, value] pairs (xlrd's cell types: 0 empty, 1 text, 2 number)."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
rows = [[[cell.ctype, cell.value] for cell in sheet.row(r)] for r in range(sheet.nrows)]
print(json.dumps({"sheet": sheet.name, "rows": rows}, ensure_ascii=False))
