#!/usr/bin/python3
"""Makes the fuzz targets' seeds: small files of each shape a store's export may take, written by
other programs (xlwt, openpyxl, LibreOffice, gnumeric, Python's zipfile) and by hand where no
program writes the variant (GBK, UTF-16, odd quoting). Run from the repository root:

    /usr/bin/python3 fuzz/make_corpus.py

It rewrites fuzz/corpus/<target>/; files of other programs' versions differ in bytes only.
Needs python3-xlwt, python3-openpyxl, soffice (libreoffice-calc-nogui) and ssconvert (gnumeric).
"""
import datetime
import io
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
import xlwt

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

HEADER = ["行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"]
ROWS = [
    [1, "6901234567890", "可口可乐", "330ml", "罐", 24, 23, 0, 1],
    [2, "00123", "农夫山泉", "550ml", "瓶", 12.5, 12.5, 0, 0],
    [3, "A-77", "面包 \"全麦\"", "", "个", -3, 0, None, -3],
    [4, "6900000000001", "雪碧, 柠檬味", "2L", "瓶", 0, 1, 1, -1],
]


def out(target, name):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


def write(target, name, data):
    with open(out(target, name), "wb") as f:
        f.write(data)


def csv_text(sep=",", rows=None):
    lines = []
    for row in [HEADER] + (rows or ROWS):
        cells = []
        for v in row:
            s = "" if v is None else str(v)
            if sep in s or '"' in s or "\n" in s:
                s = '"' + s.replace('"', '""') + '"'
            cells.append(s)
        lines.append(sep.join(cells))
    return "\r\n".join(lines) + "\r\n"


def convert(source, soffice_filter=None, gnumeric=None, suffix=".out"):
    """Converts with LibreOffice (a filter name) or gnumeric (an exporter id); returns the bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in" + os.path.splitext(source[0])[1])
        with open(src, "wb") as f:
            f.write(source[1])
        if soffice_filter:
            subprocess.run(["soffice", "-env:UserInstallation=file://" + tmp + "/profile", "--headless",
                            "--convert-to", soffice_filter, "--outdir", tmp, src],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            ext = soffice_filter.split(":")[0]
            return open(os.path.join(tmp, "in." + ext), "rb").read()
        dst = os.path.join(tmp, "out" + suffix)
        subprocess.run(["ssconvert", "--export-type=" + gnumeric, src, dst],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return open(dst, "rb").read()


def compound_file():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("预盘单")
    bold = xlwt.easyxf("font: bold on; pattern: pattern solid, fore_colour gray25")
    text = xlwt.easyxf(num_format_str="@")
    for c, h in enumerate(HEADER):
        sheet.write(0, c, h, bold)
    for r, row in enumerate(ROWS, 1):
        for c, v in enumerate(row):
            if v is not None:
                sheet.write(r, c, v, text if c == 1 else xlwt.Style.default_style)
    sheet.write(6, 0, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str="yyyy-mm-dd"))
    sheet.write(6, 1, xlwt.Formula("F2+G2"))
    sheet.write_merge(7, 7, 0, 3, "合并的单元格")
    sheet.col(2).width = 6000
    book.add_sheet("空白")
    data = io.BytesIO()
    book.save(data)
    write("compound_file", "xlwt_two_sheets.xls", data.getvalue())
    source = ("in.csv", csv_text().encode("utf-8"))
    write("compound_file", "libreoffice_biff8.xls", convert(source, soffice_filter="xls:MS Excel 97"))
    write("compound_file", "gnumeric_biff8.xls", convert(source, gnumeric="Gnumeric_Excel:excel_biff8", suffix=".xls"))
    write("compound_file", "gnumeric_biff7.xls", convert(source, gnumeric="Gnumeric_Excel:excel_biff7", suffix=".xls"))


def xlsx_package():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "盘点报表"
    sheet.append(HEADER)
    for row in ROWS:
        sheet.append(row)
    sheet["B2"].number_format = "@"
    sheet["F2"].font = openpyxl.styles.Font(bold=True, color="FF0000")
    sheet["A7"] = datetime.datetime(2024, 3, 5, 21, 7)
    sheet["B7"] = "=F2+G2"
    sheet.merge_cells("A8:D8")
    sheet["A8"] = "合并的单元格"
    sheet.column_dimensions["C"].width = 24
    book.create_sheet("第二页")["A1"] = True
    data = io.BytesIO()
    book.save(data)
    package = data.getvalue()
    write("xlsx_package", "openpyxl_made.xlsx", package)
    source = ("in.csv", csv_text().encode("utf-8"))
    write("xlsx_package", "libreoffice_made.xlsx", convert(source, soffice_filter="xlsx:Calc MS Excel 2007 XML"))
    write("xlsx_package", "gnumeric_made.xlsx", convert(source, gnumeric="Gnumeric_Excel:xlsx2", suffix=".xlsx"))
    # One part of a package, after the byte that chooses it (the target's part mode).
    parts = zipfile.ZipFile(io.BytesIO(package))
    for index, name in enumerate(["xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml",
                                  "xl/workbook.xml"]):
        if name in parts.namelist():
            write("xlsx_package", "part_" + os.path.basename(name), bytes([index]) + parts.read(name))


SPREADSHEET_ML = """<?xml version="1.0" encoding="{encoding}"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal"><Font ss:FontName="宋体" ss:Size="12"/></Style>
  <Style ss:ID="s21"><Font ss:Bold="1" ss:Color="#FF0000"/><Interior ss:Color="#C0C0C0" ss:Pattern="Solid"/>
   <Borders><Border ss:Position="Bottom" ss:LineStyle="Continuous" ss:Weight="1"/></Borders></Style>
  <Style ss:ID="s22"><NumberFormat ss:Format="@"/><Alignment ss:Horizontal="Center" ss:WrapText="1"/></Style>
  <Style ss:ID="s23"><NumberFormat ss:Format="yyyy\\-mm\\-dd"/></Style>
 </Styles>
 <Worksheet ss:Name="盘点差异">
  <Table ss:ExpandedColumnCount="9" ss:ExpandedRowCount="8" x:FullColumns="1" x:FullRows="1">
   <Column ss:Index="3" ss:Width="120"/>
   <Row ss:Height="18">
    <Cell ss:MergeAcross="2" ss:StyleID="s21"><Data ss:Type="String">盘点报表-盘点差异</Data></Cell>
   </Row>
   <Row>
    <Cell><Data ss:Type="Number">1</Data></Cell>
    <Cell ss:StyleID="s22"><Data ss:Type="String">00123</Data></Cell>
    <Cell><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40"><B>可口</B><Font html:Color="#FF0000">可乐</Font></ss:Data></Cell>
    <Cell ss:Index="6"><Data ss:Type="Number">-1234.5</Data></Cell>
    <Cell><Data ss:Type="Boolean">1</Data></Cell>
    <Cell><Data ss:Type="Error">#N/A</Data></Cell>
    <Cell ss:StyleID="s23"><Data ss:Type="DateTime">2024-03-05T00:00:00.000</Data></Cell>
   </Row>
   <Row ss:Index="4">
    <Cell ss:MergeDown="1"><Data ss:Type="String">雪碧 &amp; 芬达&#10;两行</Data></Cell>
    <Cell ss:Formula="=RC[-1]"><Data ss:Type="String">雪碧</Data></Cell>
   </Row>
  </Table>
  <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel"><PageSetup><Layout x:Orientation="Landscape"/></PageSetup></WorksheetOptions>
 </Worksheet>
 <Worksheet ss:Name="Sheet2"><Table/></Worksheet>
</Workbook>
"""


def spreadsheet_ml():
    write("spreadsheet_ml", "excel_like_utf8.xml", SPREADSHEET_ML.format(encoding="UTF-8").encode("utf-8"))
    write("spreadsheet_ml", "excel_like_gbk.xml", SPREADSHEET_ML.format(encoding="GBK").encode("gbk"))
    source = ("in.csv", csv_text().encode("utf-8"))
    write("spreadsheet_ml", "libreoffice_made.xml", convert(source, soffice_filter="xml:MS Excel 2003 XML"))


HTML = """<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel">
<head><meta http-equiv=Content-Type content="text/html; charset={charset}">
<style><!--.xl65 {{mso-number-format:"\\@";}} .xl66 {{mso-number-format:"0\\.00"; font-weight:700; color:red;}}--></style>
</head><body>
<table border=1 cellpadding=0 cellspacing=0>
 <tr height=30><th colspan=3>盘点报表-盘点差异</th><td rowspan=2>备注</td></tr>
 <tr><td>货号</td><td>品名</td><td>差异</td></tr>
 <tr><td class=xl65>0012345</td><td>可口可乐&amp;雪碧&nbsp;330ml<br>两行</td><td class=xl66 x:num="-1234.5">-1,234.50</td><td x:str="'001">'001</td></tr>
 <tr><td>6901234567890</td><td>&lt;面包&gt; &#x4E2D;&#25991;</td><td x:num>12%</td><td x:bool="TRUE">TRUE</td></tr>
</table>
<table><tr><td>second table, not read</td></tr></table>
</body></html>
"""


def html_table():
    write("html_table", "excel_like_utf8.htm", HTML.format(charset="utf-8").encode("utf-8"))
    write("html_table", "excel_like_gbk.htm", HTML.format(charset="gb2312").encode("gbk"))
    source = ("in.csv", csv_text().encode("utf-8"))
    write("html_table", "libreoffice_made.html", convert(source, soffice_filter="html:HTML (StarCalc)"))
    write("html_table", "gnumeric_made.html", convert(source, gnumeric="Gnumeric_html:html40", suffix=".html"))


def text_table():
    write("text_table", "utf8_bom.csv", b"\xef\xbb\xbf" + csv_text().encode("utf-8"))
    write("text_table", "gbk.csv", csv_text().encode("gbk"))
    write("text_table", "utf16_unicode_text.txt", b"\xff\xfe" + csv_text("\t").encode("utf-16-le"))
    write("text_table", "tabs_utf8.tsv", csv_text("\t").encode("utf-8"))
    odd = 'a,"b ""quoted"", and, commas","line one\r\nline two"\n1e3,-0.5,"1,234.50"\n12%,2024-03-05,\n,,\n"unclosed\n'
    write("text_table", "odd_quoting.csv", odd.encode("utf-8"))


def zip_archives():
    # The zip reader's test archives in the shapes other writers make (stored, Zip64, sizes in data
    # descriptors), made again by their own script, and two more shapes.
    sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "outside", "zip", "fixtures"))
    import make_zip_fixtures as fixtures
    for name, make in [("stored.zip", fixtures.stored), ("zip64.zip", fixtures.zip64),
                       ("streamed.zip", fixtures.streamed)]:
        write("zip", name, make())

    text = ("预盘单仓库总和\r\n" * 20).encode("gbk")
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", compression=zipfile.ZIP_DEFLATED) as z:
        z.comment = "盘点".encode("utf-8")
        z.writestr(zipfile.ZipInfo("处理结果/", date_time=(2024, 3, 5, 21, 7, 44)), b"")
        z.writestr(zipfile.ZipInfo("处理结果/电子货架表.txt", date_time=(2024, 3, 5, 21, 7, 44)), text,
                   compress_type=zipfile.ZIP_DEFLATED)
    write("zip", "utf8_names_and_folder.zip", data.getvalue())
    data = io.BytesIO()
    zipfile.ZipFile(data, "w").close()
    write("zip", "empty.zip", data.getvalue())


if __name__ == "__main__":
    for target in ["compound_file", "xlsx_package", "spreadsheet_ml", "html_table", "text_table", "zip"]:
        shutil.rmtree(os.path.join(HERE, target), ignore_errors=True)
    compound_file()
    xlsx_package()
    spreadsheet_ml()
    html_table()
    text_table()
    zip_archives()
