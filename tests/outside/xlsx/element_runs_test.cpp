// A part read in pieces: wherever a piece ends (inside a tag, a name, a Chinese character or the
// end tag), the runs hold exactly the content in whole elements and the rest is kept whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/sheet/error.h"
#include "outside/xlsx/element_runs.h"

namespace {

struct Split {
    const char* name;
    std::string text;
    std::string content;  // what the runs hold, joined
    // What finish() returns: the text around the container, with the container's own tags gone as
    // well.
    std::string outside;
};

// The texts hold look-alikes: rows begins with the letters of row, sheetDataX with those of
// sheetData, and an attribute value contains a ">" that does not end its tag. In the prefixed
// case, names must match after their "x:".
const Split kSplits[] = {
    {"rows",
     "<?xml version=\"1.0\"?><worksheet><cols/><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>农夫山泉</t></is></c>"
     "</row><row r=\"2\"/><rows/><row r=\"3\"><c><v>1</v></c></row></sheetData><mergeCells/></worksheet>",
     "<row r=\"1\"><c t=\"inlineStr\"><is><t>农夫山泉</t></is></c></row><row r=\"2\"/><rows/><row r=\"3\"><c><v>1</v></c></row>",
     "<?xml version=\"1.0\"?><worksheet><cols/><mergeCells/></worksheet>"},
    {"prefixed",
     "<x:worksheet><x:sheetData a=\"x>y\"><x:row><x:c/></x:row><x:row r=\"2\"></x:row></x:sheetData></x:worksheet>",
     "<x:row><x:c/></x:row><x:row r=\"2\"></x:row>", "<x:worksheet></x:worksheet>"},
    {"empty_container", "<worksheet><sheetData/><pageSetup/></worksheet>", "", "<worksheet><pageSetup/></worksheet>"},
    {"no_container", "<worksheet><sheetDataX/></worksheet>", "", "<worksheet><sheetDataX/></worksheet>"},
};

class ElementRunsSplit : public testing::TestWithParam<Split> {};

// Sizes run from one byte to the whole text, so a cut falls at each position at least once,
// including inside the three bytes of a Chinese character.
TEST_P(ElementRunsSplit, EveryPieceSizeGivesTheSameRunsAndRest) {
    const Split& s = GetParam();
    for (std::size_t size = 1; size <= s.text.size(); ++size) {
        std::string content;
        // The run is copied by its length, since nothing says it ends in a null. Its start is
        // checked too, because joined content would look right even if a run began in the middle
        // of an element.
        xlsx::ElementRuns runs("sheetData", "row", "sheet1.xml", [&](char* text, std::size_t n) {
            std::string run(text, n);
            EXPECT_TRUE(run.starts_with("<row") || run.starts_with("<x:row")) << "piece size " << size << ": " << run;
            content += run;
        });
        // substr shortens the last piece by itself: ten bytes in pieces of four are fed as 4, 4
        // and 2.
        for (std::size_t at = 0; at < s.text.size(); at += size) runs.feed(std::string_view(s.text).substr(at, size));
        std::string outside = runs.finish();
        EXPECT_EQ(content, s.content) << "piece size " << size;
        EXPECT_EQ(outside, s.outside) << "piece size " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Xlsx, ElementRunsSplit, testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

// The text stops after a row, inside the start tag's attribute and inside the end tag. More input
// could still complete each of them, so feed has to accept the text and only finish can tell that
// it is damaged.
TEST(ElementRuns, AContainerLeftOpenIsDamage) {
    for (std::string text : {"<worksheet><sheetData><row/>", "<worksheet><sheetData a=\"1", "<worksheet><sheetData><row/></sheetData"}) {
        xlsx::ElementRuns runs("sheetData", "row", "sheet1.xml", [](char*, std::size_t) {});
        runs.feed(text);
        EXPECT_THROW(runs.finish(), sheet::WorkbookError) << text;
    }
}

}  // namespace
