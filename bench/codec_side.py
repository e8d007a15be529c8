"""What the Python sides of the codec benchmarks share: the benchmark's data, read from its file,
and the timing of a side's read or write in processor seconds, as ours is timed.

  SIDE.py write DATA.tsv OUT   builds the workbook from DATA (untimed), times its save
  SIDE.py read FILE            times opening FILE and a walk over every value

DATA.tsv: one row per line, tab-separated, a leading "n:" marks a number; a line "sheet:NAME"
starts a sheet. Prints the seconds."""
import sys
import time


def data_lines(data):
    """("sheet", NAME) where a sheet starts, ("row", VALUES) for each row: numbers as floats, the
    empty cells as ""."""
    with open(data, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("sheet:"):
                yield "sheet", line[6:]
            else:
                yield "row", [float(v[2:]) if v.startswith("n:") else v for v in line.split("\t")]


def timed(work):
    start = time.process_time()
    result = work()
    print(time.process_time() - start)
    return result


def run(build, save, count_cells):
    """build(DATA's lines) -> a workbook; save(workbook, OUT); count_cells(FILE) -> the cells read."""
    if sys.argv[1] == "write":
        book = build(data_lines(sys.argv[2]))
        timed(lambda: save(book, sys.argv[3]))
    else:
        assert timed(lambda: count_cells(sys.argv[2])) > 0
