// The window's printer port under wine: without a default printer the step's error report; on a
// printer of wine's PostScript driver whose port is a file, one PostScript page for each page of
// the table.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/windows/windows_printer.h"
#include "tests/app/no_printer.h"
#include "tests/app/print_table_inputs.h"

namespace {

namespace fs = std::filesystem;

// Wine's ntdll exports wine_get_version and Windows' own does not, so finding the export tells the
// two apart. ntdll is loaded in every process, so its handle needs no LoadLibrary.
bool under_wine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool has_default_printer() {
    // The call with no buffer fails either way, but with a default printer it stores the length it
    // needs. Without one, size keeps the 0 set here, so it must start at 0.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    return size > 0;
}

// A printer of wine's PostScript driver that writes each job to `output`, the default printer while
// it lives. The driver takes the generic PPD that wine's spooler carries for printers without one.
class PostScriptFilePrinter {
public:
    // remove_named() finds a leftover printer by this name alone, so a printer left under an older
    // name would stay.
    static constexpr wchar_t kName[] = L"盘点测试 PostScript";
    static constexpr wchar_t kDriver[] = L"Wine PostScript Driver";

    // Any step that fails returns early and leaves printer_ null. Callers must ask ready() before
    // they print.
    explicit PostScriptFilePrinter(const fs::path& output) {
        remove_named();  // left by a run that was killed
        wchar_t folder[MAX_PATH] = {};
        DWORD size = 0;
        // The size goes in as bytes, not characters: sizeof folder, not MAX_PATH.
        if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size)) return;
        const fs::path ppd = fs::path(folder) / L"stocktake-test.ppd";
        if (!write_generic_ppd(ppd)) return;
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<wchar_t*>(kDriver);
        driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
        driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
        // The PPD already lies in the driver folder, so its bare name is enough. The string is a
        // named local because driver keeps a raw pointer into it until AddPrinterDriverExW
        // returns.
        const std::wstring data_file = ppd.filename().wstring();
        driver.pDataFile = const_cast<wchar_t*>(data_file.c_str());
        if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES)) return;
        const std::wstring port = output.wstring();  // a path as the port: the spooler copies the job there
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = const_cast<wchar_t*>(kName);
        printer.pPortName = const_cast<wchar_t*>(port.c_str());
        printer.pDriverName = const_cast<wchar_t*>(kDriver);
        printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
        printer.pDatatype = const_cast<wchar_t*>(L"RAW");
        printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
        // Level 2 must match PRINTER_INFO_2W, as level 3 matches DRIVER_INFO_3W above. The handle
        // that comes back belongs to this object.
        printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // WindowsPrinter is given no printer name in the tests below, so being the default is what
        // leads the job here.
        if (printer_) SetDefaultPrinterW(kName);
    }
    ~PostScriptFilePrinter() {
        // DeletePrinter works through the open handle, so closing comes second.
        if (printer_) {
            DeletePrinter(printer_);
            ClosePrinter(printer_);
        }
    }
    // A copy would delete and close the same printer twice.
    PostScriptFilePrinter(const PostScriptFilePrinter&) = delete;
    PostScriptFilePrinter& operator=(const PostScriptFilePrinter&) = delete;

    bool ready() const { return printer_ != nullptr; }

private:
    static bool write_generic_ppd(const fs::path& ppd) {
        // Loaded as data only: the module is mapped for its resources and none of its code runs.
        HMODULE spooler = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        HRSRC resource = spooler ? FindResourceW(spooler, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
        if (!resource) return false;
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(spooler, resource)));
        // The stream is a temporary that closes at the end of this statement, so file_size() below
        // sees all the bytes.
        std::ofstream(ppd, std::ios::binary).write(bytes, std::streamsize(SizeofResource(spooler, resource)));
        return fs::file_size(ppd) > 0;
    }
    static void remove_named() {
        // Deleting a printer needs administer rights on its handle, which a default open need not
        // grant.
        PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE old = nullptr;
        if (!OpenPrinterW(const_cast<wchar_t*>(kName), &old, &access)) return;
        DeletePrinter(old);
        ClosePrinter(old);
    }

    HANDLE printer_ = nullptr;
};

// Counts matches that do not overlap, as each search starts behind the last match. `what` must not
// be empty, or the search would never move on.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Button 6's table of 130 rows, saved by the step.
sheet::Workbook self_check_table(selfcheck_test::Workspace& w) {
    print_tables::stage_button6(w);
    // The answer is queued before run(), which takes it when the step asks.
    w.op().add_answer("no");
    w.run();
    return w.output();
}

TEST(WindowsPrinter, WithoutADefaultPrinterTheStepGetsNoPrinter) {
    if (has_default_printer()) GTEST_SKIP() << "this machine has a printer: nothing is printed on it";
    selfcheck_test::Workspace w;
    const sheet::Workbook table = self_check_table(w);
    win32::WindowsPrinter printer(GetModuleHandleW(nullptr));
    print_tables::expect_no_printer(printer, steps::printout_of(table, table.sheet(1), selfcheck_test::kOutput, step_test::kNow));
}

TEST(WindowsPrinter, EveryPageOfTheTableIsAPageOfPostScript) {
    if (!under_wine()) GTEST_SKIP() << "adds a printer to the system: only under wine";
    if (has_default_printer()) GTEST_SKIP() << "wine has a printer of its own here";
    selfcheck_test::Workspace w;
    const sheet::Workbook table = self_check_table(w);
    const print::Printout printout = steps::printout_of(table, table.sheet(1), selfcheck_test::kOutput, step_test::kNow);
    const int pages = int(print::paginate(printout).pages.size());
    // With a single page, the count below could not show that page breaks reach the printer.
    ASSERT_GE(pages, 2);

    // The process id keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("stocktake-postscript-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
    const fs::path output = folder / "table.ps";
    {
        // The block removes the printer before the checks below. Declared first, it also outlives
        // the WindowsPrinter that prints on it.
        PostScriptFilePrinter postscript(output);
        ASSERT_TRUE(postscript.ready()) << "wine's PostScript driver took no printer: " << GetLastError();
        win32::WindowsPrinter printer(GetModuleHandleW(nullptr));
        EXPECT_EQ(printer.print(printout), pages);
    }
    EXPECT_FALSE(has_default_printer()) << "the test's printer stayed";
    std::ifstream in(output, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string postscript((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Windows does not delete a file that is open here, so the stream closes before the folder
    // goes.
    in.close();
    EXPECT_EQ(postscript.rfind("%!PS-Adobe", 0), 0u) << "not PostScript: " << postscript.substr(0, 40);
    // The colon matters: a "%%Pages:" line, the total in a PostScript header, does not match
    // "%%Page:".
    EXPECT_EQ(count_of(postscript, "%%Page:"), pages);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
