"""What the step tests' checker scripts read of an .xls beside xlrd: the records of the Workbook
stream (the page setup xlrd does not read), and a cell's fill as xlrd resolves it.

Imported by tests/steps/*/inspect_*.py; run with /usr/bin/python3 (Debian's python3-xlrd).
"""
import struct


def records(stream, pos):
    """(type, data) of each record from pos up to and including the next EOF."""
    while pos + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, pos)
        yield kind, stream[pos + 4:pos + 4 + size]
        if kind == 0x000A:  # EOF
            return
        pos += 4 + size


def workbook_stream(path):
    from xlrd import compdoc
    with open(path, "rb") as f:
        return compdoc.CompDoc(f.read()).get_named_stream("Workbook")


def first_sheet_records(stream):
    """The records of the first sheet's substream (its BOF offset from the first BOUNDSHEET)."""
    for kind, data in records(stream, 0):
        if kind == 0x0085:
            return list(records(stream, struct.unpack_from("<I", data)[0]))
    return []


def unicode_string(data):
    """An XLUnicodeString: cch (u16), flags, characters."""
    if len(data) < 3:
        return ""
    cch, flags = struct.unpack_from("<HB", data, 0)
    raw = data[3:]
    return raw[:cch * 2].decode("utf-16-le") if flags & 1 else raw[:cch].decode("latin-1")


def page_setup(stream):
    """The first sheet's page setup, one fact a line: header (when it has text), footer, margins,
    centring, fit to page and the SETUP record."""
    sheet = first_sheet_records(stream)
    if not sheet:
        return ["no sheet"]
    facts = []
    margins = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}
    for kind, data in sheet:
        if kind == 0x0014 and data:
            facts.append("header " + unicode_string(data))
        elif kind == 0x0015:
            facts.append("footer " + unicode_string(data))
        elif kind in margins:
            facts.append("margin %s %.2f" % (margins[kind], struct.unpack_from("<d", data)[0]))
        elif kind == 0x0083:
            facts.append("hcenter %d" % struct.unpack_from("<H", data)[0])
        elif kind == 0x0081:
            facts.append("wsbool fit to page %d" % ((struct.unpack_from("<H", data)[0] >> 8) & 1))
        elif kind == 0x00A1:
            paper, _, _, wide, tall, flags = struct.unpack_from("<HHHHHH", data)
            footer_margin = struct.unpack_from("<d", data, 24)[0]
            facts.append("setup paper %d fit %dx%d portrait %d no-pls %d footer margin %.2f" % (
                paper, wide, tall, (flags >> 1) & 1, (flags >> 2) & 1, footer_margin))
    return facts


def fill_of(book, sheet, r, c):
    """The cell's solid fill as RRGGBB, "-" for none, "?" for a colour outside the palette."""
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    if not xf.background.fill_pattern:
        return "-"
    rgb = book.colour_map.get(xf.background.pattern_colour_index)
    return "?" if rgb is None else "%02X%02X%02X" % rgb
