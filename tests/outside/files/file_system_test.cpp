/*
 * Runs files::FileSystem against a real temporary folder that TempDrive maps as drive D:. A test
 * lays out its files with put() or std::filesystem, acts through d.fs() with Windows-style paths,
 * and then looks at the disk itself with get() or std::filesystem, so that a wrong path mapping
 * cannot hide behind the code under test. Failures are compared by the number of the FileError,
 * which error_of() turns into a plain value. The saving tests also list the folder afterwards, to
 * see that no temporary file stayed behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "outside/files/temp_files.h"
#include "temp_drive.h"
#include "tests/support/small_disk.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using files_test::TempDrive;

// The number of the FileError that `action` throws, or 0.
int error_of(const std::function<void()>& action) {
    // Only FileError is caught. Any other exception leaves the function and fails the test, so it
    // cannot pass for 0, "no error".
    try {
        action();
    } catch (const files::FileError& e) {
        return e.number();
    }
    return 0;
}

// Root may write despite missing write permission, so checks that rest on such a refusal must be
// skipped for it. On Windows those checks are compiled out.
bool running_as_root() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// From char8_t the path is read as UTF-8 on every platform. Plain char text would go through the
// ANSI code page on Windows and could spoil the Chinese names.
fs::path u8(const char8_t* text) { return fs::path(text); }

TEST(FileSystem, ExistenceTestsTellFilesFromFolders) {
    TempDrive d;
    fs::create_directory(d.folder() / "folder");
    d.put("file.xls", "x");
    const auto& fs = d.fs();
    EXPECT_TRUE(fs.drive_exists("D:"));
    EXPECT_TRUE(fs.drive_exists("d:"));
    EXPECT_FALSE(fs.drive_exists("Q:"));
    EXPECT_TRUE(fs.folder_exists("D:\\folder"));
    EXPECT_TRUE(fs.folder_exists("D:\\folder\\"));
    EXPECT_FALSE(fs.folder_exists("D:\\file.xls"));
    EXPECT_TRUE(fs.file_exists("D:\\file.xls"));
    EXPECT_FALSE(fs.file_exists("D:\\folder"));
    EXPECT_FALSE(fs.file_exists("D:\\missing.xls"));
    // A malformed or relative path is answered with false, not with an exception.
    EXPECT_FALSE(fs.file_exists("D:\\bad*name"));
    EXPECT_FALSE(fs.folder_exists("relative"));
}

TEST(FileSystem, DriveWhoseFolderIsGoneDoesNotExist) {
    files::Drives drives;
    // Mapping a letter is not enough: the drive exists only while its folder does.
    drives.map('D', fs::temp_directory_path() / "stocktake-no-such-drive");
    EXPECT_FALSE(files::FileSystem(drives).drive_exists("D:"));
}

TEST(FileSystem, CreateFolderMakesOneLevel) {
    TempDrive d;
    // This variable hides the namespace alias for `fs.` calls, yet fs:: below still means
    // std::filesystem, because lookup before :: ignores variables.
    const auto& fs = d.fs();
    fs.create_folder("D:\\星河机场店 2024-03-05 盘点");
    fs.create_folder("D:\\星河机场店 2024-03-05 盘点\\系统导出\\");
    EXPECT_TRUE(fs::is_directory(d.folder() / u8(u8"星河机场店 2024-03-05 盘点") / u8(u8"系统导出")));
    // 58 comes back when the name is taken, by a folder here and by a file below. 76 comes back
    // when the parent is missing, as only the last level is made.
    EXPECT_EQ(error_of([&] { fs.create_folder("D:\\星河机场店 2024-03-05 盘点"); }), 58);
    EXPECT_EQ(error_of([&] { fs.create_folder("D:\\无\\预盘单"); }), 76);
    d.put("file", "");
    EXPECT_EQ(error_of([&] { fs.create_folder("D:\\file"); }), 58);
}

TEST(FileSystem, DeleteFolderTakesReadOnlyEntriesAlong) {
    TempDrive d;
    fs::create_directories(d.folder() / "ws" / "sub");
    d.put("ws/sub/locked.xls", "x");
    d.put("ws/top.xls", "x");
    // Windows refuses to delete a file that is read-only itself.
    fs::permissions(d.folder() / "ws/sub/locked.xls", fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(d.folder() / "ws/top.xls", fs::perms::owner_write, fs::perm_options::remove);
    // On POSIX it is the folder's permission that counts: without write permission on sub,
    // locked.xls cannot be removed from it. The deletion has to lift both kinds of protection.
    fs::permissions(d.folder() / "ws/sub", fs::perms::owner_write, fs::perm_options::remove);
    d.fs().delete_folder("D:\\ws\\");
    EXPECT_FALSE(fs::exists(d.folder() / "ws"));
    EXPECT_EQ(error_of([&] { d.fs().delete_folder("D:\\ws"); }), 76);
    // The root of a drive is refused with 70 and its folder stays, although a plain recursive
    // delete could remove it.
    EXPECT_EQ(error_of([&] { d.fs().delete_folder("D:\\"); }), 70);
    EXPECT_TRUE(fs::exists(d.folder()));
}

TEST(FileSystem, DeleteFileIsForcedAndForFilesOnly) {
    TempDrive d;
    d.put("a.xls", "x");
    fs::permissions(d.folder() / "a.xls", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directory(d.folder() / "folder");
    d.fs().delete_file("D:\\a.xls");
    EXPECT_FALSE(fs::exists(d.folder() / "a.xls"));
    EXPECT_EQ(error_of([&] { d.fs().delete_file("D:\\a.xls"); }), 53);
    // A folder counts as a missing file here: the same 53 as for a.xls, which is already gone.
    EXPECT_EQ(error_of([&] { d.fs().delete_file("D:\\folder"); }), 53);
    EXPECT_TRUE(fs::exists(d.folder() / "folder"));
}

TEST(FileSystem, RenameRefusesToReplace) {
    TempDrive d;
    d.put("a.cab", "cab");
    d.put("old.zip", "zip");
    EXPECT_EQ(error_of([&] { d.fs().rename("D:\\a.cab", "D:\\old.zip"); }), 58);
    EXPECT_EQ(d.get("old.zip"), "zip");
    d.fs().rename("D:\\a.cab", "D:\\归档.zip");
    EXPECT_EQ(d.get(u8(u8"归档.zip")), "cab");
    // The rename above moved a.cab away, so now the source is missing: 53, not 58.
    EXPECT_EQ(error_of([&] { d.fs().rename("D:\\a.cab", "D:\\b.zip"); }), 53);
}

TEST(FileSystem, ListsFilesOnlyInNtfsOrderWithoutHiddenOnes) {
    TempDrive d;
    // The names are chosen so that plain byte order would fail: it gives A, B2, a_1, b. Compared
    // in upper case, '.' comes before '_' and before '2', which gives A.xls, a_1.xls, b.xls,
    // B2.xls, with the Chinese name last.
    for (const char8_t* name : {u8"b.xls", u8"存货盘点单（A01）.xls", u8"A.xls", u8"a_1.xls", u8"B2.xls"})
        d.put(u8(name), "x");
    fs::create_directory(d.folder() / "a folder");
#ifdef _WIN32
    d.put("hidden.xls", "x");
    // Hidden means the file attribute on Windows and a leading dot elsewhere, so each platform
    // makes its own kind.
    SetFileAttributesW((d.folder() / "hidden.xls").c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
    d.put(".hidden.xls", "x");
#endif
    std::vector<std::string> names, paths;
    for (const files::FileEntry& e : d.fs().list_files("D:\\")) {
        names.push_back(e.name);
        paths.push_back(e.path);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.xls", "a_1.xls", "b.xls", "B2.xls", "存货盘点单（A01）.xls"}));
    EXPECT_EQ(paths.back(), "D:\\存货盘点单（A01）.xls");
    // The drive may be given without its backslash; the paths that come back still have it. The
    // size is asserted first because [0] on an empty list would be undefined.
    ASSERT_EQ(d.fs().list_folders("D:").size(), 1u);
    EXPECT_EQ(d.fs().list_folders("D:")[0].path, "D:\\a folder");
    EXPECT_EQ(error_of([&] { d.fs().list_files("D:\\missing"); }), 76);
}

TEST(FileSystem, ChineseNamesReachTheDiskAsThemselves) {
    TempDrive d;
    d.fs().create_folder("D:\\星河机场店 2024-03-05 盘点");
    d.fs().replace_file("D:\\星河机场店 2024-03-05 盘点\\预盘单仓库总和.xls", "bytes");
    std::vector<std::string> on_disk;
    for (const auto& entry : fs::recursive_directory_iterator(d.folder())) {
#ifdef _WIN32
        // Checked through the wide names Windows itself gives, not through our own conversion.
        const std::wstring name = entry.path().filename().wstring();
        // Names are reduced to "folder" or "file", so a garbled or unexpected one shows up as
        // "other" and fails the comparison below.
        on_disk.push_back(name == L"星河机场店 2024-03-05 盘点" ? "folder"
                          : name == L"预盘单仓库总和.xls"       ? "file"
                                                                : "other");
#else
        const std::string name = entry.path().filename().string();
        on_disk.push_back(name == "星河机场店 2024-03-05 盘点" ? "folder"
                          : name == "预盘单仓库总和.xls"       ? "file"
                                                               : "other");
#endif
    }
    // Directory iteration has no fixed order.
    std::sort(on_disk.begin(), on_disk.end());
    EXPECT_EQ(on_disk, (std::vector<std::string>{"file", "folder"}));
    EXPECT_EQ(d.fs().read_bytes("D:\\星河机场店 2024-03-05 盘点\\预盘单仓库总和.xls"), "bytes");
    EXPECT_EQ(d.fs().file_length("D:\\星河机场店 2024-03-05 盘点\\预盘单仓库总和.xls"), 5u);
}

TEST(FileSystem, ReplaceFileSwapsTheWholeFileAndLeavesNothingBeside) {
    TempDrive d;
    // The old text is longer than the new one on purpose: writing over it in place without
    // truncating would leave a tail of 997 bytes.
    d.put("out.xls", std::string(1000, 'o'));
    d.fs().replace_file("D:\\out.xls", "new");
    EXPECT_EQ(d.get("out.xls"), "new");
    // Empty text is still a file, of length 0.
    d.fs().replace_file("D:\\fresh.xls", "");
    EXPECT_EQ(d.fs().file_length("D:\\fresh.xls"), 0u);
    std::vector<std::string> names;
    // A leftover temporary file would appear here, as its name does not start with a dot.
    for (const auto& e : d.fs().list_files("D:\\")) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"fresh.xls", "out.xls"}));
}

TEST(FileSystem, FailedReplaceLeavesTheOlderFile) {
    TempDrive d;
    EXPECT_EQ(error_of([&] { d.fs().replace_file("D:\\missing\\out.xls", "new"); }), 76);
    fs::create_directory(d.folder() / "out.xls");
    // A folder that holds the target's name is not replaced: 70, and it stays a folder.
    EXPECT_EQ(error_of([&] { d.fs().replace_file("D:\\out.xls", "new"); }), 70);
    EXPECT_TRUE(fs::is_directory(d.folder() / "out.xls"));
    d.put("locked.xls", "old");
    // A POSIX rename would replace a read-only file, since only the folder's permission counts,
    // but here it must be refused. This runs before the skip for root, so root must get 70 as
    // well.
    fs::permissions(d.folder() / "locked.xls", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(error_of([&] { d.fs().replace_file("D:\\locked.xls", "new"); }), 70);
    EXPECT_EQ(d.get("locked.xls"), "old");

    // The write beside the file fails: nothing of it stays.
    if (running_as_root()) GTEST_SKIP() << "root writes into read-only folders";
#ifndef _WIN32
    fs::create_directory(d.folder() / "ro");
    d.put("ro/out.xls", "old");
    // Here out.xls itself stays writable and only its folder is locked, so the refusal comes from
    // the folder.
    fs::permissions(d.folder() / "ro", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(error_of([&] { d.fs().replace_file("D:\\ro\\out.xls", "new"); }), 70);
    EXPECT_EQ(d.get("ro/out.xls"), "old");
    EXPECT_EQ(d.fs().list_files("D:\\ro").size(), 1u);
#endif
}

// Files that belong together are replaced as one: all of them new, or all of them as they were.
TEST(FileSystem, FilesReplacedTogetherAreAllNewOrAllOld) {
    TempDrive d;
    d.put("table.xls", "old table");
    d.put("codes.txt", "old codes");
    const std::vector<files::Replacement> both = {{"D:\\table.xls", "new table"}, {"D:\\codes.txt", "new codes"}};
    // Lists the drive anew at each call, so one lambda serves before and after the saves.
    const auto names = [&] {
        std::vector<std::string> n;
        for (const auto& e : d.fs().list_files("D:\\")) n.push_back(e.name);
        return n;
    };

    // The disk runs full on the second file: neither older file is touched, nothing stays beside.
    const test_support::SmallDisk full(d.fs().drives(), 12);
    // Both texts are 9 bytes, 18 together. With 12 to spend, the first fits and the second does
    // not, so the failure comes when one new file is already written.
    EXPECT_EQ(error_of([&] { full.replace_files(both); }), 61);
    EXPECT_EQ(d.get("table.xls"), "old table");
    EXPECT_EQ(d.get("codes.txt"), "old codes");
    EXPECT_EQ(names(), (std::vector<std::string>{"codes.txt", "table.xls"}));

    // One that cannot be replaced (a folder) stops all of them.
    fs::create_directory(d.folder() / "held.xls");
    // table.xls comes first and could be replaced by itself. It must keep its old text, so a
    // failure on a later entry may not leave an earlier one changed.
    EXPECT_EQ(error_of([&] { d.fs().replace_files({{"D:\\table.xls", "x"}, {"D:\\held.xls", "y"}}); }), 70);
    EXPECT_EQ(d.get("table.xls"), "old table");

    d.fs().replace_files(both);
    EXPECT_EQ(d.get("table.xls"), "new table");
    EXPECT_EQ(d.get("codes.txt"), "new codes");
    // A file without bytes goes along with the others.
    d.fs().replace_files({{"D:\\table.xls", "newer"}, {"D:\\codes.txt", std::nullopt}});
    // std::nullopt means the file is to go: codes.txt is missing from names() afterwards. That
    // differs from empty text, with which replace_file makes an empty file.
    EXPECT_EQ(d.get("table.xls"), "newer");
    EXPECT_EQ(names(), (std::vector<std::string>{"table.xls"}));
}

TEST(FileSystem, ReadsAndMeasuresFilesOnly) {
    TempDrive d;
    fs::create_directory(d.folder() / "folder");
    // A folder and a missing file both give 53, while a letter that is not mapped gives 76.
    EXPECT_EQ(error_of([&] { d.fs().read_bytes("D:\\folder"); }), 53);
    EXPECT_EQ(error_of([&] { d.fs().file_length("D:\\missing.xls"); }), 53);
    EXPECT_EQ(error_of([&] { d.fs().read_bytes("Q:\\a.xls"); }), 76);
}

// A file past the reader's limit is refused by its length, before it is read: a sparse file of
// gigabytes costs nothing to make and would take as much memory to read.
TEST(FileSystem, ReadRefusesAFilePastItsLimitBeforeReadingIt) {
    TempDrive d;
    d.put("small.xls", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass under a limit of 1000 and fail under 999.
    EXPECT_EQ(d.fs().read_bytes("D:\\small.xls", 1000).size(), 1000u);
    EXPECT_EQ(error_of([&] { d.fs().read_bytes("D:\\small.xls", 999); }), 1007);

    d.put("huge.xls", "");
    // The cast is needed because 3 << 30 is 3,221,225,472, more than an int holds.
    fs::resize_file(d.folder() / "huge.xls", std::uintmax_t(3) << 30);
    // Caught by hand, since error_of() would drop the description, which is checked too.
    try {
        d.fs().read_bytes("D:\\huge.xls", std::uint64_t(256) << 20);
        ADD_FAILURE() << "read past the limit";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number(), 1007);
        // Sizes are shown in binary units: 3 << 30 bytes as 3.0 GB and 256 << 20 bytes as 256 MB.
        EXPECT_EQ(e.description(), "文件过大（3.0 GB，可读取的上限为 256 MB），不能读取：D:\\huge.xls");
    }
}

// Our temporary files carry one pattern; a save removes those that a killed run left in its
// folder, and nothing that merely looks like them.
TEST(FileSystem, ASaveRemovesTheTemporaryFilesOfRunsThatAreGone) {
    using files::temp_files::owner_of;
    const std::string ours = files::temp_files::name_for("预盘单仓库总和.xls");
    ASSERT_TRUE(owner_of(ours));
    EXPECT_TRUE(ours.starts_with("预盘单仓库总和.xls.stocktake-")) << ours;
    // 4000000000 is above the largest signed 32-bit number, 2147483647, so process ids must be
    // read as unsigned.
    EXPECT_EQ(owner_of("a.xls.stocktake-4000000000-7.tmp"), 4000000000u);
    // The archive a Windows archiver writes for us keeps the extension it insists on.
    EXPECT_TRUE(files::temp_files::archive_name_for("店.zip").ends_with(".tmp.zip"));
    EXPECT_EQ(owner_of("店.zip.stocktake-7-1.tmp.zip"), 7u);
    // Near misses, in order: no marker, an id that is not a number, no counter, no name before the
    // marker, text after .tmp, an empty counter, and digits without the word stocktake.
    for (const char* other : {"a.xls.tmp", "a.xls.stocktake-x-1.tmp", "a.xls.stocktake-12.tmp", ".stocktake-1-2.tmp",
                              "a.xls.stocktake-1-2.tmp.bak", "a.xls.stocktake-1-.tmp", "a.xls.12-3.tmp"})
        EXPECT_FALSE(owner_of(other)) << other;

    TempDrive d;
    const std::string gone = "out.xls.stocktake-4000000000-0.tmp";  // no such process can exist
    const std::string live = files::temp_files::name_for("out.xls");  // this process, saving now
    // Its owner is this very process, so only its age can mark it as left over.
    const std::string old = files::temp_files::name_for("old.xls");   // a live id, but two days old
    for (const std::string& name : {gone, live, old}) d.put(name, "half a file");
    // Set after put(), which would otherwise leave the file with the present time.
    fs::last_write_time(d.folder() / old, fs::file_time_type::clock::now() - std::chrono::hours(48));
    const char* others[] = {"out.xls.tmp", "notes.tmp", "a.xls.stocktake-x-1.tmp", "a.xls.12345-0.tmp"};
    for (const char* name : others) d.put(name, "theirs");
    // The name fits the pattern and its owner is gone, but it is a folder, so it must stay.
    fs::create_directory(d.folder() / "b.xls.stocktake-4000000000-1.tmp");

    // Saving out.xls clears the whole folder of leftovers, including the one that belongs to
    // old.xls.
    d.fs().replace_file("D:\\out.xls", "new");
    EXPECT_FALSE(fs::exists(d.folder() / gone));
    EXPECT_FALSE(fs::exists(d.folder() / old));
    // A recent file of a running process may be a save still under way; removing it would break
    // that save.
    EXPECT_TRUE(fs::exists(d.folder() / live));
    for (const char* name : others) EXPECT_EQ(d.get(name), "theirs") << name;
    EXPECT_TRUE(fs::is_directory(d.folder() / "b.xls.stocktake-4000000000-1.tmp"));
    EXPECT_EQ(d.get("out.xls"), "new");
}

#ifndef _WIN32
// Names that no Windows drive can hold are left out of listings, as Windows would never show them.
TEST(FileSystem, ListingsLeaveOutNamesThatWindowsCannotHold) {
    TempDrive d;
    // Covers the punctuation Windows forbids in names and two control characters, tab and bell.
    // The slash is missing because POSIX names cannot hold it either.
    const char* invalid[] = {"a:b.xls", "q?.xls", "star*.xls", "quote\".xls", "lt<.xls", "gt>.xls", "pipe|.xls",
                             "back\\slash.xls", "tab\t.xls", "bell\x07.xls"};
    for (const char* name : invalid) d.put(name, "x");
    d.put("ok.xls", "x");
    // Folder listings must apply the same rule as file listings.
    fs::create_directory(d.folder() / "x|y");
    fs::create_directory(d.folder() / "folder");
    std::vector<std::string> files, folders;
    for (const auto& e : d.fs().list_files("D:\\")) files.push_back(e.name);
    for (const auto& e : d.fs().list_folders("D:\\")) folders.push_back(e.name);
    EXPECT_EQ(files, std::vector<std::string>{"ok.xls"});
    EXPECT_EQ(folders, std::vector<std::string>{"folder"});
}
#endif

TEST(FileSystem, CopyFolderMergesIntoTheTargetOverwriting) {
    TempDrive d;
    fs::create_directories(d.folder() / "src/sub");
    d.put("src/a.xls", "new");
    d.put("src/sub/b.xls", "b");
    fs::create_directory(d.folder() / "backup");
    d.put("backup/a.xls", "old");
    d.put("backup/keep.xls", "keep");
    // All three cases of a merge: a.xls exists on both sides and is overwritten, sub is new and
    // comes along with its file, and keep.xls exists only in the target and stays.
    d.fs().copy_folder("D:\\src\\", "D:\\backup");
    EXPECT_EQ(d.get("backup/a.xls"), "new");
    EXPECT_EQ(d.get("backup/sub/b.xls"), "b");
    EXPECT_EQ(d.get("backup/keep.xls"), "keep");
    // A target that does not exist is made, and the contents land directly in it, not in a src
    // folder below it.
    d.fs().copy_folder("D:\\src", "D:\\备份 2024");
    EXPECT_EQ(d.get(u8(u8"备份 2024/a.xls")), "new");
    EXPECT_EQ(error_of([&] { d.fs().copy_folder("D:\\none", "D:\\x"); }), 76);
    // Only the last level of the target is made: with its parent missing the copy fails with 76,
    // as it does for a missing source.
    EXPECT_EQ(error_of([&] { d.fs().copy_folder("D:\\src", "D:\\no\\x"); }), 76);
}

}  // namespace
