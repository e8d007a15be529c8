"""Describes what other readers see of button 6, one fact a line.

usage: inspect_self_check.py table 4、盘点结束店铺自查提供打印表.xls   (xlrd with formatting_info, and
                                                                 the sheet's page-setup records)
       inspect_self_check.py events stocktake-cli-output.jsonl
       inspect_self_check.py store DIR    (writes a small store's exports with xlwt and openpyxl)

Run with /usr/bin/python3 (Debian's python3-xlrd, python3-xlwt, python3-openpyxl).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from events import event_lines  # noqa: E402
from inspect_xls import fill_of, page_setup, workbook_stream  # noqa: E402


def shown(value):
    if isinstance(value, float) and value.is_integer():
        return "n:%d" % value
    if isinstance(value, float):
        return "n:%s" % value
    return "s:" + value if value != "" else ""


def table(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    print("title", sheet.cell_value(0, 0))
    print("merges", " ".join("%d:%d:%d:%d" % m for m in sheet.merged_cells))
    title_font = book.font_list[book.xf_list[sheet.cell_xf_index(0, 0)].font_index]
    print("title font %s %g bold %d" % (title_font.name, title_font.height / 20, title_font.bold))
    for r in range(1, sheet.nrows):
        print("row %d" % (r + 1), "|".join(shown(sheet.cell_value(r, c)) for c in range(sheet.ncols)))
    for r in range(1, sheet.nrows):
        print("fill %d" % (r + 1), " ".join(fill_of(book, sheet, r, c) for c in range(11)))
    f = [book.format_map[book.xf_list[sheet.cell_xf_index(r, 5)].format_key].format_str for r in range(2, sheet.nrows)]
    print("F formats", " ".join(f))
    body_font = book.font_list[book.xf_list[sheet.cell_xf_index(2, 0)].font_index]
    print("body font %s %g" % (body_font.name, body_font.height / 20))
    # COLINFO keeps a width in 1/256 of a character with Excel's 5 pixels of padding (7 a character).
    print("widths", " ".join("%.1f" % ((sheet.colinfo_map[c].width / 256 * 7 - 5) / 7) if c in sheet.colinfo_map else "-"
                             for c in range(11)))
    for name in book.name_obj_list:
        if name.builtin:
            area = name.area2d()[1:]
            # Print_Titles are whole rows: only its rows are ours to check (xlrd clips its columns).
            print("name", name.name, repr(area if name.name == "Print_Area" else area[:2]))
    for fact in page_setup(workbook_stream(path)):
        print(fact)


def events(path):
    for line in event_lines(path):
        print(line)


def store(folder):
    """The exports of a small store: the difference processing sheets written by xlwt, the
    electronic shelf table by openpyxl."""
    import openpyxl
    import xlwt
    header = ["行号", "类别名称", "货号", "品名", "系统库存", "盘点数量", "盈亏数量", "盈亏金额(进价)", "差异原因"]

    def sheet_file(name, rows):
        wb = xlwt.Workbook(encoding="utf-8")
        ws = wb.add_sheet("差异处理单")
        for c, h in enumerate(header):
            ws.write(0, c, h)
        for r, row in enumerate(rows, start=1):
            for c, v in enumerate(row):
                if v is not None:
                    ws.write(r, c, v)
        wb.save(folder + "/" + name)

    sheet_file("上次差异处理单.xls", [[1, "饮料", "00123", "雪碧", 10, 12, 2, 3.0, None],
                                 [2, "饮料", 6901234567890, "矿泉水", 5, 4, -1, -2.0, None]])
    sheet_file("差异处理单.xls", [[1, "饮料", "00123", "雪碧", 10, 7, -3, -4.5, "破损"],
                               [2, "饮料", "6901234567890 ", "矿泉水", 5, 10, 5, 12.5, None],
                               [3, "零食", "1001", "薯片", 8, 8, 0, 0.0, None],
                               [4, "零食", "ABC-1", "口香糖", 3, 3, 0, 0.0, None],
                               ["合计", None, None, None, None, None, 2, 8.0, None]])
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["星河机场店 2024-03-05 10:00 生成电子货架表"])
    ws.append(["序号", "货架位置", "货号", "品名"])
    ws.append([1, "A01货架/B03货架", "00123", "雪碧"])
    ws.append([2, "A01货架", "6901234567890", "矿泉水"])
    wb.save(folder + "/电子货架表.xlsx")


if __name__ == "__main__":
    {"table": table, "events": events, "store": store}[sys.argv[1]](sys.argv[2])
