"""Writes two per-shelf count exports the way other programs write .xls files.

usage: shelf_exports.py xlwt|libreoffice OUTDIR

xlwt writes BIFF8 itself; for libreoffice the rows go into an .xlsx (openpyxl) that LibreOffice
Calc converts to "MS Excel 97". Codes with leading zeros are text cells, one 13-digit bar code is
a number in one export and text in the other.
"""
import os
import subprocess
import sys
import tempfile

HEADER = ["行号", "货架", "货号", "品名", "规格", "单位", "库存数量", "盘点数量", "零售价", "备注"]
EXPORTS = {
    "存货盘点单（A01）.xls": [
        [1, "", "00123", "雪碧", "330ml", "罐", 24, 23, 3.5, ""],
        [2, "", 6901234567890, "矿泉水", "550ml", "瓶", 12, 12, 2, ""],
        [3, "", "ABC-1", "口香糖", "5片", "条", 40, 38, 1.5, "货架底层"],
    ],
    "存货盘点单（B03）.xls": [
        [1, "", "00123", "雪碧", "330ml", "罐", 24, 1, 3.5, ""],
        [2, "", "6901234567890", "矿泉水", "550ml", "瓶", 12, 0, 2, ""],
        [3, "", "xyz", "纸巾", "10包", "提", 6, 6, 9.9, ""],
    ],
}


def write_xlwt(outdir):
    import xlwt
    for name, rows in EXPORTS.items():
        book = xlwt.Workbook(encoding="utf-8")
        sheet = book.add_sheet("存货盘点单")
        for r, row in enumerate([HEADER] + rows):
            for c, value in enumerate(row):
                if value != "":
                    sheet.write(r, c, value)
        book.save(os.path.join(outdir, name))


def write_libreoffice(outdir):
    import openpyxl
    with tempfile.TemporaryDirectory(prefix="shelf-lo-") as work:
        sources = []
        for name, rows in EXPORTS.items():
            book = openpyxl.Workbook()
            sheet = book.active
            for row in [HEADER] + rows:
                sheet.append([None if v == "" else v for v in row])
            path = os.path.join(work, name[:-4] + ".xlsx")
            book.save(path)
            sources.append(path)
        profile = os.path.join(work, "profile")
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                        "xls:MS Excel 97", "--outdir", outdir] + sources,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)
    for name in EXPORTS:
        if not os.path.exists(os.path.join(outdir, name)):
            sys.exit("LibreOffice wrote no " + name)


if __name__ == "__main__":
    {"xlwt": write_xlwt, "libreoffice": write_libreoffice}[sys.argv[1]](sys.argv[2])
