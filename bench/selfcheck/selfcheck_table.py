"""The self-check table made with xlrd and xlwt, the yardstick of the button 6 benchmark.

  selfcheck_table.py WORKSPACE OUTPUT.xls

Reads 系统导出/差异处理单.xls (rows 2 to the last item code), last stocktake's 上次差异处理单.xls
(code -> profit/loss quantity) and the electronic shelf table 处理结果/电子货架表.xlsx (code ->
shelf labels); sorts by profit/loss quantity (losses, gains, then the rest), drops the rows that
are zero now and last time, numbers them and writes the print table with xlwt: merged title,
header fill, light-blue bands, yellow losses, "0.00" amounts, widths, footers and page setup.
Prints the number of rows in the table.
"""
import os
import sys

import xlrd
import xlwt

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from xlwt_print_table import page_setup, save, text_of  # noqa: E402

HEADER = ["行号", "货架号", "类别名称", "货号", "品名", "盈亏金额(进价)", "盘点数量", "盈亏数量", "上次盈亏数量", "复查数量", "店铺提供原因"]
WIDTHS = [5, 10, 12.3, 14.5, 20, 11, 7, 7, 7, 10, 20]


def code_text(value):
    return text_of(value).strip(" ")


def number_of(value):
    if value == "":
        return 0.0
    if isinstance(value, float):
        return value
    try:
        return float(value.strip())
    except ValueError:
        return None


def sort_key(value):
    n = number_of(value)
    if n is None or n == 0:
        return (3, 0, 0)
    return (1 if n < 0 else 2, 1 if isinstance(value, str) else 0, value)


def last_row(column):
    last = len(column)
    while last > 1 and column[last - 1] == "":
        last -= 1
    return last


def code_map(sheet, code_col, value_col):
    codes = sheet.col_values(code_col)
    values = sheet.col_values(value_col)
    found = {}
    for r in range(1, last_row(codes)):
        code = code_text(codes[r])
        if code:
            found[code] = values[r] if r < len(values) else ""
    return found


def main(root, output):
    exports = os.path.join(root, "系统导出")
    current = xlrd.open_workbook(os.path.join(exports, "差异处理单.xls")).sheet_by_index(0)
    last = last_row(current.col_values(2))
    rows = [(current.row_values(r, 0, 9) + [""] * 9)[:9] for r in range(1, last)]
    previous_path = os.path.join(exports, "上次差异处理单.xls")
    previous = code_map(xlrd.open_workbook(previous_path).sheet_by_index(0), 2, 6) if os.path.exists(previous_path) else None
    table = []
    for row in rows:
        code = code_text(row[2])
        prev = "" if previous is None else previous.get(code, 0.0) if code else 0.0
        table.append(["", "", row[1], row[2], row[3], row[7], row[5], row[6], prev, "", ""])
    table.sort(key=lambda t: sort_key(t[7]))
    table = [t for t in table if not (number_of(t[7]) == 0 and number_of(t[8]) == 0)]
    shelf_path = os.path.join(root, "处理结果", "电子货架表.xlsx")
    if os.path.exists(shelf_path):
        shelves = code_map(xlrd.open_workbook(shelf_path).sheet_by_index(0), 2, 1)
        for t in table:
            code = code_text(t[3])
            t[1] = "货号为空" if not code else shelves.get(code, "未找到")
    for i, t in enumerate(table, start=1):
        t[0] = i

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("差异处理单")
    body = "font: name 宋体, height 240; align: horiz center, vert center, wrap on; borders: left thin, right thin, top thin, bottom thin"
    band = body + "; pattern: pattern solid, fore_colour light_turquoise"
    yellow = body + "; pattern: pattern solid, fore_colour yellow"
    styles = {
        "title": xlwt.easyxf("font: height 360, bold on; align: horiz center, vert center"),
        "header": xlwt.easyxf(body + "; font: bold on; pattern: pattern solid, fore_colour light_orange"),
    }
    for kind, base in (("plain", body), ("band", band), ("yellow", yellow)):
        styles[kind] = xlwt.easyxf(base)
        styles[kind + " amount"] = xlwt.easyxf(base, num_format_str="0.00")
    sheet.write_merge(0, 0, 0, 10, "星河机场店 2024-03-05 21:07 盘点结束店铺自查提供打印表", styles["title"])
    for c, h in enumerate(HEADER):
        sheet.write(1, c, h, styles["header"])
    for r, t in enumerate(table, start=2):
        odd = (r + 1) % 2 == 1
        kind = "band" if odd else "plain"
        for c, v in enumerate(t):
            style = kind
            if c == 7:
                n = number_of(v)
                if n is not None and n < 0:
                    style = "yellow"
            sheet.write(r, c, v, styles[style + " amount" if c == 5 else style])
    for c, w in enumerate(WIDTHS):
        sheet.col(c).width = int((w * 7 + 5) / 7 * 256)
    page_setup(sheet, "2024-03-05")
    save(book, output)
    print(len(table))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
