// Model -> bytes -> model through each codec keeps every value, style, width, height, merge and page
// setting of every sample workbook, compared by one comparison. What a format cannot hold is stated
// once, in the table of limits below, and checked there: refused with its error number, or changed
// the way the table says.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "outside/open/open.h"
#include "outside/sheet/error.h"
#include "tests/outside/sheet/sample_workbooks.h"

namespace {

using sheet::FileFormat;
using sheet::Workbook;
namespace en = sheet::error_number;

struct Codec {
    const char* name;
    FileFormat format;
    sheet_test::Precision precision;  // how finely the format stores widths and heights
    // What every workbook loses in the format: applied to the expected workbook before comparing.
    std::function<void(Workbook&)> changes;
};

void each_sheet(Workbook& wb, const std::function<void(sheet::Sheet&)>& change) {
    for (int i = 1; i <= wb.sheet_count(); ++i) change(wb.sheet(i));
}

const Codec kCodecs[] = {
    // Widths in 1/256 of a character, heights in twips.
    {"xls", FileFormat::Xls, {1.0 / 256, 1.0 / 20}, [](Workbook&) {}},
    // Every chosen height is written with customHeight, so that Excel keeps it instead of fitting
    // the row: a fitted height comes back as one set by hand.
    {"xlsx", FileFormat::Xlsx, {},
     [](Workbook& wb) {
         each_sheet(wb, [](sheet::Sheet& s) {
             for (int r = 1; r <= s.row_count(); ++r)
                 if (s.row(r)->height) s.row_for_write(r).custom_height = true;
         });
     }},
};

struct Case {
    sheet_test::Sample sample;
    Codec codec;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.sample.name << " as " << c.codec.name; }

std::vector<Case> every_sample_in_every_codec() {
    std::vector<Case> out;
    for (const auto& s : sheet_test::samples())
        for (const Codec& c : kCodecs) out.push_back({s, c});
    return out;
}

class RoundTrip : public testing::TestWithParam<Case> {};

TEST_P(RoundTrip, KeepsEverything) {
    const Codec& codec = GetParam().codec;
    Workbook original = GetParam().sample.make();
    std::string bytes = workbook_io::write(original, codec.format);
    Workbook back = workbook_io::read(bytes);
    EXPECT_EQ(back.source_format, codec.format);
    Workbook expected = GetParam().sample.make();
    codec.changes(expected);
    EXPECT_EQ(sheet_test::difference(expected, back, codec.precision), "");
    // A second pass writes the same bytes: nothing drifts.
    EXPECT_TRUE(workbook_io::write(back, codec.format) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Codecs, RoundTrip, testing::ValuesIn(every_sample_in_every_codec()),
                         [](const auto& info) { return info.param.sample.name + "_" + info.param.codec.name; });

// What a format cannot hold, case by case: kept, refused, or changed as `becomes` says.
struct Outcome {
    int refused = 0;  // the number of the WorkbookError; 0: written
    std::function<void(Workbook&)> becomes = [](Workbook&) {};
};
const Outcome kKept{};

Outcome refused(int number) { return {number}; }
Outcome becomes(std::function<void(Workbook&)> change) { return {0, std::move(change)}; }

void replacement_characters(Workbook& wb) {
    wb.sheet(1).set_value(1, 1, std::string("ab\xEF\xBF\xBD\xEF\xBF\xBD(cd"));
}

std::string chinese_text(int characters) {
    std::string out;
    for (int i = 0; i < characters; ++i) out += "中";
    return out;
}

TEST(RoundTripLimits, EachFormatKeepsRefusesOrChangesWhatItCannotHold) {
    struct Limit {
        const char* what;
        std::function<void(Workbook&)> change;
        Outcome xls, xlsx;
    } limits[] = {
        {"row 65537", [](auto& wb) { wb.sheet(1).set_value(65537, 1, 1.0); }, refused(en::kTooLarge), kKept},
        {"column 257", [](auto& wb) { wb.sheet(1).set_value(1, 257, 1.0); }, refused(en::kTooLarge), kKept},
        {"text of 40,000 characters", [](auto& wb) { wb.sheet(1).set_value(1, 1, chinese_text(40000)); },
         refused(en::kWriteFailed),
         // Cut at a character, never inside one.
         becomes([](auto& wb) { wb.sheet(1).set_value(1, 1, chinese_text(32767)); })},
        {"footer of 256 characters",
         [](auto& wb) { wb.sheet(1).page_setup().footer_center = std::string(256, 'f'); },
         refused(en::kWriteFailed), refused(en::kWriteFailed)},
        {"sheet name of 32 characters", [](auto& wb) { wb.sheet(1).set_name(std::string(32, 'n')); },
         refused(en::kWriteFailed), refused(en::kWriteFailed)},
        // Whole rows and whole columns in .xlsx: they stop at the last row or column of .xls. On
        // sheets whose names need quoting in a reference.
        {"print area to the last column",
         [](auto& wb) {
             wb.sheet(1).set_name("Bob's 表 (2)");
             wb.sheet(1).page_setup().print_area = sheet::CellRange{2, 2, 50, sheet::kMaxCols};
         },
         becomes([](auto& wb) { wb.sheet(1).page_setup().print_area = sheet::CellRange{2, 2, 50, 256}; }), kKept},
        {"print area and title rows to the last row",
         [](auto& wb) {
             wb.sheet(1).set_name("A1");
             wb.sheet(1).page_setup().print_area = sheet::CellRange{1, 1, sheet::kMaxRows, 3};
             wb.sheet(1).page_setup().print_title_rows = sheet::RowSpan{65536, sheet::kMaxRows};
         },
         becomes([](auto& wb) {
             wb.sheet(1).page_setup().print_area = sheet::CellRange{1, 1, 65536, 3};
             wb.sheet(1).page_setup().print_title_rows = sheet::RowSpan{65536, 65536};
         }),
         kKept},
        {"print area starting past the grid",
         [](auto& wb) { wb.sheet(1).page_setup().print_area = sheet::CellRange{65537, 1, 70000, 3}; },
         becomes([](auto& wb) { wb.sheet(1).page_setup().print_area.reset(); }), kKept},
        {"infinite number", [](auto& wb) { wb.sheet(1).set_value(1, 1, std::numeric_limits<double>::infinity()); },
         kKept, becomes([](auto& wb) { wb.sheet(1).set_value(1, 1, sheet::ErrorCode::Num); })},
        {"text that is not UTF-8", [](auto& wb) { wb.sheet(1).set_value(1, 1, std::string("ab\xFF\xC3(cd")); },
         becomes(replacement_characters), becomes(replacement_characters)},
        {"default width between whole characters", [](auto& wb) { wb.sheet(1).set_default_column_width(9.5); },
         becomes([](auto& wb) { wb.sheet(1).set_default_column_width(9.57); }), kKept},
    };
    for (const Limit& limit : limits)
        for (const Codec& codec : kCodecs) {
            SCOPED_TRACE(std::string(limit.what) + " as " + codec.name);
            const Outcome& outcome = codec.format == FileFormat::Xls ? limit.xls : limit.xlsx;
            Workbook wb = Workbook::with_one_sheet();
            wb.sheet(1).set_value(2, 2, std::string("x"));
            limit.change(wb);
            std::string bytes;
            try {
                bytes = workbook_io::write(wb, codec.format);
                EXPECT_EQ(outcome.refused, 0) << "written";
            } catch (const sheet::WorkbookError& e) {
                EXPECT_EQ(e.number(), outcome.refused) << e.description();
                EXPECT_EQ(e.description().rfind("无法", 0), 0u) << e.description();
                continue;
            }
            outcome.becomes(wb);
            codec.changes(wb);
            EXPECT_EQ(sheet_test::difference(wb, workbook_io::read(bytes), codec.precision), "");
        }
}

}  // namespace
