"""Pre-count exports written by other programs, for the end-to-end test of button 2.

  exports_by_other_writers.py xlwt OUT.xls      the back office's own kind of .xls (xlwt)
  exports_by_other_writers.py openpyxl OUT.xlsx  to be turned into .xls by LibreOffice
"""
import sys

HEADER = ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"]

# Codes as text with leading zeros, as a 13-digit number, with blanks around them, in two cases;
# a blank row in the middle.
XLWT_ROWS = [
    [1, "00123", "矿泉水", "550ml", "瓶", 3, 3, 0, 0],
    [2, 6901234567890, "可乐", "330ml", "罐", 10, 9, 0, 1],
    ["  ", "", " ", "", "", "", "", "", ""],
    [3, " abc ", "薯片", "1袋", "袋", 2, 2, 0, 0],
    [4, "ABC", "饼干", "1盒", "盒", 1, 1, 0, 0],
]

# The same codes again (one as text digits this time), a numeric code, and a row below the last
# line number that must not be read.
OPENPYXL_ROWS = [
    [1, "00123", "矿泉水X", "600ml", "箱", 5, 4, 0, 1],
    [2, "6901234567890", "可乐X", "330ml", "罐", 1, 1, 0, 0],
    [3, 456, "口香糖", "5片", "条", 7, 7, 0, 0],
    [None, None, None, None, None, None, None, None, None],
    [None, "999", "不读", "x", "x", 100, 100, 0, 0],
]


def write_xlwt(path):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("预盘单")
    bold = xlwt.easyxf("font: bold on; pattern: pattern solid, fore_colour gray25")
    for c, h in enumerate(HEADER):
        sheet.write(0, c, h, bold)
    for r, row in enumerate(XLWT_ROWS, start=1):
        for c, v in enumerate(row):
            sheet.write(r, c, v)
    book.save(path)


def write_openpyxl(path):
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "预盘单"
    sheet.append(HEADER)
    for row in OPENPYXL_ROWS:
        sheet.append(row)
    sheet.cell(row=2, column=2).number_format = "@"
    sheet.cell(row=3, column=2).number_format = "@"
    book.save(path)


if __name__ == "__main__":
    {"xlwt": write_xlwt, "openpyxl": write_openpyxl}[sys.argv[1]](sys.argv[2])
