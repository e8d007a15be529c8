// The zip reader on archives in the shapes other writers make (fixtures/make_zip_fixtures.py):
// stored entries and a comment, Zip64 records and extra fields, sizes in data descriptors; and a
// changed byte or an encrypted entry end in an error, never in wrong content.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outside/zip/zip_error.h"
#include "outside/zip/zip_reader.h"

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string("tests/outside/zip/fixtures/") + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string expected_text() {
    std::string one = "货号,数量\n6901234567890,3\n", all;
    for (int i = 0; i < 50; ++i) all += one;
    return all;
}

// The whole entry, read in small steps so that pieces meet inside deflate blocks.
std::string read_entry(const zip::Archive& archive, const zip::Archive::Entry& entry) {
    zip::Archive::Reader reader = archive.open(entry);
    std::string out;
    char buffer[37];
    while (std::size_t n = reader.read(buffer, sizeof buffer)) out.append(buffer, n);
    return out;
}

TEST(ZipReader, ReadsWhatOtherWritersMake) {
    const struct {
        const char* file;
        const char* entry;
    } cases[] = {
        {"stored.zip", "xl/Stored.txt"},
        {"stored.zip", "XL/stored.TXT"},  // names compare without case, as OPC part names do
        {"stored.zip", "deflated.txt"},
        {"zip64.zip", "deflated.txt"},
        {"streamed.zip", "deflated.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.entry);
        const std::string bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        const zip::Archive archive(bytes);
        const zip::Archive::Entry* entry = archive.find(c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(read_entry(archive, *entry), expected_text());
        EXPECT_EQ(archive.find("missing.txt"), nullptr);
    }
}

TEST(ZipReader, DamagedOrEncryptedEntriesGiveTheirError) {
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
        const zip::Archive archive(bytes);
        try {
            read_entry(archive, *archive.find("xl/Stored.txt"));
            FAIL() << "read without error";
        } catch (const zip::ZipError& e) {
            EXPECT_EQ(e.fault(), zip::Fault::Damaged);
            EXPECT_EQ(e.where(), "xl/Stored.txt");
            EXPECT_NE(e.description().find(c.says), std::string::npos) << e.description();
        }
    }
}

TEST(ZipReader, BytesThatAreNoArchiveOrWereCutShort) {
    const std::string whole = fixture("stored.zip");
    const struct {
        const char* name;
        std::string bytes;
        zip::Fault fault;
    } cases[] = {
        {"empty", "", zip::Fault::NotAZip},
        {"text", "货号,数量\n", zip::Fault::NotAZip},
        {"PK and nothing more", "PK\x05", zip::Fault::NotAZip},
        {"cut in half", whole.substr(0, whole.size() / 2), zip::Fault::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            zip::Archive archive(c.bytes);
            FAIL() << "read without error";
        } catch (const zip::ZipError& e) {
            EXPECT_EQ(e.fault(), c.fault) << e.description();
        }
    }
}

}  // namespace
