"""Button 3's work done with xlrd, xlwt and openpyxl, for the side-by-side timing of the bench.

usage: shelftable_join.py EXPORT_FOLDER WORK_FOLDER STORE

Does what the step does: every export re-saved as its labelled shelf file, the shelf files joined
into one .xls, that read back and grouped by item code, the shelf table written as .xlsx with its
title, merge, fonts, fill, borders, text codes and widths. Values only where the step also keeps
formats (xlwt cannot copy them), so the comparison flatters this script. Prints the number of
distinct item codes.
"""
import os
import sys
import time

import openpyxl
import xlrd
import xlwt
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side


def shelf_name(file_name):
    if "存货盘点单" in file_name:
        name = file_name.replace("存货盘点单", "").replace(".xls", "").replace("（", "").replace("）", "").strip(" ")
    else:
        name = file_name.replace(".xls", "")
    return name or "未知货架"


def text_of(value):
    if isinstance(value, float) and value.is_integer():
        return "%d" % value
    return "" if value is None else str(value)


def last_row_in(sheet, col):
    for r in range(sheet.nrows - 1, 0, -1):
        if col < sheet.row_len(r) and sheet.cell_type(r, col) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            return r + 1
    return 1


def write_rows(path, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value != "":
                sheet.write(r, c, value)
    book.save(path)


def run(export_folder, work, store):
    temp = os.path.join(work, "临时文件")
    os.makedirs(temp, exist_ok=True)
    names = sorted((n for n in os.listdir(export_folder) if n.lower().endswith(".xls")), key=str.upper)
    for name in names:
        label = shelf_name(name) + "货架"
        sheet = xlrd.open_workbook(os.path.join(export_folder, name)).sheet_by_index(0)
        rows = [sheet.row_values(r) for r in range(sheet.nrows)]
        for r in range(1, last_row_in(sheet, 0)):
            rows[r][1] = label
        write_rows(os.path.join(temp, "存货盘点单" + shelf_name(name) + "货架.xls"), rows)

    combined_rows = []
    for name in sorted(os.listdir(temp), key=str.upper):
        sheet = xlrd.open_workbook(os.path.join(temp, name)).sheet_by_index(0)
        if not combined_rows:
            combined_rows.append(sheet.row_values(0))
        for r in range(1, last_row_in(sheet, 0)):
            combined_rows.append((sheet.row_values(r) + [""] * 10)[:10])
    combined_path = os.path.join(work, "存货盘点单总和.xls")
    write_rows(combined_path, combined_rows)

    sheet = xlrd.open_workbook(combined_path).sheet_by_index(0)
    items = {}
    for r in range(1, last_row_in(sheet, 2)):
        row = (sheet.row_values(r) + [""] * 10)[:10]
        code = text_of(row[2]).strip(" ")
        if not code:
            continue
        shelf = text_of(row[1]).strip(" ")
        if code not in items:
            items[code] = row
        else:
            loc = text_of(items[code][1])
            if shelf and shelf.lower() not in loc.lower():
                items[code][1] = loc + "/" + shelf if loc else shelf

    book = openpyxl.Workbook()
    ws = book.active
    ws.merge_cells("A1:J1")
    ws["A1"] = store + " " + time.strftime("%Y-%m-%d %H:%M") + " 生成电子货架表"
    ws["A1"].alignment = Alignment(horizontal="center")
    ws["A1"].font = Font(bold=True, size=14)
    ws.append(["序号", "货架位置", "货号", "品名", "规格", "单位", "系统库存", "初盘数量", "零售价", "备注"])
    for n, (code, row) in enumerate(items.items(), start=1):
        ws.append([n, row[1], code] + [None if v == "" else v for v in row[3:]])
        ws.cell(n + 2, 3).number_format = "@"
    widths = [0] * 10
    for row in ws.iter_rows(min_row=2):
        for c, cell in enumerate(row):
            if cell.value is not None:
                widths[c] = max(widths[c], len(str(cell.value)) * 2)
    for c, w in enumerate(widths):
        ws.column_dimensions[chr(ord("A") + c)].width = w + 1
    grey = PatternFill("solid", fgColor="C8C8C8")
    thin = Side(style="thin")
    for cell in ws[2]:
        cell.font = Font(bold=True)
        cell.fill = grey
    for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=10):
        for cell in row:
            cell.border = Border(left=thin, right=thin, top=thin, bottom=thin)
    book.save(os.path.join(work, "电子货架表.xlsx"))
    return len(items)


if __name__ == "__main__":
    print(run(sys.argv[1], sys.argv[2], sys.argv[3]))
