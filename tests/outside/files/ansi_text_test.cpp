#include <gtest/gtest.h>

#include <cstdlib>

#include "outside/files/codepage.h"
#include "temp_drive.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The ANSI code page is GBK off Windows; on Windows it is the system's, 936 on Chinese Windows.
// The Windows test run sets STOCKTAKE_EXPECT_CP936, where a different code page is a failure.
void require_chinese_code_page() {
#ifdef _WIN32
    if (GetACP() == 936) return;
    if (std::getenv("STOCKTAKE_EXPECT_CP936")) FAIL() << "ANSI code page is " << GetACP() << ", not 936";
    GTEST_SKIP() << "ANSI code page " << GetACP() << " is not Chinese";
#endif
}

TEST(AnsiText, WritesGbkLinesEndedByCrLf) {
    require_chinese_code_page();
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure()) return;
    files_test::TempDrive d;
    d.fs().create_folder("D:\\处理结果");
    d.fs().write_ansi_text("D:\\处理结果\\2、复盘单导入做单货号.txt", {"6901234567890", "00123", "A-1"});
    EXPECT_EQ(d.get(std::filesystem::path(u8"处理结果/2、复盘单导入做单货号.txt")),
              "6901234567890\r\n00123\r\nA-1\r\n");
    // the file list of the cabinet tool: a Chinese path in GBK, no byte-order mark
    d.fs().write_ansi_text("D:\\temp_filelist.txt", {"D:\\星河机场店 2024-03-05 盘点\\处理结果\\*.*"});
    EXPECT_EQ(d.get("temp_filelist.txt"),
              "D:\\\xD0\xC7\xBA\xD3\xBB\xFA\xB3\xA1\xB5\xEA 2024-03-05 \xC5\xCC\xB5\xE3\\"
              "\xB4\xA6\xC0\xED\xBD\xE1\xB9\xFB\\*.*\r\n");
}

TEST(AnsiText, RefusesACharacterTheCodePageLacksAndKeepsTheOldFile) {
    require_chinese_code_page();
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure()) return;
    files_test::TempDrive d;
    d.put("codes.txt", "old\r\n");
    try {
        d.fs().write_ansi_text("D:\\codes.txt", {"ok", "\xF0\x9F\x98\x80"});
        FAIL() << "an emoji was written in GBK";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_EQ(d.get("codes.txt"), "old\r\n");
}

}  // namespace
