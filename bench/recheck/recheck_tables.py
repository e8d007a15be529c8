"""Buttons 4 and 5 done with xlrd and xlwt (openpyxl for the .xlsx shelf table), the yardstick of
the re-check benchmark.

  recheck_tables.py 4|5 ROOT

ROOT is the workspace folder. Reads the stocktake report, looks every item code up in the
electronic shelf table (trimmed, then without inner blanks; letters without regard to case; first
row wins) and in the pre-count total, reshapes the columns, for button 4 drops the two closing
rows, sorts by shelf number (empty last) and numbers the rows, then writes the print table with
xlwt: merged title, header fill, bands, negative highlight, borders, widths, number formats,
fitted row heights and the page setup; button 4 also writes the item codes in GBK. Prints the
number of item rows.
"""
import math
import os
import sys
import time

import openpyxl
import xlrd
import xlwt

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from xlwt_print_table import page_setup, save, text_of  # noqa: E402

LIGHT_BLUE, YELLOW, ORANGE, GREY = 0x21, 0x22, 0x23, 0x24


def read_rows(path, sheet_name=None):
    book = xlrd.open_workbook(path)
    sheet = None
    if sheet_name:
        try:
            sheet = book.sheet_by_name(sheet_name)
        except xlrd.XLRDError:
            sheet = None
    sheet = sheet or book.sheet_by_index(0)
    return [sheet.row_values(r) for r in range(sheet.nrows)]


def last_row(rows, col):
    for r in range(len(rows), 0, -1):
        row = rows[r - 1]
        if col < len(row) and row[col] not in ("", None):
            return r
    return 1


def shelf_index(root):
    book = openpyxl.load_workbook(os.path.join(root, "处理结果", "电子货架表.xlsx"), read_only=True)
    sheet = book["合并后"] if "合并后" in book.sheetnames else book.worksheets[0]
    index = {}
    for row in sheet.iter_rows(min_row=3, max_col=3, values_only=True):
        if len(row) >= 3 and isinstance(row[2], str):
            index.setdefault(row[2].lower(), row[1])
    book.close()
    return index


def total_index(root):
    rows = read_rows(os.path.join(root, "处理结果", "预盘单仓库总和", "预盘单仓库总和.xls"), "Sheet1")
    index = {}
    for row in rows[1:max(2, last_row(rows, 1))]:
        if len(row) > 5 and isinstance(row[1], str):
            index.setdefault(row[1].lower(), row[5])
    return index


def fill_lookups(rows, last, shelves, totals, warehouse_col, any_value):
    for r in range(1, last):
        row = rows[r]
        code = text_of(row[3]).strip(" ")
        if not code:
            row[1] = ""
            continue
        shelf = shelves.get(code.lower())
        if shelf is None:
            shelf = shelves.get(code.replace(" ", "").lower(), "未找到")
        row[1] = shelf
        found = totals.get(code.lower())
        if found is not None and (any_value or text_of(found) != ""):
            row[warehouse_col] = found


def data_last_row(rows):
    """The last row with anything in columns H to Q."""
    for r in range(len(rows), 0, -1):
        if any(v not in ("", None) for v in rows[r - 1][7:17]):
            return r
    return 1


def style(book_styles, key):
    st = book_styles.get(key)
    if st is None:
        fill, bold, size, borders, fmt = key
        st = xlwt.XFStyle()
        st.font = xlwt.Font()
        st.font.name = "宋体"
        st.font.height = int(size * 20)
        st.font.bold = bold
        st.alignment = xlwt.Alignment()
        st.alignment.horz = xlwt.Alignment.HORZ_CENTER
        st.alignment.vert = xlwt.Alignment.VERT_CENTER
        st.alignment.wrap = 1 if size == 12 else 0
        if fill is not None:
            st.pattern = xlwt.Pattern()
            st.pattern.pattern = xlwt.Pattern.SOLID_PATTERN
            st.pattern.pattern_fore_colour = fill
        if borders:
            st.borders = xlwt.Borders()
            st.borders.left = st.borders.right = st.borders.top = st.borders.bottom = xlwt.Borders.THIN
        st.num_format_str = fmt
        book_styles[key] = st
    return st


def units(text):
    return sum(2 if ord(ch) > 0x2E7F else 1 for ch in text)


def write_table(rows, last, last_col, widths, highlight_col, title, path, title_borders, print_area):
    book = xlwt.Workbook(encoding="utf-8")
    for index, rgb in ((LIGHT_BLUE, (173, 216, 230)), (YELLOW, (255, 255, 0)), (ORANGE, (255, 165, 0)),
                       (GREY, (204, 204, 204))):
        xlwt.add_palette_colour("c%d" % index, index)
        book.set_colour_RGB(index, *rgb)
    sheet = book.add_sheet("Sheet1")
    styles = {}
    sheet.write_merge(0, 0, 0, last_col - 1, title, style(styles, (GREY, True, 16, title_borders, "General")))
    sheet.row(0).height_mismatch = True
    sheet.row(0).height = 600
    for r in range(0, last):
        row = rows[r]
        excel_row = r + 1  # under the title row
        lines = 1
        for c in range(last_col):
            value = row[c] if c < len(row) else ""
            if r == 0:
                fill, bold = ORANGE, True
            else:
                fill = LIGHT_BLUE if (excel_row + 1) % 2 == 1 else None
                bold = False
                if c == highlight_col:
                    try:
                        number = float(value) if value != "" else 0.0
                        fill = YELLOW if number < 0 else None
                    except (TypeError, ValueError):
                        pass
            fmt = "General"
            st = style(styles, (fill, bold, 12, True, fmt))
            if value in ("", None):
                sheet.write(excel_row, c, None, st)
            else:
                sheet.write(excel_row, c, value, st)
                lines = max(lines, math.ceil(units(text_of(value)) * 12 / 11 / widths[c]))
        sheet.row(excel_row).height_mismatch = True
        sheet.row(excel_row).height = int(lines * 14.73 * 20)
    for c, w in enumerate(widths):
        sheet.col(c).width = int((w + 5 / 7) * 256)
    page_setup(sheet, time.strftime("%Y-%m-%d"))
    save(book, path)


def button4(root):
    shelves, totals = shelf_index(root), total_index(root)
    rows = read_rows(os.path.join(root, "系统导出", "盘点报表-盘点差异.xls"))
    rows[0][1] = "货架号"
    rows = [[row[i] if i < len(row) else "" for i in (0, 1, 2, 4, 5, 6, 7, 8, 9)] + ["", "", ""] for row in rows]
    last = last_row(rows, 0)
    rows[0][9:12] = ["预盘仓库", "复盘卖场数量", "备注"]
    fill_lookups(rows, last, shelves, totals, 9, False)
    n = data_last_row(rows)
    if n > 2:
        del rows[n - 1]
    n = data_last_row(rows)
    if n > 1:
        del rows[n - 1]
    n = data_last_row(rows)
    items = rows[1:n]
    items.sort(key=lambda row: (row[1] in ("", None), text_of(row[1]).lower()))
    rows[1:n] = items
    for r in range(1, n):
        rows[r][0] = float(r)
    results = os.path.join(root, "处理结果")
    write_table(rows, n, 12, [5, 10, 12.3, 15, 22, 5, 8, 8, 8, 8, 12, 22], 8,
                "星河机场店 %s 生成盘点表（初盘）复查表" % time.strftime("%Y-%m-%d %H:%M"),
                os.path.join(results, "1、店铺初盘-复查打印表.xls"), False, None)
    codes = [text_of(rows[r][3]) for r in range(1, n) if text_of(rows[r][3])]
    codes_path = os.path.join(results, "2、复盘单导入做单货号.txt")
    if os.path.exists(codes_path):
        os.remove(codes_path)
    if codes:
        with open(codes_path, "wb") as f:
            f.write("".join(c + "\r\n" for c in codes).encode("gbk"))
    return n - 1


def button5(root):
    shelves, totals = shelf_index(root), total_index(root)
    rows = read_rows(os.path.join(root, "系统导出", "盘点报表-复盘差异.xls"))
    rows = [[row[0], ""] + list(row[1:9]) + ["", "", ""] for row in rows]
    rows[0][1], rows[0][10:13] = "货架号", ["预盘仓库", "复盘卖场数量", "备注"]
    last = last_row(rows, 0)
    fill_lookups(rows, last, shelves, totals, 10, True)
    write_table(rows, last, 13, [5, 10, 12.3, 12.3, 20, 5, 8, 8, 8, 12, 8, 12, 22], 9,
                "星河机场店 %s 复盘后与（初盘）数量有差异-打印复查表" % time.strftime("%Y-%m-%d %H:%M"),
                os.path.join(root, "处理结果", "3、店铺复盘后与初盘有差异-异常打印表.xls"), True, last)
    return last - 1


if __name__ == "__main__":
    print({"4": button4, "5": button5}[sys.argv[1]](sys.argv[2]))
