"""The pre-count merge done with xlrd and xlwt, the yardstick of the button 2 benchmark.

  precount_merge.py FOLDER OUTPUT.xls

Lists FOLDER's .xls files (names compared without case, the total's own name left out), reads
columns A to I of each first sheet from row 2 to the last row of column A, skips blank rows,
sums the four quantities per trimmed item code in first-occurrence order and writes the total
with xlwt: sheet 汇总结果, headers, running numbers, codes as text. Prints the number of codes.
"""
import os
import sys

import xlrd
import xlwt

HEADER = ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"]
TOTAL = "预盘单仓库总和.xls"


def text_of(value):
    if isinstance(value, float):
        return str(int(value)) if value == int(value) else repr(value)
    return str(value)


def number_of(value):
    if value == "":
        return 0.0
    try:
        return float(value)
    except (TypeError, ValueError):
        return 0.0


def main(folder, output):
    names = sorted((n for n in os.listdir(folder) if n.lower().endswith(".xls") and n != TOTAL), key=str.lower)
    items = {}
    for name in names:
        sheet = xlrd.open_workbook(os.path.join(folder, name)).sheet_by_index(0)
        column_a = sheet.col_values(0)
        last = len(column_a)
        while last > 1 and column_a[last - 1] == "":
            last -= 1
        for r in range(1, last):
            row = (sheet.row_values(r, 0, 9) + [""] * 9)[:9]
            if all(text_of(v).strip(" ") == "" for v in row):
                continue
            code = text_of(row[1]).strip(" ")
            if not code:
                continue
            entry = items.get(code)
            if entry is None:
                items[code] = row
            else:
                for c in range(5, 9):
                    entry[c] = number_of(entry[c]) + number_of(row[c])

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("汇总结果")
    as_text = xlwt.easyxf(num_format_str="@")
    for c, h in enumerate(HEADER):
        sheet.write(0, c, h)
    for r, (code, entry) in enumerate(items.items(), start=1):
        sheet.write(r, 0, r)
        sheet.write(r, 1, code, as_text)
        for c in range(2, 9):
            sheet.write(r, c, entry[c])
    book.save(output)
    print(len(items))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
