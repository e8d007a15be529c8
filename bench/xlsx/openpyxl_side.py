"""openpyxl reading and writing the data of the .xlsx benchmark, timed the same way as ours
(wall and CPU seconds of the timed part).

  openpyxl_side.py write DATA.tsv OUT.xlsx   builds the sheet from DATA (untimed), times wb.save
  openpyxl_side.py read FILE.xlsx            times load_workbook and a walk over every value

DATA.tsv: one row per line, tab-separated, a leading "n:" marks a number; the one sheet's
"sheet:NAME" line is skipped."""
import sys
import time

import openpyxl


def write(data, out):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "库存"
    with open(data, encoding="utf-8") as f:
        for line in f:
            if line.startswith("sheet:"):
                continue
            ws.append([float(v[2:]) if v.startswith("n:") else v for v in line.rstrip("\n").split("\t")])
    for row in ws.iter_rows(min_row=2, min_col=2, max_col=2):
        row[0].number_format = "@"
    cpu = time.process_time()
    wb.save(out)
    print(time.process_time() - cpu)


def read(path):
    cpu = time.process_time()
    wb = openpyxl.load_workbook(path)
    cells = sum(1 for row in wb.worksheets[0].iter_rows(values_only=True) for v in row if v is not None)
    print(time.process_time() - cpu)
    assert cells > 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        read(sys.argv[2])
