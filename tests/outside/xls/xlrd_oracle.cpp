/*
 * Turns the text printed by a Python script around xlrd into an XlrdDump and checks a workbook of
 * the model against it. xlrd_dump runs the script, parse_xlrd_dump reads its tab-separated lines
 * through split_tabs, and expect_matches_xlrd reports differences as gtest failures. The lines are
 * order-dependent: a "sheet" line opens a sheet, and the cells, styles, merges, columns and rows
 * after it belong to that sheet until the next one.
 */
#include "xlrd_oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "outside/sheet/units.h"
#include "xls_test_support.h"

namespace xls_test {

namespace {

// The result starts with one empty field, so f[0] exists for any line, and two tabs in a row give
// an empty field between them. A backslash followed by t, n or r becomes that control character,
// and before any other character it is dropped, so a doubled backslash gives one. A lone backslash
// at the end of the line is kept.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            out.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            char e = line[++i];
            out.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out.back() += c;
        }
    }
    return out;
}

}  // namespace

// Orange {255, 165, 0} becomes "FFA500", and no colour becomes "-", the same spellings the dump
// uses, so colours can be compared as strings. The buffer fits six digits and the terminator as
// long as each component is at most 255.
std::string hex_rgb(const std::optional<sheet::Rgb>& c) {
    if (!c) return "-";
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c->r, c->g, c->b);
    return buf;
}

// Fields are read with at() and stoi, which throw on a missing field or a non-numeric integer, so
// a malformed line stops the test instead of giving a half-filled sheet. Lines of an unknown kind
// are skipped.
XlrdDump parse_xlrd_dump(const std::string& text) {
    XlrdDump dump;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto f = split_tabs(line);
        const std::string& kind = f[0];
        if (kind == "error") {
            // A line without a message field still has to leave error non-empty, because
            // expect_matches_xlrd takes "" to mean that xlrd read the file.
            dump.error = f.size() > 1 ? f[1] : "?";
            continue;
        }
        if (kind == "sheet") {
            dump.sheets.push_back({});
            dump.sheets.back().name = f.at(1);
            continue;
        }
        // Facts that come before the first sheet have no owner; calling back() on an empty vector
        // would be undefined.
        if (dump.sheets.empty()) continue;
        XlrdSheet& s = dump.sheets.back();
        auto num = [&](std::size_t i) { return std::stoi(f.at(i)); };
        if (kind == "cell") {
            sheet::Value v;
            const std::string& t = f.at(3);
            // A text cell may lack its fifth field, which then counts as an empty string. A type
            // other than text, number or bool is taken as an error cell with a numeric code.
            if (t == "text") v = f.size() > 4 ? f[4] : std::string();
            else if (t == "number") v = std::strtod(f.at(4).c_str(), nullptr);
            else if (t == "bool") v = f.at(4) == "1";
            else v = sheet::ErrorCode(std::stoi(f.at(4)));
            s.cells[{num(1), num(2)}] = v;
        } else if (kind == "style") {
            XlrdStyle st{f.at(3), std::strtod(f.at(4).c_str(), nullptr), f.at(5) == "1", f.at(6) == "1", f.at(7),
                         f.at(8), f.at(9), num(10), num(11), f.at(12) == "1", f.at(13)};
            s.styles[{num(1), num(2)}] = st;
        } else if (kind == "merge") {
            // The dump gives both rows first and then both columns, while CellRange wants row1,
            // col1, row2, col2. Fields 1, 5, 2, 7 therefore become {1, 2, 5, 7}.
            s.merges.push_back({num(1), num(3), num(2), num(4)});
        } else if (kind == "column") {
            s.columns[num(1)] = {num(2), f.at(3) == "1"};
        } else if (kind == "row") {
            s.rows[num(1)] = {num(2), f.at(3) == "1", f.at(4) == "1"};
        }
    }
    return dump;
}

// Only the captured output is looked at. If the script prints nothing, the dump has neither an
// error nor sheets, and the sheet count check in expect_matches_xlrd is what notices.
XlrdDump xlrd_dump(const std::filesystem::path& file, bool formatting) {
    std::string script = std::string(STOCKTAKE_SOURCE_DIR) + "/tests/outside/xls/tools/xlrd_dump.py";
    return parse_xlrd_dump(
        run_command(kPython + " " + quoted(std::filesystem::path(script)) + (formatting ? " --formatting " : " ") + quoted(file)).out);
}

// The two ASSERT lines leave this function early, as the sheets could not be paired after them;
// the calling test itself carries on. Sheets are numbered from 1 in the model and from 0 in the
// dump.
void expect_matches_xlrd(const sheet::Workbook& wb, const XlrdDump& dump, bool formatting) {
    ASSERT_EQ(dump.error, "");
    ASSERT_EQ(wb.sheet_count(), int(dump.sheets.size()));
    for (int i = 1; i <= wb.sheet_count(); ++i) {
        const sheet::Sheet& ours = wb.sheet(i);
        const XlrdSheet& theirs = dump.sheets[std::size_t(i - 1)];
        SCOPED_TRACE("sheet " + theirs.name);
        EXPECT_EQ(ours.name(), theirs.name);
        // The loop over xlrd's cells below cannot see a cell that only our side has, so the counts
        // are compared as well.
        std::size_t non_empty = 0;
        for (int r = 1; r <= ours.row_count(); ++r)
            if (const sheet::Row* row = ours.row(r))
                for (const auto& cell : row->cells) non_empty += !sheet::is_empty(cell.value);
        EXPECT_EQ(non_empty, theirs.cells.size());
        for (const auto& [at, value] : theirs.cells) {
            const sheet::Value& v = ours.value(at.first, at.second);
            if (!(v == value))
                ADD_FAILURE() << sheet::cell_name(at.first, at.second) << ": xlrd reads \"" << sheet::text_of(value)
                              << "\", we read \"" << sheet::text_of(v) << "\"";
        }
        if (!formatting) continue;
        for (const auto& [at, x] : theirs.styles) {
            // Formats of blank cells are left out of the comparison.
            if (sheet::is_empty(ours.value(at.first, at.second))) continue;
            SCOPED_TRACE(sheet::cell_name(at.first, at.second));
            const sheet::Style& s = ours.style(at.first, at.second);
            EXPECT_EQ(s.font.name, x.font);
            EXPECT_DOUBLE_EQ(s.font.size, x.size);
            EXPECT_EQ(s.font.bold, x.bold);
            EXPECT_EQ(s.font.italic, x.italic);
            EXPECT_EQ(hex_rgb(s.font.colour), x.font_rgb);
            EXPECT_EQ(hex_rgb(s.fill), x.fill_rgb);
            EXPECT_EQ(s.number_format, x.format);
            // Enum values are compared with the dump's plain numbers, so renumbering HAlign,
            // VAlign or LineStyle would break these checks.
            EXPECT_EQ(int(s.halign), x.halign);
            EXPECT_EQ(int(s.valign), x.valign);
            EXPECT_EQ(s.wrap, x.wrap);
            std::string borders = std::to_string(int(s.left.style)) + "," + std::to_string(int(s.right.style)) + "," +
                                  std::to_string(int(s.top.style)) + "," + std::to_string(int(s.bottom.style));
            EXPECT_EQ(borders, x.borders);
        }
        // Both lists are copied and sorted by position, since the two readers may list the same
        // merges in a different order.
        auto merges = ours.merges();
        auto order = [](const sheet::CellRange& p, const sheet::CellRange& q) {
            return std::tie(p.row1, p.col1, p.row2, p.col2) < std::tie(q.row1, q.col1, q.row2, q.col2);
        };
        auto theirs_merges = theirs.merges;
        std::sort(merges.begin(), merges.end(), order);
        std::sort(theirs_merges.begin(), theirs_merges.end(), order);
        EXPECT_EQ(merges, theirs_merges);
        for (const auto& [c, info] : theirs.columns) {
            SCOPED_TRACE("column " + std::to_string(c));
            // The dump's width counts 256ths of a character: 2560 stands for 10 characters before
            // character_width converts it.
            EXPECT_NEAR(ours.column_width(c), sheet::character_width(info.first / 256.0), 0.01);
            EXPECT_EQ(ours.column_hidden(c), info.second);
        }
        for (const auto& [r, info] : theirs.rows) {
            SCOPED_TRACE("row " + std::to_string(r));
            auto [twips, custom, hidden] = info;
            const sheet::Row* row = ours.row(r);
            // A height counts as chosen only when the row exists, has a height and is marked
            // custom; a height without the mark must match custom = false.
            EXPECT_EQ(row && row->height && row->custom_height, custom);
            if (custom) {
                // Twenty twips make a point, so 510 twips are compared with 25.5.
                EXPECT_NEAR(*row->height, twips / 20.0, 0.001);
            }
            EXPECT_EQ(ours.row_hidden(r), hidden);
        }
    }
}

}  // namespace xls_test
