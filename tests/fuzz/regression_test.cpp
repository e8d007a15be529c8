// Every seed and every kept crasher of the fuzz targets, through the same target functions as the
// fuzzer runs: none may crash or fail the target's own checks (which trap), in the ordinary build
// as in the sanitized one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    return files;
}

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzInputs : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzInputs, SeedsAndKeptCrashersReadOrFailCleanly) {
    const fuzz::Target& target = GetParam();
    std::vector<fs::path> seeds;
    if (std::string_view(target.name) == "open") {
        for (const char* shape : {"compound_file", "xlsx_package", "spreadsheet_ml", "html_table", "text_table"})
            for (const fs::path& seed : files_in(fs::path("fuzz/corpus") / shape))
                if (!seed.filename().string().starts_with("part_")) seeds.push_back(seed);  // parts are no workbook
    } else {
        seeds = files_in(fs::path("fuzz/corpus") / target.name);
    }
    // A target without seeds would fuzz from nothing: the corpus is part of the target.
    EXPECT_GE(seeds.size(), 3u) << "fuzz/corpus/" << target.name;
    // Seeds are files that real programs wrote: each must read, or it would only show the fuzzer
    // the way to a failure.
    for (const fs::path& seed : seeds) EXPECT_TRUE(target.run(bytes_of(seed))) << seed.string();
    // A kept crasher may read or fail, as long as it fails cleanly.
    for (const fs::path& kept : files_in(fs::path("fuzz/regressions") / target.name)) {
        SCOPED_TRACE(kept.string());
        target.run(bytes_of(kept));
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzInputs, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
