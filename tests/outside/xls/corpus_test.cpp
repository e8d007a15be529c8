// The public corpus of real .xls files (../shared/corpus/xls-public, read in place): each opens
// with the values xlrd reads (tools/make_corpus_expected.py), or gives a clear error.
#include <gtest/gtest.h>

#include <set>

#include "outside/sheet/error.h"
#include "xlrd_oracle.h"
#include "xls_test_support.h"

namespace {

using namespace xls_test;

const std::filesystem::path kCorpus = "../shared/corpus/xls-public";
const std::filesystem::path kExpected = "tests/outside/xls/corpus_expected";

std::vector<std::string> corpus_files() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(kCorpus, ec))
        if (e.path().extension() == ".xls") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files that must be refused, and with which number. too_small.xls is a line of text: as a
// compound file it is no workbook (read_workbook opens it as text, as Excel does).
const std::map<std::string, int> kRefused{
    {"issue_385", sheet::error_number::kPasswordProtected},
    {"too_small", sheet::error_number::kNotAWorkbook},
};

TEST(PublicCorpus, EveryFileOpensAsXlrdReadsItOrGivesAClearError) {
    auto names = corpus_files();
    if (names.empty()) GTEST_SKIP() << "the public corpus is not at " << kCorpus << " (run from the project root)";
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        XlrdDump expected = parse_xlrd_dump(read_file(kExpected / (name + ".xlrd.tsv")));
        try {
            sheet::Workbook wb = read_xls(read_file(kCorpus / (name + ".xls")));
            EXPECT_EQ(kRefused.count(name), 0u) << "opened";
            if (expected.error.empty()) expect_matches_xlrd(wb, expected, false);
        } catch (const sheet::WorkbookError& e) {
            auto refused = kRefused.find(name);
            if (refused == kRefused.end()) {
                // A file xlrd refuses as well may be refused, with a description.
                if (expected.error.empty()) ADD_FAILURE() << "refused: " << e.description();
                EXPECT_FALSE(e.description().empty());
            } else {
                EXPECT_EQ(e.number(), refused->second) << e.description();
                EXPECT_FALSE(e.description().empty());
            }
        }
    }
}

}  // namespace
