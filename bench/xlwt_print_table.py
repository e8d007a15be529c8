"""What the Python yardsticks of buttons 4, 5 and 6 share: an item code as its text, and the page
setup of a print table as xlwt writes it."""
import os

FOOTERS = ('&L&"宋体,常规"复查人:&C&"宋体,常规"第&"Arial,常规" &P &"宋体,常规"页共&"Arial,常规"&N&"宋体,常规"页'
           '&R&"宋体,常规"日期:')


def text_of(value):
    """A cell's value as its text: whole numbers without a decimal point."""
    if isinstance(value, float):
        return str(int(value)) if value == int(value) else repr(value)
    return "" if value is None else str(value)


def page_setup(sheet, date):
    """A4 upright, one page wide, centred, narrow margins, the footers with the date."""
    # xlwt's setters decode a str again under Python 3: set the texts themselves.
    sheet._Worksheet__header_str = ""
    sheet._Worksheet__footer_str = FOOTERS + date
    sheet.portrait = 1
    sheet.paper_size_code = 9
    sheet.fit_num_pages = 1
    sheet.fit_width_to_pages = 1
    sheet.fit_height_to_pages = 0
    sheet.left_margin = sheet.right_margin = sheet.top_margin = 0.2
    sheet.bottom_margin = 0.59
    sheet.footer_margin = 0.4
    sheet.print_centered_horz = 1


def save(book, path):
    """Saved in place of an older file, as the steps replace theirs."""
    if os.path.exists(path):
        os.remove(path)
    book.save(path)
