#!/usr/bin/env python3
"""Writes what xlrd reads from each file of the public .xls corpus (../shared/corpus/xls-public
from the project root) into tests/outside/xls/corpus_expected/NAME.xlrd.tsv, values only.
Commit what it generates.

    /usr/bin/python3 tests/outside/xls/tools/make_corpus_expected.py
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(HERE))))
CORPUS = os.path.join(os.path.dirname(ROOT), "shared", "corpus", "xls-public")
OUT = os.path.join(os.path.dirname(HERE), "corpus_expected")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(CORPUS)):
        if not name.endswith(".xls"):
            continue
        try:
            out = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "xlrd_dump.py"), os.path.join(CORPUS, name)],
                                 capture_output=True, timeout=120).stdout
        except subprocess.TimeoutExpired:
            out = b"error\txlrd did not finish in 120 s\n"
        with open(os.path.join(OUT, name[:-4] + ".xlrd.tsv"), "wb") as f:
            f.write(out)
        print(name, out.split(b"\n", 1)[0][:80].decode("utf-8", "replace"))


if __name__ == "__main__":
    main()
