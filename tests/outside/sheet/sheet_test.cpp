/*
 * Builds small workbooks in memory and checks the sheet model: converting typed text, finding the
 * used extent, inserting, deleting, copying, sorting, autofitting and reading A1 names. Cases that
 * need a sheet make a new workbook, change it through its public calls and read back values,
 * styles, sizes or merges, so no state passes from one case to another. Rows and columns count
 * from 1, and a CellRange lists first row, first column, last row, last column. Order matters
 * within a case: a text format must be in place before assign, because it decides whether
 * number-like text stays text.
 */
#include <gtest/gtest.h>

#include "outside/sheet/error.h"
#include "outside/sheet/workbook.h"

using namespace sheet;

namespace {
// Makes a text value without converting it, so "00123" keeps its zeros until assign decides
// otherwise.
Value text(const char* s) { return Value{std::string(s)}; }
// Changes the number format and leaves the rest of the style alone, so it can serve as the edit
// passed to both format and format_columns.
void set_text_format(Style& s) { s.number_format = "@"; }
}  // namespace

// Text format arrives in two ways: B1 takes it from its column, D1 from a format on the cell
// itself. A1 has neither, so "00123" loses its zeros and becomes 123.
TEST(Assign, NumberLikeTextBecomesANumberUnlessTheCellIsText) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    s.format_columns(2, 2, set_text_format);
    s.assign(1, 1, text("00123"));
    s.assign(1, 2, text("00123"));
    s.assign(1, 3, text("箱"));
    s.format({1, 4, 1, 4}, set_text_format);
    s.assign(1, 4, text("6901234567890"));
    EXPECT_EQ(s.value(1, 1), Value{123.0});
    EXPECT_EQ(s.value(1, 2), text("00123"));
    EXPECT_EQ(s.value(1, 3), text("箱"));
    EXPECT_EQ(s.value(1, 4), text("6901234567890"));
}

// A whole row in one call leaves the sheet as the same values put one by one: assigned, number-like
// text converted except under "@"; set, every value as it is; either way empties making no cell and
// existing cells overwritten.
TEST(Assign, RowAtOnceAsCellByCell) {
    // Written from column 2, these seven values cover B to H; the empties fall on D, G and H.
    const std::vector<Value> values = {text(" 12 "), text("00123"), Value(), text("瓶"), Value(2.5), Value(), Value()};
    auto prepare = [](Sheet& s) {
        s.format_columns(2, 2, set_text_format);
        s.set_value(3, 7, text("kept?"));  // an existing cell the row's trailing empty clears
        // E3 exists with a style but no value, so the row also has to write into a cell that was
        // there before.
        s.set_style(3, 5, Style{});
    };
    // Each entry pairs a row call with its single-cell counterpart. c3 holds the one expected
    // value that differs between them: column C is not "@", so assigning "00123" there gives 123
    // while setting it keeps the text.
    const struct {
        const char* name;
        void (Sheet::*row)(int, int, std::span<const Value>);
        void (Sheet::*cell)(int, int, Value);
        Value c3;
    } ways[] = {
        {"assigned", &Sheet::assign_row, &Sheet::assign, Value(123.0)},
        {"set", &Sheet::set_row, &Sheet::set_value, text("00123")},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Workbook by_row = Workbook::with_one_sheet(), by_cell = Workbook::with_one_sheet();
        prepare(by_row.sheet(1));
        prepare(by_cell.sheet(1));
        (by_row.sheet(1).*way.row)(3, 2, values);
        for (std::size_t i = 0; i < values.size(); ++i) (by_cell.sheet(1).*way.cell)(3, 2 + int(i), values[i]);
        const Sheet &a = by_row.sheet(1), &b = by_cell.sheet(1);
        // Equal sizes show that both ways made the same extent of cells, which value comparisons
        // alone would miss, since an absent cell also reads as empty.
        ASSERT_EQ(a.row(3)->cells.size(), b.row(3)->cells.size());
        // Columns 1 and 9 lie just outside B to H, so a write that strays by one on either side
        // shows up.
        for (int c = 1; c <= 9; ++c) {
            EXPECT_EQ(a.value(3, c), b.value(3, c)) << c;
            EXPECT_EQ(a.style_id(3, c), b.style_id(3, c)) << c;
        }
        EXPECT_EQ(a.value(3, 2), text(" 12 "));  // column B is "@"
        EXPECT_EQ(a.value(3, 3), way.c3);
        EXPECT_TRUE(a.value(3, 7).is_empty());
        EXPECT_EQ(a.row(3)->cells.size(), 7u);  // the last empty made no cell
    }
}

// An empty column or row answers 1, not 0, as Excel's End does when it runs to the edge of a blank
// sheet. A caller therefore cannot take 1 as proof that the first cell has content.
TEST(Extent, LastRowAndColumnAsEndUpAndEndLeft) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.last_row_in(1), 1);
    EXPECT_EQ(s.last_col_in(1), 1);
    s.set_value(2, 1, 1.0);
    s.set_value(15, 1, text("x"));
    s.set_value(20, 6, 5.0);
    s.set_style(30, 1, Style{.fill = Rgb{200, 200, 200}});  // a format alone is no content
    EXPECT_EQ(s.last_row_in(1), 15);
    EXPECT_EQ(s.last_row_in(6), 20);
    EXPECT_EQ(s.last_col_in(20), 6);
    EXPECT_EQ(s.last_row(), 20);
    EXPECT_EQ(s.last_col(), 6);
}

TEST(RowsAndColumns, InsertAndDeleteMoveEverythingWithThem) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    Style bold;
    bold.font.bold = true;
    s.set_value(3, 3, text("C3"));
    s.set_style(3, 3, bold);
    s.set_column_width(3, 20);
    s.set_row_height(3, 30);
    s.merge({3, 3, 4, 5});

    // Both calls take the position first, then the count. Two columns put in at 2 move column 3 to
    // 5, and one row put in at 1 moves row 3 to 4, so the merge {3,3,4,5} becomes {4,5,5,7}.
    s.insert_columns(2, 2);
    s.insert_rows(1, 1);
    EXPECT_EQ(s.value(4, 5), text("C3"));
    EXPECT_TRUE(s.style(4, 5).font.bold);
    EXPECT_EQ(s.column_width(5), 20);
    EXPECT_EQ(s.row_height(4), 30);
    ASSERT_EQ(s.merges().size(), 1u);
    EXPECT_EQ(s.merges()[0], (CellRange{4, 5, 5, 7}));

    // Deleting columns 1 and 2 brings column 5 back to 3, although the inserted ones were 2 and 3:
    // the shift depends on how many columns go before the cell.
    s.delete_rows(1, 1);
    s.delete_columns(1, 2);
    EXPECT_EQ(s.value(3, 3), text("C3"));
    EXPECT_EQ(s.column_width(3), 20);
    EXPECT_EQ(s.merges()[0], (CellRange{3, 3, 4, 5}));

    s.delete_columns(4, 1);  // a merge that loses a column shrinks
    EXPECT_EQ(s.merges()[0], (CellRange{3, 3, 4, 4}));
    s.delete_rows(3, 2);  // and one that loses all its rows goes
    EXPECT_TRUE(s.merges().empty());
}

// Excel drops formatting and empty cells that an insert pushes off the grid, and refuses the
// insert when a cell with a value would fall off.
TEST(RowsAndColumns, InsertsDropFormattingOffTheGridAndRefuseToPushValuesOff) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    Style grey;
    grey.fill = Rgb{200, 200, 200};
    // With every column formatted, the insert below has to push column formats off the right edge,
    // and col_count must still end at kMaxCols.
    s.format_columns(1, kMaxCols, [&](Style& st) { st = grey; });
    s.set_style(2, kMaxCols - 1, grey);
    s.set_style(kMaxRows, 2, grey);
    s.set_value(2, 3, text("C2"));
    // Moved right by two, this merge starts on kMaxCols and its other two columns fall off, which
    // leaves a single cell and so no merge.
    s.merge({5, kMaxCols - 2, 5, kMaxCols});

    s.insert_columns(2, 2);
    EXPECT_EQ(s.col_count(), kMaxCols);
    EXPECT_EQ(s.value(2, 5), text("C2"));
    EXPECT_EQ(s.style(2, kMaxCols).fill, grey.fill) << "the cell two columns to the left moved onto the edge";
    EXPECT_EQ(s.merges(), (std::vector<CellRange>{})) << "a merge left with one column goes";
    s.insert_rows(1, 1);
    EXPECT_EQ(s.row_count(), kMaxRows);
    EXPECT_EQ(s.value(3, 5), text("C2"));

    // The value sits in the last column, so an insert of even one column anywhere to its left must
    // be refused.
    s.set_value(4, kMaxCols, text("edge"));
    EXPECT_THROW(s.insert_columns(1, 1), WorkbookError);
    s.set_value(kMaxRows, 1, 1.0);
    // The catch block is needed to read the error number, which EXPECT_THROW does not give;
    // ADD_FAILURE marks the path where nothing was thrown.
    try {
        s.insert_rows(2, 1);
        ADD_FAILURE() << "a value fell off";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.number(), error_number::kTooLarge);
    }
    EXPECT_EQ(s.value(4, kMaxCols), text("edge")) << "a refused insert changes nothing";
    EXPECT_EQ(s.value(kMaxRows, 1), Value(1.0));
    EXPECT_EQ(s.value(3, 5), text("C2"));
}

TEST(Copy, ValuesAndFormatsAcrossWorkbooks) {
    Workbook from = Workbook::with_one_sheet();
    Workbook to = Workbook::with_one_sheet();
    Sheet& src = from.sheet(1);
    Style grey;
    grey.fill = Rgb{200, 200, 200};
    grey.number_format = "@";
    src.set_value(1, 1, text("货号"));
    src.set_style(1, 1, grey);
    src.set_value(1, 2, 3.5);
    src.merge({2, 1, 2, 2});

    Sheet& dst = to.sheet(1);
    dst.set_value(5, 2, text("keep"));
    // Formats and merges travel, values do not: B5 keeps its text and A5 stays empty. Source row 1
    // lands on row 5, so the merge in row 2 lands on row 6.
    paste_formats(src, {1, 1, 2, 2}, dst, 5, 1);
    EXPECT_EQ(dst.value(5, 1), Value{});
    EXPECT_EQ(dst.value(5, 2), text("keep"));
    EXPECT_EQ(dst.style(5, 1), grey);
    EXPECT_EQ(dst.merges(), std::vector<CellRange>{(CellRange{6, 1, 6, 2})});

    // Unlike paste_formats, this brings the values along with the styles.
    copy_range(src, {1, 1, 1, 2}, dst, 10, 3);
    EXPECT_EQ(dst.value(10, 3), text("货号"));
    EXPECT_EQ(dst.value(10, 4), Value{3.5});
    EXPECT_EQ(dst.style(10, 3).fill, (Rgb{200, 200, 200}));
}

TEST(Sort, StableByKeyColumnWithFormats) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    // Column 2 records each row's starting index, and its font size is 10 plus that index, so both
    // order and formats can be traced. Keys 3, 1, 2, 1 sort to indexes 1, 3, 2, 0.
    const double keys[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        s.set_value(i + 2, 1, keys[i]);
        s.set_value(i + 2, 2, double(i));
        Style st;
        st.font.size = 10 + i;
        s.set_style(i + 2, 2, st);
    }
    // The comparator dereferences number_of, so each key must read as a number; a text such as "箱"
    // gives nullopt and must not reach it.
    s.sort_rows({2, 1, 5, 2}, 1, [](const Value& a, const Value& b) { return *number_of(a) < *number_of(b); });
    const double want[] = {1, 3, 2, 0};  // the two 1s keep their order
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.value(i + 2, 2), Value{want[i]});
        EXPECT_EQ(s.style(i + 2, 2).font.size, 10 + want[i]);
    }
}

TEST(Formats, ColumnFormatReachesExistingAndNewCells) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    s.set_value(1, 2, text("a"));
    s.format_columns(2, 2, set_text_format);
    EXPECT_TRUE(s.style(1, 2).is_text_format());
    // No cell was ever made in row 500; its style comes from the column.
    EXPECT_TRUE(s.style(500, 2).is_text_format());
    EXPECT_FALSE(s.style(1, 3).is_text_format());
    s.clear_contents({1, 1, 1, 3});
    EXPECT_EQ(s.value(1, 2), Value{});
    EXPECT_TRUE(s.style(1, 2).is_text_format());
}

TEST(Autofit, ChineseCountsDoubleAndWrappedTextCountsLines) {
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    s.set_value(1, 1, text("ABCD"));
    s.set_value(1, 2, text("货架号码"));
    s.autofit_columns(1, 2);
    // Both texts have four characters, so the difference comes from the width of each character.
    EXPECT_GT(s.column_width(2), s.column_width(1) * 1.6);

    // Wrap is not set here: the line breaks in the text alone make it three lines high.
    s.set_value(2, 3, text("一\n二\n三"));
    s.set_value(3, 3, text("单行"));
    s.autofit_rows(2, 3);
    EXPECT_NEAR(*s.row_height(2), 3 * *s.row_height(3), 0.01);
}

TEST(Autofit, WrappedTextTakesTheLinesItPrintsOn) {
    // 宋体 12 in a 22-character column (159 pixels, 153 for text): a Chinese character is 16 pixels.
    const struct {
        const char* text;
        double width;
        int lines;
    } cases[] = {
        {"商品名称较长的饮料", 22, 1},      // 144 pixels
        {"商品名称较长的饮料10", 22, 2},    // two digits more do not fit
        {"6901234567890", 10, 2},           // a bar code is broken inside when it must be
        {"Fresh Orange Juice 1L", 12, 3},   // words go whole onto the next line
    };
    // A column is 7 pixels a character plus 5, less 6 for text. With letters and digits at 8
    // pixels, width 12 leaves 83: "Fresh Orange" needs 96 and breaks, while "Juice 1L" needs 64
    // and stays together, giving three lines.
    for (const auto& c : cases) {
        Workbook wb = Workbook::with_one_sheet();
        Sheet& s = wb.sheet(1);
        s.set_value(1, 1, text(c.text));
        s.set_column_width(1, c.width);
        s.format({1, 1, 1, 1}, [](Style& st) {
            st.font.size = 12;
            st.wrap = true;
        });
        s.autofit_rows(1, 1);
        // One line at size 12 is about 14.73 points, two are 29.45 and three 44.18.
        EXPECT_NEAR(*s.row_height(1), c.lines * 12 * 13.5 / 11, 0.01) << c.text;
    }
    // A number does not break into lines, however narrow its wrapped column: it shows ####.
    Workbook wb = Workbook::with_one_sheet();
    Sheet& s = wb.sheet(1);
    s.set_value(1, 1, 123456789012.5);
    s.set_column_width(1, 4);
    s.format({1, 1, 1, 1}, [](Style& st) {
        st.font.size = 12;
        st.wrap = true;
    });
    s.autofit_rows(1, 1);
    EXPECT_NEAR(*s.row_height(1), 12 * 13.5 / 11, 0.01);
}

TEST(A1, NamesAndRanges) {
    // The row comes first in the call but last in the name; column 28 is 26 + 2, hence AB.
    EXPECT_EQ(cell_name(12, 28), "AB12");
    EXPECT_EQ(column_letters(16384), "XFD");
    EXPECT_EQ(parse_range("A1:J20"), (CellRange{1, 1, 20, 10}));
    EXPECT_EQ(parse_range("$B$2"), (CellRange{2, 2, 2, 2}));
    // A range without row numbers spans the full height of the grid, and one without letters its
    // full width.
    EXPECT_EQ(parse_range("B:B"), (CellRange{1, 2, kMaxRows, 2}));
    EXPECT_EQ(parse_range("1:3"), (CellRange{1, 1, 3, kMaxCols}));
    EXPECT_EQ(parse_range("A1:"), std::nullopt);
    // Column letters past XFD, the last column, give no range rather than a clipped one.
    EXPECT_EQ(parse_range("ZZZZ1"), std::nullopt);
}
