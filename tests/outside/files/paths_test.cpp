/*
 * Checks how drive-letter paths become host paths, which paths are refused and with what error
 * number, and how path strings are joined and split. The parameterised tests share one map that
 * holds a single drive, so a path on another letter also shows what an unmapped drive does.
 * Expected paths are built under /drives/d and compared as values; the tests put nothing there.
 * The test of the default drives is the one that changes the environment and looks at the disk.
 */
#include <gtest/gtest.h>

#include "outside/files/files.h"
#include "outside/files/native_path.h"
#include "tests/support/temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// The letter is mapped in lower case while most cases write "D:", so the tests also hold that a
// drive's letter is matched without regard to case.
files::Drives drive_d() {
    files::Drives drives;
    drives.map('d', files::native_path("/drives/d"));
    return drives;
}

struct RealCase {
    const char* system_path;
    const char* relative;  // under D:'s folder, '/' between names
};

class DrivesReal : public testing::TestWithParam<RealCase> {};

TEST_P(DrivesReal, MapsASystemPathUnderTheDrivesFolder) {
    const RealCase c = GetParam();
    fs::path expected = files::native_path("/drives/d");
    std::string rest = c.relative;
    // Builds the expected path name by name, so the host's own separator is used. For "a/b.xls"
    // the first pass takes [0, 1) = "a", the second [2, 7) = "b.xls", and start = 8 ends the loop.
    // After the last '/' find() gives npos, which min() brings down to the length.
    for (std::size_t start = 0; start < rest.size();) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        expected /= files::native_path(rest.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(drive_d().real(c.system_path), expected) << c.system_path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DrivesReal,
    testing::Values(RealCase{"D:\\星河机场店 2024-03-05 盘点\\系统导出\\预盘单\\", "星河机场店 2024-03-05 盘点/系统导出/预盘单"},
                    RealCase{"d:\\a\\b.xls", "a/b.xls"}, RealCase{"D:/a/b.xls", "a/b.xls"},
                    RealCase{"D:\\a\\\\.\\b", "a/b"}, RealCase{"D:\\", ""}, RealCase{"D:", ""},
                    // ".." never climbs out of the drive
                    RealCase{"D:\\a\\..\\..\\..\\b", "b"}));

struct ErrorCase {
    const char* system_path;
    int number;
};

class DrivesRefuse : public testing::TestWithParam<ErrorCase> {};

TEST_P(DrivesRefuse, ThrowsTheFileErrorOfWindows) {
    const ErrorCase c = GetParam();
    try {
        drive_d().real(c.system_path);
        FAIL() << c.system_path << " was accepted";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number(), c.number) << c.system_path;
        EXPECT_NE(e.description().find(c.system_path), std::string::npos) << e.description();
    }
}

// Number 76 goes with a path that has no mapped drive in front, 52 with a character refused inside
// a name, which includes a second colon and a control character such as a tab.
INSTANTIATE_TEST_SUITE_P(
    Paths, DrivesRefuse,
    testing::Values(ErrorCase{"relative\\a.xls", 76}, ErrorCase{"", 76}, ErrorCase{"1:\\a", 76},
                    ErrorCase{"E:\\a", 76},  // a letter without a folder, also on Windows
                    ErrorCase{"D:\\a:b", 52}, ErrorCase{"D:\\a*.xls", 52}, ErrorCase{"D:\\a?", 52},
                    ErrorCase{"D:\\a\"b", 52}, ErrorCase{"D:\\a<b>", 52}, ErrorCase{"D:\\a|b", 52},
                    ErrorCase{"D:\\a\tb", 52}));

TEST(Drives, AMapHoldsTheOnlyDrives) {
    const files::Drives drives = drive_d();
    EXPECT_TRUE(drives.has('D'));
    EXPECT_TRUE(drives.has('d'));
    EXPECT_FALSE(drives.has('E'));
    EXPECT_FALSE(drives.has('1'));
#ifdef _WIN32
    EXPECT_TRUE(files::Drives().has('E'));  // no map: the real drives
    EXPECT_EQ(files::Drives().real("E:\\a"), files::native_path("E:\\a"));
#else
    EXPECT_FALSE(files::Drives().has('E'));
#endif
}

TEST(Drives, DefaultsAreFoldersInTheHomeOffWindows) {
#ifdef _WIN32
    EXPECT_FALSE(files::Drives::defaults().real("D:\\x").empty());
    EXPECT_EQ(files::Drives::defaults().real("D:\\x"), files::native_path("D:\\x"));
#else
    const char* home = std::getenv("HOME");
    if (!home) GTEST_SKIP() << "no HOME";
    const test_support::TempFolder home_folder("stocktake-home");
    const fs::path& fake_home = home_folder.path();
    // HOME points at the temporary folder just for the call of defaults() and is put back before
    // the expectations, so the drives must keep the folder they found then. Without a HOME to put
    // back, the test is skipped.
    setenv("HOME", fake_home.c_str(), 1);
    const files::Drives drives = files::Drives::defaults();
    setenv("HOME", home, 1);
    EXPECT_EQ(drives.real("D:\\x"), fake_home / ".stocktake/drives/D/x");
    EXPECT_EQ(drives.real("C:\\temp_filelist.txt"), fake_home / ".stocktake/drives/C/temp_filelist.txt");
    EXPECT_TRUE(fs::is_directory(fake_home / ".stocktake/drives/D"));
#endif
}

// One backslash is put between folder and name only if the folder doesn't end in one. "D:" gets it
// too, since on Windows "D:b.xls" means a file in the drive's current folder, not in its root.
TEST(SystemPaths, JoinAndNameOf) {
    EXPECT_EQ(files::join("D:\\a", "b.xls"), "D:\\a\\b.xls");
    EXPECT_EQ(files::join("D:\\a\\", "b.xls"), "D:\\a\\b.xls");
    EXPECT_EQ(files::join("D:", "b.xls"), "D:\\b.xls");
    EXPECT_EQ(files::file_name_of("D:\\a\\存货盘点单（A01）.xls"), "存货盘点单（A01）.xls");
    EXPECT_EQ(files::file_name_of("b.xls"), "b.xls");
    EXPECT_EQ(files::file_name_of("D:\\a\\"), "");
}

}  // namespace
