/*
 * Checks the quoting of a Windows command line as plain text, then starts real processes to see
 * what reaches them. A started program runs beside the test, so its output comes back through a
 * file on a temporary drive, which wait_for polls. The argument test needs the argv_echo helper
 * built into the program folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "outside/files/native_path.h"
#include "outside/files/shell.h"
#include "temp_drive.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

struct QuoteCase {
    std::vector<std::string> argv;
    const char* line;
};

class WindowsCommandLine : public testing::TestWithParam<QuoteCase> {};

TEST_P(WindowsCommandLine, QuotesSoThatTheRuntimeReadsTheSameVector) {
    EXPECT_EQ(files::windows_command_line(GetParam().argv), GetParam().line);
}

// The pairs the Microsoft C runtime documents for its parsing, read backwards.
INSTANTIATE_TEST_SUITE_P(
    Lines, WindowsCommandLine,
    testing::Values(QuoteCase{{"taskkill", "/f", "/im", "excel.exe"}, "taskkill /f /im excel.exe"},
                    QuoteCase{{"explorer.exe", "D:\\盘点备份\\20240305 120000"},
                              "explorer.exe \"D:\\盘点备份\\20240305 120000\""},
                    QuoteCase{{"C:\\Program Files\\x.exe", ""}, "\"C:\\Program Files\\x.exe\" \"\""},
                    QuoteCase{{"p", "a\"b"}, "p \"a\\\"b\""},
                    QuoteCase{{"p", "a\\\\b"}, "p a\\\\b"},
                    QuoteCase{{"p", "a b\\"}, "p \"a b\\\\\""},
                    QuoteCase{{"p", "a\\\"b c"}, "p \"a\\\\\\\"b c\""},
                    QuoteCase{{"p", "x\ty"}, "p \"x\ty\""}));

// Polls for up to 200 x 50 ms, about ten seconds. If the file never appears, the stream fails to
// open and the result is an empty string, so the caller's comparison fails instead of the test
// hanging.
std::string wait_for(const fs::path& file) {
    for (int i = 0; i < 200 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SystemShell, StartsTheProgramWithExactlyItsArguments) {
    files_test::TempDrive d;
    const fs::path echo = test_support::program_folder() / "argv_echo";
#ifdef _WIN32
    const fs::path program = fs::path(echo).replace_extension(".exe");
#else
    const fs::path program = echo;
#endif
    // Each argument breaks a different careless way of passing them: a space, a quote, a trailing
    // backslash, non-ASCII text, characters a shell would expand or run, and an empty argument
    // that could get lost.
    const std::vector<std::string> args{"a b", "q\"uote", "trailing\\", "两个 字", "$(touch x); *", ""};
    for (files::WindowStyle style : {files::WindowStyle::Hidden, files::WindowStyle::Normal}) {
        // Each style needs its own file: with a shared one, the second wait_for would find the
        // first run's output at once.
        const fs::path out = d.folder() / (style == files::WindowStyle::Hidden ? "hidden.txt" : "normal.txt");
        std::vector<std::string> argv{files::utf8_of(program), files::utf8_of(out)};
        argv.insert(argv.end(), args.begin(), args.end());
        files::SystemShell().start(argv, style);
        // One line per argument, so the final empty argument shows as the second of the two
        // closing newlines.
        EXPECT_EQ(wait_for(out), "a b\nq\"uote\ntrailing\\\n两个 字\n$(touch x); *\n\n");
    }
}

#ifndef _WIN32
TEST(SystemShell, AWatchedStartGetsItsAnswerOnStandardInputAndTellsWhenItEnds) {
    files_test::TempDrive d;
    const fs::path out = d.folder() / "answer.txt";
    // After "sh -c script" the next argument becomes $0, so the path travels as an argument and
    // needs no quoting within the script. cat runs until its input ends, so the process can finish
    // only if standard input is closed after the answer.
    auto ended = files::SystemShell().start_watched({"/bin/sh", "-c", "cat > \"$0\"", out.string()},
                                                    files::WindowStyle::Hidden, "F\r\n");
    ASSERT_TRUE(ended);
    // The shell creates the file before cat has copied anything into it, so the test waits for the
    // end of the process before it reads the content.
    for (int i = 0; i < 200 && !ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(ended());
    EXPECT_EQ(wait_for(out), "F\r\n");
}
#endif

TEST(SystemShell, MissingProgramIsFileNotFound) {
    try {
        files::SystemShell().start({"stocktake-no-such-program", "x"}, files::WindowStyle::Hidden);
        FAIL() << "started a missing program";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

}  // namespace
