// The Windows window driven through buttons 1 to 7 under wine, on drive D: (a folder the test run
// maps), and stocktake-cli run on the same exports with the same answers: the same boxes in the
// same order, the same status line, the same files with the same values. At button 6's print
// question the preview stands beside the window, and scrolls and zooms while the question waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/form_layout.h"
#include "app/store_form.h"
#include "app/windows/preview_window.h"
#include "app/windows/resource.h"
#include "outside/files/native_path.h"
#include "outside/files/shell.h"
#include "outside/print/printout.h"
#include "outside/xls/xls.h"
#include "outside/zip/zip_reader.h"
#include "steps/common/workbook_file.h"
#include "tests/steps/precount/precount_store.h"
#include "tests/steps/recheck/recheck_workspace.h"
#include "tests/steps/selfcheck/selfcheck_workspace.h"
#include "tests/steps/common/stocktake_cli.h"
#include "tests/steps/shelftable/shelftable_workspace.h"
#include "tests/support/checkers.h"
#include "tests/support/program_folder.h"
#include "tests/support/program_output.h"
#include "screen_capture.h"
#include "window_driver.h"

namespace {

namespace fs = std::filesystem;
using step_test::N;
using step_test::T;

std::string now_text() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    return text;
}

// The exports of a small store, put in place after button 1 as the staff export them: two pre-count
// sheets, two shelves' count sheets, the two stocktake reports and the difference sheet.
void put_exports(const files::FileSystem& drive, const std::string& root) {
    const auto put = [&](const std::string& tail, const sheet::Workbook& book) {
        drive.replace_file(root + "\\系统导出\\" + tail, xls::write_workbook(book));
    };
    using precount_test::item;
    put("预盘单\\预盘单1.xls", precount_test::precount_export({item(1, T("10001"), "矿泉水", 5, 4), item(2, T("10002"), "可乐", 3, 3)}));
    put("预盘单\\预盘单2.xls", precount_test::precount_export({item(1, T("10001"), "矿泉水", 2, 2), item(2, N(10003), "薯片", 7, 6)}));
    put("存货盘点单\\存货盘点单（A01）.xls",
        shelftable_test::count_export({shelftable_test::item(1, T("10001"), "矿泉水"), shelftable_test::item(2, T("10002"), "可乐")}));
    put("存货盘点单\\存货盘点单（B03）.xls",
        shelftable_test::count_export({shelftable_test::item(1, T("10003"), "薯片"), shelftable_test::item(2, T("10001"), "矿泉水")}));
    put("盘点报表-盘点差异.xls", recheck_test::count_report({recheck_test::count_row(1, T("10001"), "矿泉水", -1),
                                                           recheck_test::count_row(2, T("10003"), "薯片", 2)}));
    put("盘点报表-复盘差异.xls", recheck_test::recount_report({recheck_test::recount_row(N(1), T("10001"), "矿泉水", -1)}));
    // Enough rows for a self-check table of two pages, whose preview scrolls.
    std::vector<step_test::Row> differences{selfcheck_test::diff(1, T("10001"), "矿泉水", N(-1)),
                                            selfcheck_test::diff(2, T("10003"), "薯片", N(2), N(3))};
    for (int i = 3; i <= 60; ++i)
        differences.push_back(selfcheck_test::diff(i, T(std::to_string(20000 + i)), "自查商品" + std::to_string(i), N(i % 2 ? 1 : -2)));
    put("差异处理单.xls", selfcheck_test::difference_sheet(differences));
}

bool overlap(const RECT& a, const RECT& b) {
    RECT both;
    return IntersectRect(&both, &a, &b) != 0;
}

RECT frame_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string page_of_pages(int page, int pages) {
    return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页";
}

// Waits until `done()`, for at most five seconds: the window's thread answers posted messages in turn.
template <class Done>
bool soon(Done done) {
    for (int i = 0; i < 50; ++i, Sleep(100))
        if (done()) return true;
    return done();
}

constexpr std::uint32_t kPaper = 0xFFFFFF, kDesk = 0x808080, kShadow = 0x404040;

// Button 6's print question is open: the preview stands beside the main window and the question,
// shows the saved table's pages, and scrolls and zooms while the question waits.
void look_at_preview(const window_test::WindowDriver& window, HWND question, const print::Document& table) {
    HWND preview = window.shown_window(win32::kPreviewClass);
    ASSERT_TRUE(preview) << "no preview beside the print question";
    EXPECT_EQ(window_test::text_of(preview), "打印预览 - 4、盘点结束店铺自查提供打印表");
    EXPECT_FALSE(overlap(frame_of(preview), frame_of(window.main())));
    EXPECT_FALSE(overlap(frame_of(preview), frame_of(question)));
    // The question centred on the window, not on the screen.
    const RECT main = frame_of(window.main()), box = frame_of(question);
    EXPECT_NEAR(box.left + box.right, main.left + main.right, 2);
    EXPECT_NEAR(box.top + box.bottom, main.top + main.bottom, 2);
    RECT screen{}, inside{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    const RECT at = frame_of(preview);
    IntersectRect(&inside, &at, &screen);
    EXPECT_TRUE(EqualRect(&inside, &at)) << "the preview reaches off the screen";

    const int pages = int(table.pages.size());
    ASSERT_GE(pages, 2);
    HWND page_number = GetDlgItem(preview, IDC_PREVIEW_PAGE_NUMBER), view = GetDlgItem(preview, IDC_PREVIEW_PAGES);
    EXPECT_EQ(window_test::text_of(page_number), page_of_pages(1, pages));
    // Fitted to the width: a page as wide as the view but its margins, with the table on it.
    const window_test::Capture fitted = window_test::capture_client(view);
    EXPECT_GT(fitted.widest_run(kPaper), fitted.width * 9 / 10);
    EXPECT_GT(fitted.count_other_than({kPaper, kDesk, kShadow}), fitted.width * fitted.height / 100) << "a blank page";
    if (const char* shot = std::getenv("STOCKTAKE_PREVIEW_SHOT"))
        write_bmp(window_test::capture_screen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}), shot);

    // The wheel brings page 2 into view, the scroll bar the last page and back to the first.
    for (int notch = 0; notch < 60 && window_test::text_of(page_number) != page_of_pages(2, pages); ++notch) {
        PostMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
        Sleep(50);
    }
    EXPECT_EQ(window_test::text_of(page_number), page_of_pages(2, pages));
    PostMessageW(view, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(soon([&] { return window_test::text_of(page_number) == page_of_pages(pages, pages); }));
    PostMessageW(view, WM_VSCROLL, SB_TOP, 0);
    EXPECT_TRUE(soon([&] { return window_test::text_of(page_number) == page_of_pages(1, pages); }));

    // At 50 % a page is half its paper's width at the screen's dpi.
    HWND zoom = GetDlgItem(preview, IDC_PREVIEW_ZOOM);
    const auto half = std::find_if(win32::kZooms.begin(), win32::kZooms.end(), [](const win32::Zoom& z) { return z.factor == 0.5; });
    SendMessageW(zoom, CB_SETCURSEL, WPARAM(half - win32::kZooms.begin()), 0);
    PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_ZOOM, CBN_SELCHANGE), reinterpret_cast<LPARAM>(zoom));
    HDC dc = GetDC(nullptr);
    const int half_page = int(table.paper_width * GetDeviceCaps(dc, LOGPIXELSX) / 72.0 * 0.5);
    ReleaseDC(nullptr, dc);
    int widest = 0;
    EXPECT_TRUE(soon([&] { return std::abs((widest = window_test::capture_client(view).widest_run(kPaper)) - half_page) <= 2; }))
        << widest << " pixels of paper, " << half_page << " expected";
    EXPECT_TRUE(IsWindowVisible(question)) << "the question did not wait";
}

// stocktake-cli's boxes in the driver's form, and its status texts.
struct CliRun {
    std::vector<std::string> boxes, statuses, lines;
};
CliRun events_of(const std::vector<std::string>& lines) {
    CliRun run{{}, {}, lines};
    const auto text = [](const nlohmann::json& j) { return j.is_null() ? std::string("null") : j.get<std::string>(); };
    for (const std::string& line : lines) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string kind = e.value("event", "");
        if (kind == "message")
            run.boxes.push_back(window_test::describe_message(e["title"].is_null() ? app::kApplicationTitle : text(e["title"]),
                                                              text(e["buttons"]), text(e["text"]), text(e["answer"])));
        else if (kind == "input")
            run.boxes.push_back(window_test::describe_input(text(e["title"]).empty() ? app::kApplicationTitle : text(e["title"]),
                                                            text(e["prompt"]), text(e["default"]), text(e["answer"])));
        else if (kind == "status")
            run.statuses.push_back(text(e["text"]));
    }
    return run;
}

// The files under a folder, by their names relative to it.
std::vector<fs::path> files_under(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder));
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytes_of(const fs::path& file) {
    const files::FileSystem any{files::Drives()};
    return any.read_bytes(files::utf8_of(file));
}

// A cell's text with its times of day left out: the two runs make their titles minutes apart.
std::string without_times(const sheet::Value& v) {
    static const std::regex time("[0-9]{2}:[0-9]{2}");
    return std::regex_replace(sheet::text_of(v), time, "hh:mm");
}

// Every sheet's name and every cell's value, as the steps read them back.
void expect_same_values(const fs::path& window_file, const fs::path& cli_file) {
    const files::FileSystem any{files::Drives()};
    const sheet::Workbook a = steps::open_workbook(any, files::utf8_of(window_file));
    const sheet::Workbook b = steps::open_workbook(any, files::utf8_of(cli_file));
    ASSERT_EQ(a.sheet_count(), b.sheet_count());
    for (int i = 1; i <= a.sheet_count(); ++i) {
        const sheet::Sheet &s = a.sheet(i), &t = b.sheet(i);
        EXPECT_EQ(s.name(), t.name());
        ASSERT_EQ(s.last_row(), t.last_row()) << s.name();
        ASSERT_EQ(s.last_col(), t.last_col()) << s.name();
        for (int r = 1; r <= s.last_row(); ++r)
            for (int c = 1; c <= s.last_col(); ++c)
                EXPECT_TRUE(s.value(r, c) == t.value(r, c) || without_times(s.value(r, c)) == without_times(t.value(r, c)))
                    << s.name() << " R" << r << "C" << c << ": " << sheet::text_of(s.value(r, c)) << " | "
                    << sheet::text_of(t.value(r, c));
    }
}

std::vector<std::string> entry_names(const fs::path& archive) {
    const std::string bytes = bytes_of(archive);
    const zip::Archive zip(bytes);
    std::vector<std::string> names;
    for (const auto& e : zip.entries()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

fs::path user_desktop() {
    PWSTR folder = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder);
    fs::path path = SUCCEEDED(hr) ? fs::path(folder) : fs::path();
    CoTaskMemFree(folder);
    return path;
}

// What the staff answer: a shortcut on the desktop; print every table (there is no printer); the
// archive where the box proposes; the folder opened.
const std::vector<std::string> kAnswers = {"yes", "yes", "yes", "yes", "text:D:\\盘点打包\\", "yes"};

TEST(WindowUnderWine, ButtonsOneToSevenGiveWhatStocktakeCliGivesOnTheSameExports) {
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const bool scratch_d = std::getenv("STOCKTAKE_SCRATCH_DRIVE_D") != nullptr;
    if (!display || !scratch_d) {
        if (test_support::on_ci()) FAIL() << "CI: the window needs a display (Xvfb) and a scratch drive D: (scripts/windows-tests.sh)";
        GTEST_SKIP() << "no display or no scratch drive D:";
    }
    const std::string now = now_text();
    const std::string workspace = "星河机场店 " + now.substr(0, 10) + " 盘点";
    const std::string root = "D:\\" + workspace;
    const fs::path real_d = L"D:\\";

    // stocktake-cli on a drive of its own; the exports go in while it waits after button 1.
    const fs::path scratch = fs::temp_directory_path() / ("stocktake-window-test-" + std::to_string(GetCurrentProcessId()));
    const fs::path cli_d = scratch / "D", cli_desktop = scratch / "desktop", pdfs = scratch / "pdf", go = scratch / "go";
    const fs::path mine = real_d / files::native_path(workspace), theirs = cli_d / files::native_path(workspace);
    const fs::path shortcut = user_desktop() / files::native_path(workspace + ".lnk");
    // What either run leaves, gone before and after, whatever the test's end: the other test of
    // drive D: lists all of it.
    struct Leftovers {
        std::vector<fs::path> paths;
        void remove() const {
            std::error_code ec;
            for (const fs::path& p : paths) fs::remove_all(p, ec);
        }
        ~Leftovers() { remove(); }
    } leftovers{{mine, real_d / L"盘点打包", scratch, shortcut}};
    leftovers.remove();
    for (const fs::path& p : {cli_d, cli_desktop, pdfs}) fs::create_directories(p);
    std::vector<std::string> argv{files::utf8_of(step_test::stocktake_cli()), "--drive", "D=" + files::utf8_of(cli_d),
                                  "--desktop", files::utf8_of(cli_desktop), "--now", now, "--print-to", files::utf8_of(pdfs)};
    for (const std::string& a : kAnswers) argv.insert(argv.end(), {"--answer", a});
    argv.insert(argv.end(), {"select", "0", "click", "1", "wait", files::utf8_of(go)});
    for (const char* b : {"2", "3", "4", "5", "6", "7"}) argv.insert(argv.end(), {"click", b});
    std::vector<std::string> cli_lines;
    std::thread cli_thread([&] { cli_lines = test_support::run_program(argv).lines; });
    files::Drives cli_drives;
    cli_drives.map('D', cli_d);
    const files::FileSystem cli_fs(std::move(cli_drives));
    for (int i = 0; i < 600 && !fs::exists(cli_d / files::native_path(workspace) / L"处理结果"); ++i) Sleep(100);
    put_exports(cli_fs, root);
    fs::create_directories(go);
    cli_thread.join();
    const CliRun cli = events_of(cli_lines);
    ASSERT_FALSE(cli.statuses.empty()) << testing::PrintToString(cli_lines);

    // The window, on the real drive D:.
    const files::FileSystem real_fs(files::Drives::defaults());
    std::vector<std::string> boxes, boxes_of_6;
    std::string status_after_1, status_after_7;
    bool asked_to_print = false;
    {
        window_test::WindowDriver window(test_support::program_folder() / STOCKTAKE_WINDOW);
        ASSERT_TRUE(window.started()) << "no window";
        EXPECT_EQ(window.status_line(), "请选择门店并点击生成按钮");
        EXPECT_EQ(window.caption(3), "3、生成电子货架表\r\n(导出文件到存货盘点单文件夹)");
        std::vector<int> order{IDC_STORE_CHOICE};  // the custom box is hidden: Tab passes it by
        for (int button : app::kStepButtonTabOrder) order.push_back(IDC_STEP_BUTTON + button);
        EXPECT_EQ(window.tab_order(), order);
        std::deque<std::string> answers(kAnswers.begin(), kAnswers.end());
        boxes = window.click(1, answers);
        status_after_1 = window.status_line();
        put_exports(real_fs, root);
        const std::function<void(HWND)> at_print_question = [&](HWND box) {
            if (window_test::text_of(box) != "完成" || !IsWindowVisible(GetDlgItem(box, IDYES))) return;
            asked_to_print = true;
            const std::string table = root + "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";
            const sheet::Workbook saved = steps::open_workbook(real_fs, table);
            look_at_preview(window, box, print::paginate(print::Printout{saved.sheet(1), table, {}, saved.date1904}));
        };
        for (int button = 2; button <= 7; ++button) {
            const std::vector<std::string> more = window.click(button, answers, button == 6 ? at_print_question : std::function<void(HWND)>());
            boxes.insert(boxes.end(), more.begin(), more.end());
            if (button == 6) boxes_of_6 = more;
        }
        status_after_7 = window.status_line();
        EXPECT_TRUE(answers.empty());
    }
    EXPECT_EQ(boxes, cli.boxes);
    // Button 6's table, printed without a printer: the step's error report.
    EXPECT_TRUE(asked_to_print);
    EXPECT_THAT(boxes_of_6, testing::Contains(testing::HasSubstr("没有可用的打印机")));
    EXPECT_EQ(status_after_1, "成功生成文件夹: " + root);
    EXPECT_EQ(status_after_7, cli.statuses.back());

    // The same files, with the same values; the same archive entries.
    const std::vector<fs::path> made = files_under(mine);
    ASSERT_EQ(made, files_under(theirs));
    for (const fs::path& f : made) {
        SCOPED_TRACE(files::utf8_of(f));
        const std::wstring ext = f.extension().wstring();
        if (ext == L".xls" || ext == L".xlsx") expect_same_values(mine / f, theirs / f);
        else EXPECT_EQ(bytes_of(mine / f), bytes_of(theirs / f));
    }
    const fs::path archive = fs::path(L"盘点打包") / files::native_path(workspace + ".zip");
    EXPECT_EQ(entry_names(real_d / archive), entry_names(cli_d / archive));

    // The shortcut went to the user's own Desktop.
    EXPECT_TRUE(fs::is_regular_file(shortcut));
    EXPECT_TRUE(fs::is_regular_file(cli_desktop / files::native_path(workspace + ".lnk")));
}

}  // namespace
