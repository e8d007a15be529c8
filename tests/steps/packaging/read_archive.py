"""Reads button 7's archive with python's zipfile, as another program on the receiving side would.

usage: read_archive.py ARCHIVE FOLDER

Prints one line per entry, in the archive's order: name, whether the name is flagged UTF-8
(general purpose bit 11), the entry's time stamp, and whether its bytes equal those of the file of
that name in FOLDER; then the result of testzip() (every CRC checked): "crc ok" or the first bad name.
"""
import os
import sys
import zipfile


def main(archive, folder):
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            with open(os.path.join(folder, info.filename), "rb") as f:
                same = z.read(info) == f.read()
            stamp = "%04d-%02d-%02d %02d:%02d:%02d" % info.date_time
            print("%s|utf8=%d|%s|same=%d" % (info.filename, (info.flag_bits >> 11) & 1, stamp, same))
        bad = z.testzip()
        print("crc ok" if bad is None else "bad crc: " + bad)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
