// Inflating ahead on a thread gives the pieces, and the failure, a plain read gives, in the same
// order; and a reader may stop in the middle of an entry.
#include <gtest/gtest.h>

#include <zlib.h>

#include "outside/zip/read_ahead.h"
#include "outside/zip/zip_error.h"
#include "outside/zip/zip_reader.h"
#include "outside/zip/zip_writer.h"

namespace {

// Rows of a sheet with numbers that change, so that deflate leaves work for inflate.
std::string sheet_text(std::size_t bytes) {
    std::string text;
    for (unsigned n = 0; text.size() < bytes; ++n)
        text += "<row r=\"" + std::to_string(n) + "\"><c r=\"C" + std::to_string(n) + "\" t=\"s\"><v>" +
                std::to_string(n * 2654435761u % 100003) + "</v></c></row>";
    text.resize(bytes);
    return text;
}

std::string archive_of(const std::string& content) {
    zip::Writer writer;
    writer.add("xl/worksheets/sheet1.xml", content);
    return writer.finish();
}

// Every piece through ReadAhead, and how many came whole.
std::string read_ahead(const zip::Archive& archive, std::size_t piece, std::size_t* pieces = nullptr) {
    zip::Archive::Reader file = archive.open(*archive.find("xl/worksheets/sheet1.xml"));
    zip::ReadAhead ahead(file, piece);
    std::string out;
    std::size_t count = 0;
    for (std::string_view p = ahead.next(); !p.empty(); p = ahead.next()) {
        EXPECT_LE(p.size(), piece);
        if (!out.empty()) {
            EXPECT_EQ(out.size() % piece, 0u) << "a short piece before the last";
        }
        out += p;
        ++count;
    }
    if (pieces) *pieces = count;
    return out;
}

TEST(ReadAhead, GivesTheEntryPieceByPiece) {
    const std::size_t piece = 4096;
    const struct {
        const char* name;
        std::size_t bytes;
        std::size_t pieces;
    } cases[] = {
        {"empty", 0, 0},
        {"under one piece", 1000, 1},
        {"exactly one piece", piece, 1},
        {"whole pieces, more than the slots", 7 * piece, 7},
        {"many pieces and a part", 100 * piece + 17, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = sheet_text(c.bytes);
        const std::string bytes = archive_of(content);
        const zip::Archive archive(bytes);
        std::size_t pieces = 0;
        EXPECT_TRUE(read_ahead(archive, piece, &pieces) == content);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(ReadAhead, AFailureComesAfterThePiecesBeforeIt) {
    const std::string content = sheet_text(300000);
    std::string bytes = archive_of(content);
    // The directory's CRC-32 of the entry, changed: every piece inflates, then the check fails.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size()));
    const std::string stated{char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24)};
    const std::size_t at = bytes.rfind(stated);
    ASSERT_NE(at, std::string::npos);
    bytes[at] ^= 0x01;

    const zip::Archive archive(bytes);
    zip::Archive::Reader file = archive.open(*archive.find("xl/worksheets/sheet1.xml"));
    zip::ReadAhead ahead(file, 65536);
    std::string got;
    try {
        for (std::string_view p = ahead.next(); !p.empty(); p = ahead.next()) got += p;
        FAIL() << "read without error";
    } catch (const zip::ZipError& e) {
        EXPECT_EQ(e.fault(), zip::Fault::Damaged);
        EXPECT_NE(e.description().find("CRC"), std::string::npos) << e.description();
    }
    // Every whole piece came before the failure; the last, short one is where it was found.
    EXPECT_EQ(got.size(), content.size() / 65536 * 65536);
    EXPECT_TRUE(content.compare(0, got.size(), got) == 0);
}

TEST(ReadAhead, TheReaderMayStopInTheMiddle) {
    const std::string content = sheet_text(1 << 20);
    const std::string bytes = archive_of(content);
    const zip::Archive archive(bytes);
    for (int taken : {0, 1, 2, 5}) {
        SCOPED_TRACE(taken);
        zip::Archive::Reader file = archive.open(*archive.find("xl/worksheets/sheet1.xml"));
        zip::ReadAhead ahead(file, 8192);
        for (int i = 0; i < taken; ++i) EXPECT_EQ(ahead.next().size(), 8192u);
    }  // the thread, waiting for a free slot or inflating, ends with the reader
}

}  // namespace
