// model -> .xls -> model keeps every value, style, width, height, merge and page setting.
#include <gtest/gtest.h>

#include "outside/sheet/error.h"
#include "outside/xls/xls.h"
#include "xls_samples.h"
#include "xls_test_support.h"

namespace {

}  // namespace

namespace xls_test {
// Takes each sample workbook through write_workbook and read_xls and compares the result with the
// original, then writes it again and compares the bytes. A second group of cases goes one step
// past a limit of the format and expects the writer to throw a WorkbookError instead of cutting
// anything off. PrintTo lets gtest show a failing sample by its name.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
}  // namespace xls_test

namespace {

class RoundTrip : public testing::TestWithParam<xls_test::Sample> {};

TEST_P(RoundTrip, KeepsEverything) {
    sheet::Workbook original = GetParam().make();
    std::string bytes = xls::write_workbook(original);
    sheet::Workbook back = xls_test::read_xls(bytes);
    EXPECT_EQ(back.source_format, sheet::FileFormat::Xls);
    xls_test::expect_same_workbook(original, back);
    // A second pass writes the same bytes: nothing drifts.
    EXPECT_TRUE(xls::write_workbook(back) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Xls, RoundTrip, testing::ValuesIn(xls_test::samples()),
                         [](const auto& info) { return info.param.name; });

TEST(RoundTripLimits, RefusesWhatXlsCannotHold) {
    struct Case {
        const char* what;
        std::function<void(sheet::Workbook&)> change;
        int number;
    } cases[] = {
        {"row 65537", [](auto& wb) { wb.sheet(1).set_value(65537, 1, 1.0); }, sheet::error_number::kTooLarge},
        {"column 257", [](auto& wb) { wb.sheet(1).set_value(1, 257, 1.0); }, sheet::error_number::kTooLarge},
        {"text over 32767", [](auto& wb) { wb.sheet(1).set_value(1, 1, std::string(32768, 'x')); },
         sheet::error_number::kWriteFailed},
        {"footer over 255",
         [](auto& wb) { wb.sheet(1).page_setup().footer_center = std::string(256, 'f'); },
         sheet::error_number::kWriteFailed},
        {"sheet name over 31", [](auto& wb) { wb.sheet(1).set_name(std::string(32, 'n')); },
         sheet::error_number::kWriteFailed},
    };
    // Each case gets a fresh workbook, so one excess cannot hide another. Cells off the grid give
    // kTooLarge; texts and names that are too long give kWriteFailed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto wb = sheet::Workbook::with_one_sheet();
        // Stays outside the try: the model itself must accept the value, and only saving may
        // refuse it.
        c.change(wb);
        try {
            xls::write_workbook(wb);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "written";
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(e.description().find("无法保存"), std::string::npos);
        }
    }
}

}  // namespace
