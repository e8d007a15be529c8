"""Prints what openpyxl reads from a workbook, one fact per line, for the interoperability tests:
   <kind> <where> <value>   e.g.  "cell 复查表!B3 s 0012345", "fill 复查表!A1 FFC8C8C8"."""
import sys

import openpyxl


def main(path):
    wb = openpyxl.load_workbook(path)
    for ws in wb.worksheets:
        name = ws.title
        for row in ws.iter_rows():
            for c in row:
                at = f"{name}!{c.coordinate}"
                if c.value is not None:
                    v = c.value
                    if isinstance(v, bool):
                        v = "TRUE" if v else "FALSE"
                    elif isinstance(v, float) and v.is_integer():
                        v = int(v)
                    print(f"cell {at} {c.data_type} {v!s}".replace("\n", "\\n"))
                if c.has_style:
                    f = c.font
                    print(f"font {at} name={f.name} size={f.sz} bold={int(bool(f.b))} italic={int(bool(f.i))}")
                    if c.fill is not None and c.fill.fill_type == "solid":
                        print(f"fill {at} {c.fill.fgColor.rgb}")
                    b = c.border
                    print(f"border {at} {b.left.style} {b.right.style} {b.top.style} {b.bottom.style}")
                    print(f"format {at} {c.number_format}")
                    a = c.alignment
                    print(f"align {at} {a.horizontal} {a.vertical} wrap={int(bool(a.wrap_text))}")
        for m in ws.merged_cells.ranges:
            print(f"merge {name} {m.coord}")
        for letter, d in sorted(ws.column_dimensions.items()):
            if d.width is not None and d.customWidth:
                print(f"width {name}!{letter} {d.width:.4f}")
            if d.hidden:
                print(f"hidden {name}!{letter} 1")
        for r, d in sorted(ws.row_dimensions.items()):
            if d.ht is not None:
                print(f"height {name}!{r} {d.ht:g}")
        ps = ws.page_setup
        print(f"page {name} orientation={ps.orientation} paper={ps.paperSize} "
              f"fitToWidth={ps.fitToWidth} fitToHeight={ps.fitToHeight} "
              f"fitToPage={int(bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage))} "
              f"centered={int(bool(ws.print_options.horizontalCentered))}")
        m = ws.page_margins
        print(f"margins {name} {m.left:g} {m.right:g} {m.top:g} {m.bottom:g} {m.header:g} {m.footer:g}")
        hf = ws.oddFooter
        print(f"footer {name} L={hf.left.text} C={hf.center.text} R={hf.right.text}")
        print(f"titles {name} {ws.print_title_rows}")
        print(f"area {name} {ws.print_area}")


if __name__ == "__main__":
    main(sys.argv[1])
