/*
 * Decodes BIFF strings to UTF-8, either from a cursor over contiguous bytes or from a PieceReader
 * over a record and its CONTINUEs. Characters that cross into a new piece meet an option byte
 * there, while counts, run data and phonetic data cross without one. The shared string table is
 * pulled through a single PieceReader, so each string must be consumed whole, trailing data
 * included, for the next to start in the right place.
 */
#include "outside/xls/biff_strings.h"

#include <algorithm>

#include "outside/text/code_pages.h"
#include "outside/text/unicode.h"

namespace xls {

namespace {
// Characters into UTF-8, written in place: strings are most of a large workbook's reading.
void append_chars(std::string& out, std::string_view raw, bool high_byte) {
    const std::size_t at = out.size();
    if (!high_byte) {  // Latin-1: one or two bytes each
        // Grows to the worst case, then trims: the bytes 0x41 0xE9 reserve four bytes and use
        // three.
        out.resize(at + raw.size() * 2);
        char* p = out.data() + at;
        for (char c : raw) p = text::put_utf8(p, std::uint8_t(c));
        out.resize(std::size_t(p - out.data()));
        return;
    }
    // A surrogate pair split across CONTINUE pieces reads as two U+FFFD, which no writer we know
    // produces.
    text::append_utf16le_as_utf8(out, raw);
}
}  // namespace

std::string read_unicode_string(Cursor& c, LengthField len) {
    std::size_t cch = len == LengthField::Byte ? c.u8() : c.u16();
    std::uint8_t flags = c.u8();
    std::size_t runs = flags & 0x08 ? c.u16() : 0;
    std::size_t ext = flags & 0x04 ? c.u32() : 0;
    bool high = flags & 0x01;
    std::string out;
    append_chars(out, c.bytes(cch * (high ? 2 : 1)), high);
    // Trailing sizes larger than what is left stop at the end of the data.
    c.skip(std::min(c.remaining(), runs * 4 + ext));
    return out;
}

std::string read_byte_string(Cursor& c, LengthField len, int code_page) {
    std::size_t cch = len == LengthField::Byte ? c.u8() : c.u16();
    return text::decode_code_page(c.bytes(cch), code_page);
}

PieceReader::PieceReader(const Record& r) {
    // The record's own data goes in even when empty, so pieces_ always has an element for piece_
    // to index.
    pieces_.push_back(r.data);
    pieces_.insert(pieces_.end(), r.continues.begin(), r.continues.end());
}

bool PieceReader::next_piece() {
    // A loop rather than a single step, because CONTINUE records may be empty.
    while (pos_ >= pieces_[piece_].size()) {
        if (piece_ + 1 >= pieces_.size()) return false;
        ++piece_;
        pos_ = 0;
    }
    return true;
}

bool PieceReader::at_end() { return !next_piece(); }

std::uint8_t PieceReader::u8() {
    if (!next_piece()) damaged("共享字符串表数据不完整");
    return std::uint8_t(pieces_[piece_][pos_++]);
}

std::uint16_t PieceReader::u16() {
    // The two bytes may lie in different pieces; reading the low one in its own statement fixes
    // the order.
    unsigned lo = u8();
    return std::uint16_t(lo | unsigned(u8()) << 8);
}

// Run and phonetic data continue without an option byte.
void PieceReader::skip(std::size_t n) {
    while (n > 0) {
        if (!next_piece()) damaged("共享字符串表数据不完整");
        std::size_t take = std::min(n, pieces_[piece_].size() - pos_);
        pos_ += take;
        n -= take;
    }
}

std::string PieceReader::characters(std::size_t count, bool high) {
    std::string out;
    characters(count, high, out);
    return out;
}

void PieceReader::characters(std::size_t count, bool high, std::string& out) {
    out.reserve(out.size() + count);
    while (count > 0) {
        // next_piece() would not do here, since it leaves the option byte to be read as a
        // character.
        if (pos_ >= pieces_[piece_].size()) {
            if (piece_ + 1 >= pieces_.size()) damaged("共享字符串表数据不完整");
            ++piece_;
            pos_ = 0;
            if (pieces_[piece_].empty()) continue;
            // The width may change mid-string: of 10 characters, 4 may be single bytes in one
            // piece and the other 6 take 12 bytes in the next.
            high = std::uint8_t(pieces_[piece_][pos_++]) & 0x01;
        }
        std::size_t width = high ? 2 : 1;
        std::size_t avail = (pieces_[piece_].size() - pos_) / width;
        // One byte left of a two-byte character cannot be decoded, and without this check the loop
        // would never advance.
        if (avail == 0) damaged("共享字符串的字符被拆开");
        std::size_t take = std::min(count, avail);
        append_chars(out, pieces_[piece_].substr(pos_, take * width), high);
        pos_ += take * width;
        count -= take;
    }
}

std::string PieceReader::rich_extended_string() {
    std::string s;
    rich_extended_string(s);
    return s;
}

void PieceReader::rich_extended_string(std::string& s) {
    s.clear();
    std::size_t cch = u16();
    std::uint8_t flags = u8();
    std::size_t runs = flags & 0x08 ? u16() : 0;
    std::size_t ext = 0;
    if (flags & 0x04) {
        // The 32-bit size is put together from two halves, low half first.
        ext = u16();
        ext |= std::size_t(u16()) << 16;
    }
    characters(cch, flags & 0x01, s);
    skip(runs * 4 + ext);
}

std::string PieceReader::unicode_string() {
    std::size_t cch = u16();
    std::uint8_t flags = u8();
    return characters(cch, flags & 0x01);
}

std::vector<sheet::Value> read_shared_strings(const Record& sst) {
    PieceReader r(sst);
    r.u16(), r.u16();  // cstTotal
    std::size_t unique = r.u16();
    unique |= std::size_t(r.u16()) << 16;
    std::vector<sheet::Value> out;
    // Each string takes at least three bytes, so the data bounds what we reserve.
    std::size_t bytes = sst.data.size();
    for (auto c : sst.continues) bytes += c.size();
    out.reserve(std::min(unique, bytes / 3));
    std::string text;
    while (out.size() < unique && !r.at_end()) {
        r.rich_extended_string(text);
        out.emplace_back(std::string_view(text));
    }
    return out;
}

}  // namespace xls
