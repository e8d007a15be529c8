// What Excel holds our files to and LibreOffice forgives: every record within 8,224 bytes, every
// BOUNDSHEET offset on a BOF, every INDEX entry on a DBCELL, every EXTSST bucket on the string it
// names, MERGECELLS at most 1,026 ranges a record, DIMENSIONS around every cell, no font 4.
#include <gtest/gtest.h>

#include <map>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_records.h"
#include "outside/xls/biff_strings.h"
#include "outside/xls/byte_cursor.h"
#include "outside/xls/cfb_reader.h"
#include "outside/xls/sst_writer.h"
#include "outside/sheet/error.h"
#include "outside/xls/xls.h"
#include "xls_test_support.h"
#include "tests/outside/sheet/sample_workbooks.h"

namespace sheet_test {
void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
}  // namespace sheet_test

namespace {

using namespace xls;

std::map<std::size_t, Record> records_of(std::string_view stream) {
    std::map<std::size_t, Record> out;
    RecordReader reader(stream, 0);
    Record r;
    while (reader.next(r)) out[r.offset] = r;
    return out;
}

void check_stream(std::string_view stream) {
    auto records = records_of(stream);
    std::vector<sheet::Value> strings;
    std::size_t bucket_size = 0;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;
    for (const auto& [offset, r] : records) {
        EXPECT_LE(r.data.size(), rec::kMaxRecordData) << "record " << r.type << " at " << offset;
        for (auto c : r.continues) EXPECT_LE(c.size(), rec::kMaxRecordData);
        Cursor c(r.data, "test");
        switch (r.type) {
        case rec::kBoundSheet: {
            std::uint32_t at = c.u32();
            ASSERT_TRUE(records.count(at)) << "BOUNDSHEET points between records";
            EXPECT_EQ(records.at(at).type, rec::kBof);
            break;
        }
        case rec::kIndex: {
            c.skip(16);
            while (!c.at_end()) {
                std::uint32_t at = c.u32();
                ASSERT_TRUE(records.count(at)) << "INDEX points between records";
                EXPECT_EQ(records.at(at).type, rec::kDbCell);
            }
            break;
        }
        case rec::kSst: strings = read_shared_strings(r); break;
        case rec::kExtSst:
            bucket_size = c.u16();
            while (!c.at_end()) {
                std::uint32_t ib = c.u32();
                std::uint16_t cb = c.u16();
                c.skip(2);
                buckets.emplace_back(ib, cb);
            }
            break;
        case rec::kMergeCells: EXPECT_LE(c.u16(), 1026u); break;
        case rec::kXf: EXPECT_NE(c.u16(), 4u) << "font 4 does not exist"; break;
        default: break;
        }
    }
    // Each EXTSST bucket: the string it names starts at ib, cb bytes into its record.
    for (std::size_t k = 0; k < buckets.size(); ++k) {
        auto [ib, cb] = buckets[k];
        auto it = records.upper_bound(ib);
        ASSERT_NE(it, records.begin());
        --it;
        // The record holding ib is the SST or one of its CONTINUEs, which the reader folds into
        // the SST record: walk its pieces to the one that holds ib.
        const Record& sst = it->second;
        ASSERT_EQ(sst.type, rec::kSst);
        Record from = sst;
        std::vector<std::string_view> pieces{sst.data};
        pieces.insert(pieces.end(), sst.continues.begin(), sst.continues.end());
        std::size_t start = sst.offset;
        std::size_t i = 0;
        while (i < pieces.size() && ib >= start + 4 + pieces[i].size()) start += 4 + pieces[i++].size();
        ASSERT_LT(i, pieces.size());
        std::size_t pos = ib - start - 4;
        EXPECT_EQ(cb, ib - start);
        from.data = pieces[i].substr(pos);
        from.continues.assign(pieces.begin() + std::ptrdiff_t(i) + 1, pieces.end());
        PieceReader reader(from);
        ASSERT_LT(k * bucket_size, strings.size());
        EXPECT_EQ(reader.rich_extended_string(), strings[k * bucket_size].text()) << "bucket " << k;
    }
}

class WrittenFile : public testing::TestWithParam<sheet_test::Sample> {};

TEST_P(WrittenFile, KeepsTheRulesExcelKeeps) {
    std::string file = write_workbook(GetParam().make());
    CompoundFile cf(file);
    std::string storage;
    auto stream = cf.view_stream({u"Workbook"}, storage);
    ASSERT_TRUE(stream);
    EXPECT_GE(stream->size(), 4096u);  // no mini stream
    check_stream(*stream);
}

INSTANTIATE_TEST_SUITE_P(Xls, WrittenFile, testing::ValuesIn(sheet_test::samples()),
                         [](const auto& info) { return info.param.name; });

TEST(WrittenFile, SplitsManyMergesOverRecords) {
    auto wb = sheet::Workbook::with_one_sheet();
    for (int i = 0; i < 1027; ++i) wb.sheet(1).merge({i * 2 + 1, 1, i * 2 + 2, 2});
    std::string file = write_workbook(wb);
    CompoundFile cf(file);
    std::string storage;
    auto stream = cf.view_stream({u"Workbook"}, storage);
    int records = 0;
    for (const auto& [offset, r] : records_of(*stream)) records += r.type == rec::kMergeCells;
    EXPECT_EQ(records, 2);
    check_stream(*stream);
    EXPECT_EQ(xls_test::read_xls(file).sheet(1).merges().size(), 1027u);
}

// Cells outside DIMENSIONS are refused by strict readers [MS-XLS 2.5.227].
TEST(WrittenFile, DimensionsCoverEveryCell) {
    auto wb = sheet::Workbook::with_one_sheet();
    wb.sheet(1).set_value(3, 2, 1.0);
    wb.sheet(1).set_value(70, 9, std::string("x"));
    sheet::Style st;
    st.fill = sheet::Rgb{1, 2, 3};
    wb.sheet(1).set_style(80, 12, st);  // a formatted blank counts as a cell
    std::string file = write_workbook(wb);
    CompoundFile cf(file);
    std::string storage;
    auto stream = cf.view_stream({u"Workbook"}, storage);
    for (const auto& [offset, r] : records_of(*stream))
        if (r.type == rec::kDimensions) {
            Cursor c(r.data, "DIMENSIONS");
            EXPECT_EQ(c.u32(), 2u);
            EXPECT_EQ(c.u32(), 80u);
            EXPECT_EQ(c.u16(), 1u);
            EXPECT_EQ(c.u16(), 12u);
        }
}

// The grid holds 256 columns and 65536 rows: formatting beyond it is left out (LibreOffice formats
// all 256 columns, and an inserted column pushes that past the edge); a value beyond it is refused.
TEST(WrittenFile, FormattingOffTheGridIsLeftOutAndAValueOffItRefused) {
    auto wb = sheet::Workbook::with_one_sheet();
    sheet::Sheet& s = wb.sheet(1);
    sheet::Style grey;
    grey.fill = sheet::Rgb{200, 200, 200};
    s.format_columns(1, 260, [&](sheet::Style& st) { st = grey; });
    s.set_style(70000, 1, grey);
    s.set_value(3, 2, 1.0);
    const sheet::Workbook back = xls_test::read_xls(write_workbook(wb));
    EXPECT_EQ(back.sheet(1).value(3, 2), sheet::Value(1.0));
    EXPECT_EQ(back.sheet(1).style(3, 256).fill, grey.fill);
    EXPECT_EQ(back.sheet(1).col_count(), 256);
    EXPECT_EQ(back.sheet(1).row_count(), 3);

    for (auto [r, c] : {std::pair{2, 257}, std::pair{65537, 1}}) {
        auto big = sheet::Workbook::with_one_sheet();
        big.sheet(1).set_value(r, c, std::string("x"));
        try {
            write_workbook(big);
            ADD_FAILURE() << "saved a value at " << r << "," << c;
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), sheet::error_number::kTooLarge);
            EXPECT_EQ(e.description(), std::string("无法保存为 .xls：工作表“Sheet1”超过 ") + (r > 65536 ? "65536 行" : "256 列"));
        }
    }
}

}  // namespace

// Texts handed over in batches get the indexes that one at a time gives, across the table's
// growth and with repeats inside one batch and across batches.
TEST(SharedStrings, BatchesGiveTheIndexesOfSingleAdds) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) texts.push_back(std::to_string(i % 1700) + (i % 3 ? "瓶" : "x"));
    std::vector<std::string_view> views(texts.begin(), texts.end());
    SharedStringsWriter single, batched;
    std::vector<std::uint32_t> expected, got;
    for (auto v : views) expected.push_back(single.add(v));
    batched.add_all(std::span(views).first(7), got);
    batched.add_all(std::span(views).subspan(7), got);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(batched.unique(), single.unique());
}
