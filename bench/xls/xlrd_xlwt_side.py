"""xlwt writing and xlrd reading the data of the .xls benchmark, timed as ours is (processor time).

  xlrd_xlwt_side.py write DATA.tsv OUT.xls   builds the sheets from DATA (untimed), times wb.save
  xlrd_xlwt_side.py read FILE.xls            times open_workbook and a walk over every value

DATA.tsv: one row per line, tab-separated, a leading "n:" marks a number; a line "sheet:NAME"
starts a sheet (.xls holds 65,536 rows a sheet). Prints the seconds."""
import sys
import time

import xlrd
import xlwt


def write(data, out):
    wb = xlwt.Workbook(encoding="utf-8")
    text = xlwt.easyxf(num_format_str="@")
    ws, r = None, 0
    with open(data, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("sheet:"):
                ws, r = wb.add_sheet(line[6:]), 0
                continue
            for c, v in enumerate(line.split("\t")):
                if v.startswith("n:"):
                    ws.write(r, c, float(v[2:]))
                elif v:
                    ws.write(r, c, v, text) if c == 1 else ws.write(r, c, v)
            r += 1
    start = time.process_time()
    wb.save(out)
    print(time.process_time() - start)


def read(path):
    start = time.process_time()
    book = xlrd.open_workbook(path)
    cells = sum(1 for sh in book.sheets() for r in range(sh.nrows) for v in sh.row_values(r) if v != "")
    print(time.process_time() - start)
    assert cells > 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        read(sys.argv[2])
