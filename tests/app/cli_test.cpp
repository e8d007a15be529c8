// stocktake-cli's command line and its JSON lines.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/json_events.h"
#include "app/cli/options.h"
#include "app/cli/run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(CliOptions, ParsesOptionsAndActionsInOrder) {
    // Options stand before, between and after the actions on purpose: --answer follows custom's
    // text and --print-to follows the wait, and both must still be read as options.
    cli::Options o = cli::parse_options({"--drive", "d=/tmp/d", "--desktop", "/tmp/desk", "--now",
                                         "2024-03-05 10:20:30", "--answer", "yes", "select", "4", "custom",
                                         "--not-an-option", "--answer", "text:", "click", "1", "type", "", "wait",
                                         "/tmp/x", "--print-to", "/tmp/pdf"});
    ASSERT_EQ(o.drives.size(), 1u);
    // The drive letter was given in lower case and comes back as a capital.
    EXPECT_EQ(o.drives[0].first, 'D');
    EXPECT_EQ(o.drives[0].second, "/tmp/d");
    EXPECT_EQ(o.desktop, std::filesystem::path("/tmp/desk"));
    ASSERT_TRUE(o.now);
    EXPECT_EQ(steps::stamp_text(*o.now), "20240305_102030");
    EXPECT_EQ(o.answers, (std::vector<std::string>{"yes", "text:"}));
    EXPECT_EQ(o.print_to, std::filesystem::path("/tmp/pdf"));
    using K = cli::Action::Kind;
    // select, custom, click, type and wait; the options between them are not counted, and each
    // action takes its one argument with it.
    ASSERT_EQ(o.actions.size(), 5u);
    EXPECT_EQ(o.actions[0].kind, K::Select);
    EXPECT_EQ(o.actions[0].number, 4);
    EXPECT_EQ(o.actions[1].kind, K::Custom);
    EXPECT_EQ(o.actions[1].text, "--not-an-option");  // an action's text is taken as it is
    EXPECT_EQ(o.actions[2].kind, K::Click);
    EXPECT_EQ(o.actions[3].kind, K::Type);
    // An empty argument is a valid text to type, not a missing one.
    EXPECT_EQ(o.actions[3].text, "");
    EXPECT_EQ(o.actions[4].kind, K::Wait);
    EXPECT_EQ(o.wait_limit_seconds, 600);  // the documented default
    EXPECT_EQ(cli::parse_options({"--wait-limit", "5", "wait", "/tmp/x"}).wait_limit_seconds, 5);
}

// A wait whose file never comes ends the run, as a usage error does, instead of hanging a script.
TEST(CliWait, EndsWithStatus2WhenTheFileDoesNotComeInTime) {
    const test_support::TempFolder folder("stocktake-cli-wait");
    const std::filesystem::path& dir = folder.path();
    const std::string never = (dir / "never.xls").string();
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cli::run({"--drive", "D=" + dir.string(), "--wait-limit", "1", "wait", never, "click", "1"}, out, err), 2);
    // The lower bound shows that the limit was really waited out; a refusal given at once would
    // also return 2.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Only the first line is compared, since the usage text follows it.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "stocktake-cli: wait: " + never + " did not appear within 1 seconds (--wait-limit)");
    EXPECT_NE(err.str().find("usage: stocktake-cli"), std::string::npos);
    EXPECT_EQ(out.str().find("\"message\""), std::string::npos);  // button 1 never ran

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run starts and the same wait now ends with status 0.
    std::ofstream(dir / "here.xls") << "x";
    std::ostringstream out2, err2;
    EXPECT_EQ(cli::run({"--drive", "D=" + dir.string(), "--wait-limit", "1", "wait", (dir / "here.xls").string()},
                       out2, err2), 0);
}

TEST(CliOptions, UsageErrorsExitWith2BeforeAnythingRuns) {
    // Each row breaks one rule: no action at all, a drive without "=", an option without its
    // value, a date without leading zeros, 29 February in a year that is not a leap year, hour 24,
    // an answer of no known form. Then come numbers just outside their range, such as buttons 0
    // and 8 around 1 to 7, a trailing letter, an unknown action, an unknown option, and wait
    // limits that are zero or not a number.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--drive", "D:/tmp", "click", "1"},
        {"--drive"},
        {"--now", "2024-3-5 10:00:00", "click", "1"},
        {"--now", "2023-02-29 10:00:00", "click", "1"},
        {"--now", "2024-03-05 24:00:00", "click", "1"},
        {"--answer", "maybe", "click", "1"},
        {"select", "5"},
        {"select", "-1"},
        {"click", "0"},
        {"click", "8"},
        {"click", "1x"},
        {"press", "1"},
        {"--verbose", "click", "1"},
        {"--wait-limit", "0", "wait", "/tmp/x"},
        {"--wait-limit", "ten", "wait", "/tmp/x"},
    };
    for (const auto& args : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(cli::run(args, out, err), 2) << testing::PrintToString(args);
        // A run that starts prints its opening status line, so empty output shows that the
        // arguments were refused before the window was loaded.
        EXPECT_EQ(out.str(), "") << testing::PrintToString(args);
        EXPECT_NE(err.str().find("usage: stocktake-cli"), std::string::npos);
    }
}

TEST(CliJson, EscapesWhatJsonRequiresAndKeepsChineseAsItIs) {
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\星河机场店 2024-03-05 盘点", R"("D:\\星河机场店 2024-03-05 盘点")"},
        {"a\r\nb", R"("a\r\nb")"},
        {"\"按钮\"", R"("\"按钮\"")"},
        {std::string("\x01\t\x1f", 3), R"("\u0001\t\u001f")"},
        {"→：", "\"→：\""},
        {"\xff" "ok", "\"\xEF\xBF\xBD" "ok\""},  // a stray byte becomes U+FFFD: the line stays valid
        {"😀", "\"😀\""},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(cli::json_string(in), expected);
}

// Fields that are not set here keep their defaults, so a test fills in only what its kind of event
// prints.
steps::Event event(steps::Event::Kind kind, const std::string& text) {
    steps::Event e{};
    e.kind = kind;
    e.text = text;
    return e;
}

TEST(CliJson, EventsOfEveryKindHaveTheirFields) {
    // The same text field goes out under a name that depends on the kind: prompt for an input,
    // text for a message, path for an opened folder, file for a preview.
    steps::Event input = event(steps::Event::Kind::Input, "保存到：");
    input.title = "选择文件夹";
    input.default_text = "D:\\盘点打包\\";
    EXPECT_EQ(cli::event_line(input),
              R"({"event":"input","title":"选择文件夹","prompt":"保存到：","default":"D:\\盘点打包\\","answer":null})");
    // Printing the same event again shows that only the answer changes, from null to the typed
    // text.
    input.answer = "D:\\x";
    EXPECT_EQ(cli::event_line(input),
              R"({"event":"input","title":"选择文件夹","prompt":"保存到：","default":"D:\\盘点打包\\","answer":"D:\\x"})");
    // No title is set, and the line must say null for it instead of leaving the field out.
    steps::Event question = event(steps::Event::Kind::Message, "继续？");
    question.icon = steps::Icon::Question;
    question.buttons = steps::Buttons::YesNoCancel;
    EXPECT_EQ(cli::event_line(question),
              R"({"event":"message","title":null,"icon":32,"buttons":"yesnocancel","text":"继续？","answer":null})");
    EXPECT_EQ(cli::event_line(event(steps::Event::Kind::Open, "D:\\a")), R"({"event":"open","path":"D:\\a"})");
    EXPECT_EQ(cli::event_line(event(steps::Event::Kind::Preview, "D:\\a.xls")), R"({"event":"preview","file":"D:\\a.xls"})");
    // Likewise a print without a PDF keeps its pdf field, as null.
    EXPECT_EQ(cli::print_line("D:\\a.xls", std::nullopt, 2), R"({"event":"print","file":"D:\\a.xls","pdf":null,"pages":2})");
    EXPECT_EQ(cli::command_line("taskkill /f /im excel.exe"), R"({"event":"command","line":"taskkill /f /im excel.exe"})");
    EXPECT_EQ(cli::shortcut_line("/d/a.lnk"), R"({"event":"shortcut","path":"/d/a.lnk"})");
}

}  // namespace
