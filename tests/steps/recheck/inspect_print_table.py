"""Describes what other readers see of a print table, one fact a line.

usage: inspect_print_table.py layout TABLE.xls    (xlrd with formatting_info, and the page-setup
                                                  records and built-in names read from the stream)
       inspect_print_table.py values TABLE.xls    (xlrd: each row's cells joined by |)
       inspect_print_table.py pages FILE.pdf      (pdftotext: each page's first lines and footer)
       inspect_print_table.py events stocktake-cli-output.jsonl
       inspect_print_table.py store DIR           (a small store's exports, written by xlwt)

Run with /usr/bin/python3 (Debian's python3-xlrd and python3-xlwt).
"""
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from events import event_lines  # noqa: E402
from inspect_xls import fill_of, page_setup, records, workbook_stream  # noqa: E402

H_ALIGN = {0: "general", 1: "left", 2: "center", 3: "right"}
V_ALIGN = {0: "top", 1: "center", 2: "bottom"}


def column_name(c):
    name = ""
    c += 1
    while c:
        c, rem = divmod(c - 1, 26)
        name = chr(65 + rem) + name
    return name


def cell_format(book, sheet, r, c):
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    font = book.font_list[xf.font_index]
    fill = fill_of(book, sheet, r, c)
    b = xf.border
    borders = "".join(str(x) for x in (b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style))
    parts = ["fill=" + fill, "font=%s,%g%s" % (font.name, font.height / 20.0, ",bold" if font.bold else ""),
             "align=%s,%s" % (H_ALIGN.get(xf.alignment.hor_align, "?"), V_ALIGN.get(xf.alignment.vert_align, "?"))]
    if xf.alignment.text_wrapped:
        parts.append("wrap")
    parts.append("borders=" + borders)
    parts.append("fmt=" + book.format_map[xf.format_key].format_str)
    return " ".join(parts)


def built_in_names(stream):
    """Print_Area and Print_Titles [MS-XLS 2.4.150] with their ptgArea3d ranges."""
    facts = []
    for kind, data in records(stream, 0):
        if kind != 0x0018:
            continue
        flags, _, cch, cce, _, itab = struct.unpack_from("<HBBHHH", data, 0)
        if not flags & 0x20:
            continue
        code = data[15]  # the one-byte name of a built-in name (fHighByte clear)
        rgce = data[15 + cch:15 + cch + cce]
        if not rgce or rgce[0] not in (0x3B, 0x5B, 0x7B):
            facts.append("name %d sheet %d formula %s" % (code, itab, rgce.hex()))
            continue
        _, rw1, rw2, col1, col2 = struct.unpack_from("<HHHHH", rgce, 1)
        col1 &= 0x3FFF
        col2 &= 0x3FFF
        label = {6: "Print_Area", 7: "Print_Titles"}.get(code, str(code))
        if col1 == 0 and col2 == 0xFF:
            where = "$%d:$%d" % (rw1 + 1, rw2 + 1)
        else:
            where = "$%s$%d:$%s$%d" % (column_name(col1), rw1 + 1, column_name(col2), rw2 + 1)
        facts.append("name %s sheet %d %s" % (label, itab, where))
    return facts


def layout(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    out = ["merge %s%d:%s%d" % (column_name(c1), r1 + 1, column_name(c2 - 1), r2) for r1, r2, c1, c2 in sheet.merged_cells]
    out.append("title " + str(sheet.cell_value(0, 0)))
    # Runs of cells of one format, row by row.
    for r in range(sheet.nrows):
        start, current = 0, None
        for c in range(sheet.ncols + 1):
            f = cell_format(book, sheet, r, c) if c < sheet.ncols else None
            if f != current:
                if current is not None:
                    out.append("row %d %s:%s %s" % (r + 1, column_name(start), column_name(c - 1), current))
                start, current = c, f
        info = sheet.rowinfo_map.get(r)
        height = "%.2f" % (info.height / 20.0) if info else "default"
        custom = " custom" if info and info.has_default_height == 0 and info.height_mismatch else ""
        out.append("row %d height %s%s" % (r + 1, height, custom))
    widths = []
    for c in range(sheet.ncols):
        info = sheet.colinfo_map.get(c)
        widths.append("%g" % round(info.width / 256.0, 2) if info else "default")
    out.append("widths " + " ".join(widths))
    stream = workbook_stream(path)
    return out + page_setup(stream) + built_in_names(stream)


def shown(value):
    if isinstance(value, float):
        return "%d" % value if value.is_integer() else "%s" % value
    return value


def values(path):
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    return ["|".join(shown(sheet.cell_value(r, c)) for c in range(sheet.ncols)) for r in range(sheet.nrows)]


def pages(path):
    text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True).stdout.decode("utf-8")
    out = []
    for i, page in enumerate(text.split("\f")):
        lines = [" ".join(l.split()) for l in page.splitlines() if l.strip()]
        if not lines:
            continue
        out.append("page %d first %s" % (i + 1, lines[0]))
        out.append("page %d second %s" % (i + 1, lines[1] if len(lines) > 1 else ""))
        out.append("page %d last %s" % (i + 1, lines[-1]))
    return out


def store(folder):
    """A small store's exports: two pre-count sheets, two shelf exports and the two stocktake
    reports, as the back office writes them (xlwt, BIFF8)."""
    import xlwt

    def save(name, header, rows, text_columns=()):
        book = xlwt.Workbook(encoding="utf-8")
        sheet = book.add_sheet("Sheet1")
        text = xlwt.easyxf(num_format_str="@")
        for c, h in enumerate(header):
            sheet.write(0, c, h)
        for r, row in enumerate(rows, 1):
            for c, v in enumerate(row):
                if v is None:
                    continue
                sheet.write(r, c, v, text if c in text_columns else xlwt.Style.default_style)
        book.save(os.path.join(folder, name))

    precount = ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "差异数量", "备注"]
    save("预盘单1.xls", precount, [[1, "1001", "可乐", "330ml", "罐", 5, 0, 0, ""],
                                 [2, "2002", "雪碧", "330ml", "罐", 3, 0, 0, ""]], (1,))
    save("预盘单2.xls", precount, [[1, "1001", "可乐", "330ml", "罐", 2, 0, 0, ""],
                                 [2, "ABC7", "薯片", "70g", "袋", 4, 0, 0, ""]], (1,))
    shelf = ["行号", "货架", "货号", "品名", "规格", "单位", "库存数量", "盘点数量", "零售价", "备注"]
    save("存货盘点单（A01）.xls", shelf, [[1, "", "1001", "可乐", "330ml", "罐", 12, 11, 2.5, None],
                                      [2, "", "2002", "雪碧", "330ml", "罐", 6, 6, 2.5, None]], (2,))
    save("存货盘点单（B03）.xls", shelf, [[1, "", "ABC7", "薯片", "70g", "袋", 8, 7, 6.0, None],
                                      [2, "", "1001", "可乐", "330ml", "罐", 12, 11, 2.5, None]], (2,))
    count = ["序号", "仓库", "类别", "条码", "货号", "品名", "规格", "账面数量", "实盘数量", "盈亏数量", "盈亏金额", "单价"]
    save("盘点报表-盘点差异.xls", count, [
        [1, "总仓", "饮料", "690001", "2002", "雪碧", "330ml", 6, 5, -1, -2.5, 2.5],
        [2, "总仓", "零食", "690002", "abc7", "薯片", "70g", 8, 10, 2, 12, 6],
        [3, "总仓", "饮料", "690003", "1001", "可乐", "330ml", 12, 11, -1, -2.5, 2.5],
        [4, "总仓", "日用", "690004", "9999", "纸巾", "10包", 3, 3, 0, 0, 9.9],
        [None, None, None, None, None, None, None, None, 31, 0],
        [None, None, None, None, None, None, None, None, "制表人：王五", None]], (4,))
    recount = ["序号", "类别", "货号", "品名", "规格", "账面数量", "初盘数量", "复盘数量", "差异数量"]
    save("盘点报表-复盘差异.xls", recount, [[1, "饮料", "1001", "可乐", "330ml", 12, 11, 12, 0],
                                       [2, "零食", "ABC7", "薯片", "70g", 8, 10, 9, 1],
                                       [3, "日用", "8888", "抹布", "1块", 4, 2, 3, -1]], (2,))


if __name__ == "__main__":
    what, arg = sys.argv[1], sys.argv[2]
    if what == "store":
        store(arg)
    else:
        for fact in {"layout": layout, "values": values, "pages": pages, "events": event_lines}[what](arg):
            print(fact)
