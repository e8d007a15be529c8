#!/usr/bin/env python3
"""Generates the .xls files other programs write, into tests/outside/xls/fixtures/, with what
xlrd reads from each (NAME.xlrd.tsv, by xlrd_dump.py) beside them. Commit what it generates.

    /usr/bin/python3 tests/outside/xls/tools/make_fixtures.py

Needs python3-xlwt, LibreOffice (soffice) and Gnumeric (ssconvert).
"""
import os
import shutil
import subprocess
import sys
import tempfile

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(os.path.dirname(HERE), "fixtures")


def xlwt_workbook(path):
    """What a back office's xlwt-based export looks like: Chinese text, codes as text, numbers,
    fills from the palette, a merged title, widths, heights, and strings long enough for CONTINUE."""
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("预盘单")
    title = xlwt.easyxf("font: bold on, height 320; align: horiz center, vert center; "
                        "pattern: pattern solid, fore_colour light_blue; borders: left thin, right thin, top thin, bottom thin")
    text = xlwt.easyxf(num_format_str="@")
    money = xlwt.easyxf(num_format_str="#,##0.00")
    red = xlwt.easyxf("font: colour red, italic on, name Arial")
    ws.write_merge(0, 0, 0, 4, "星河机场店 盘点表", title)
    ws.row(0).height_mismatch = True
    ws.row(0).height = 600
    for c, h in enumerate(["货架号", "商品编码", "商品名称", "数量", "金额"]):
        ws.write(1, c, h)
    rows = [("A-01", "6901234567890", "矿泉水 550ml", 24, 36.0),
            ("A-02", "0012345678905", "方便面（红烧牛肉）", -3, -10.5),
            ("B-10", "6920202888883", "纸巾 ü é", 0.5, 1234567.891)]
    for r, (shelf, code, name, qty, amount) in enumerate(rows, start=2):
        ws.write(r, 0, shelf)
        ws.write(r, 1, code, text)
        ws.write(r, 2, name)
        ws.write(r, 3, qty)
        ws.write(r, 4, amount, money)
    ws.write(6, 0, True)
    ws.write(6, 2, "x" * 9000)
    ws.write(7, 2, "长" * 5000)
    ws.write(8, 1, "注意", red)
    ws.col(0).width = 12 * 256
    ws.col(2).width = 30 * 256
    ws.col(5).hidden = True
    second = wb.add_sheet("Sheet2")
    for r in range(300):
        second.write(r, 0, r * 1.5)
        second.write(r, 1, "第%d行" % r)
    wb.save(path)


def soffice(src, filter_name, out_dir, profile):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                    "--convert-to", "xls:" + filter_name, "--outdir", out_dir, src],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def dump(path):
    out = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "xlrd_dump.py"), "--formatting", path],
                         check=True, capture_output=True).stdout
    with open(path[:-4] + ".xlrd.tsv", "wb") as f:
        f.write(out)


def main():
    os.makedirs(FIXTURES, exist_ok=True)
    work = tempfile.mkdtemp(prefix="xls-fixtures-")
    try:
        made = []
        xlwt_path = os.path.join(FIXTURES, "xlwt_export.xls")
        xlwt_workbook(xlwt_path)
        made.append(xlwt_path)

        # LibreOffice rewrites the xlwt file with its own writer: rich strings for CJK, the mini
        # stream, red directory entries. (It no longer exports Excel 95: Gnumeric writes BIFF7.)
        profile = os.path.join(work, "profile")
        for filter_name, name in (("MS Excel 97", "libreoffice_biff8.xls"),):
            out = os.path.join(work, name[:-4])
            os.makedirs(out)
            soffice(xlwt_path, filter_name, out, profile)
            shutil.move(os.path.join(out, "xlwt_export.xls"), os.path.join(FIXTURES, name))
            made.append(os.path.join(FIXTURES, name))

        # A workbook small enough for LibreOffice to keep in the mini stream.
        tiny_csv = os.path.join(work, "libreoffice_tiny.csv")
        with open(tiny_csv, "w", encoding="utf-8") as f:
            f.write('编码,数量\n"00123",5\n')
        out = os.path.join(work, "tiny")
        os.makedirs(out)
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                        "--infilter=CSV:44,34,76,1,1/2", "--convert-to", "xls:MS Excel 97", "--outdir", out,
                        tiny_csv], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.move(os.path.join(out, "libreoffice_tiny.xls"), os.path.join(FIXTURES, "libreoffice_tiny.xls"))
        made.append(os.path.join(FIXTURES, "libreoffice_tiny.xls"))

        for exporter, name in (("Gnumeric_Excel:excel_biff8", "gnumeric_biff8.xls"),
                               ("Gnumeric_Excel:excel_biff7", "gnumeric_biff7.xls")):
            path = os.path.join(FIXTURES, name)
            subprocess.run(["ssconvert", "--export-type=" + exporter, xlwt_path, path], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            made.append(path)

        for path in made:
            dump(path)
            print(os.path.relpath(path, os.path.dirname(os.path.dirname(FIXTURES))))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
