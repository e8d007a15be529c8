// The zip reader on archives in the shapes other writers make (fixtures/zip/make_zip_fixtures.py):
// stored entries and a comment, Zip64 records and extra fields, sizes in data descriptors; and a
// changed byte or an encrypted entry end in the staff's error, never in wrong content.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outside/sheet/error.h"
#include "outside/xlsx/zip_package.h"

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string("tests/outside/xlsx/fixtures/zip/") + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string expected_text() {
    std::string one = "货号,数量\n6901234567890,3\n", all;
    for (int i = 0; i < 50; ++i) all += one;
    return all;
}

TEST(ZipArchive, ReadsWhatOtherWritersMake) {
    const struct {
        const char* file;
        const char* entry;
    } cases[] = {
        {"stored.zip", "xl/Stored.txt"},
        {"stored.zip", "XL/stored.TXT"},  // part names compare without case
        {"stored.zip", "deflated.txt"},
        {"zip64.zip", "deflated.txt"},
        {"streamed.zip", "deflated.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.entry);
        const std::string bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        xlsx::PackageReader reader(bytes);
        EXPECT_EQ(reader.read(c.entry), expected_text());
        std::string pieces;
        EXPECT_TRUE(reader.read_in_pieces(c.entry, [&](std::string_view p) { pieces += p; }));
        EXPECT_EQ(pieces, expected_text());
        EXPECT_FALSE(reader.read("missing.txt"));
    }
}

TEST(ZipArchive, DamagedOrEncryptedEntriesGiveTheirError) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"bad_crc.zip", "CRC"},
        {"encrypted.zip", "加密"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = fixture(c.file);  // the reader reads them where they are
        xlsx::PackageReader reader(bytes);
        try {
            reader.read("xl/Stored.txt");
            FAIL() << "read without error";
        } catch (const sheet::WorkbookError& e) {
            EXPECT_EQ(e.number(), sheet::error_number::kDamaged);
            EXPECT_NE(e.description().find(c.says), std::string::npos) << e.description();
        }
    }
}

}  // namespace
