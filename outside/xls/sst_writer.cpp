/*
 * Gathers distinct texts under fixed indexes, then writes them as an SST record, the CONTINUE
 * records it needs and an EXTSST record that points into them. New strings go through insert(),
 * which extends the hash index and strings_ in step, so an index is a position in strings_.
 * write() has load() turn each string into one-byte or two-byte characters and cuts these at the
 * record limit. Adding must be finished before write(), which puts the counts first.
 */
#include "outside/xls/sst_writer.h"

#include <algorithm>
#include <bit>
#include <string>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_write.h"
#include "outside/text/unicode.h"

namespace xls {

std::uint32_t SharedStringsWriter::add(std::string_view s) {
    return insert(s, sheet::TextIndex::hash(s));
}

// Texts go 64 at a time, so 130 are taken as 64, 64 and 2. Each gets an index in the order given;
// a repeat within a batch is found because the inserts run one by one.
void SharedStringsWriter::add_all(std::span<const std::string_view> texts, std::vector<std::uint32_t>& indexes) {
    std::uint64_t hashes[kBatch];
    for (std::size_t from = 0; from < texts.size(); from += kBatch) {
        const auto batch = texts.subspan(from, std::min(kBatch, texts.size() - from));
        index_.make_room(strings_.size(), batch.size(), text_at());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            hashes[i] = sheet::TextIndex::hash(batch[i]);
            index_.prefetch(hashes[i]);
        }
        for (std::size_t i = 0; i < batch.size(); ++i) indexes.push_back(insert(batch[i], hashes[i]));
    }
}

// total_ counts every occurrence and strings_ only distinct texts; the SST header needs both. The
// size passed in is the position a new string will take, so the push_back must come before the
// next lookup.
std::uint32_t SharedStringsWriter::insert(std::string_view s, std::uint64_t h) {
    ++total_;
    auto [index, added] = index_.find_or_add(s, h, strings_.size(), text_at());
    if (added) {
        strings_.push_back(s);
        text_bytes_ += s.size();
    }
    return index;
}

void SharedStringsWriter::reserve(std::size_t more) {
    index_.make_room(strings_.size(), more, text_at());
    strings_.reserve(strings_.size() + more);
}

namespace {

// One string ready for output. `high` tells which member counts: units may hold leftovers when it
// is false, and latin views either the caller's text or latin_copy, which the next load() may
// overwrite.
struct Chars {
    bool high = false;
    std::u16string units;    // when high
    std::string_view latin;  // ASCII text, written as it is
    std::string latin_copy;  // Latin-1 text converted from UTF-8
    std::size_t size() const { return high ? units.size() : latin.size(); }
};

void load(Chars& c, std::string_view s) {
    if (std::all_of(s.begin(), s.end(), [](char ch) { return std::uint8_t(ch) < 0x80; })) {
        c.high = false;
        c.latin = s;
        return;
    }
    // Into the buffer the previous string left: a large table has hundreds of thousands.
    c.units.resize(s.size());
    // The byte count is room enough: 3 bytes of UTF-8 give one unit, 4 bytes give two.
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        // A well-formed three-byte sequence (every Chinese character) decoded here; anything
        // else by the decoder that knows what is malformed.
        const auto b0 = std::uint8_t(s[pos]);
        // 0xE0 is left out for its overlong forms and 0xED for surrogates, which need further
        // checks. 宋, E5 AE 8B, gives 0x5000 | 0xB80 | 0x0B = 0x5B8B.
        if (b0 >= 0xE1 && b0 <= 0xEC && pos + 2 < s.size() && (std::uint8_t(s[pos + 1]) & 0xC0) == 0x80 &&
            (std::uint8_t(s[pos + 2]) & 0xC0) == 0x80) {
            c.units[n++] = char16_t((b0 & 0x0F) << 12 | (std::uint8_t(s[pos + 1]) & 0x3F) << 6 |
                                    (std::uint8_t(s[pos + 2]) & 0x3F));
            pos += 3;
            continue;
        }
        if (b0 < 0x80) {
            c.units[n++] = char16_t(b0);
            ++pos;
            continue;
        }
        const char32_t cp = text::next_code_point(s, pos);
        if (cp >= 0x10000) {
            c.units[n++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            c.units[n++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            c.units[n++] = char16_t(cp);
        }
    }
    c.units.resize(n);
    // One unit above 0xFF makes the whole string two bytes wide; é alone stays narrow.
    c.high = std::any_of(c.units.begin(), c.units.end(), [](char16_t u) { return u > 0xFF; });
    if (!c.high) {
        c.latin_copy.assign(c.units.begin(), c.units.end());
        c.latin = c.latin_copy;
    }
}

}  // namespace

void SharedStringsWriter::write(ByteWriter& w) const {
    constexpr std::size_t kMax = rec::kMaxRecordData;
    std::size_t record_start = w.size();
    auto open = [&](std::uint16_t type) {
        record_start = w.size();
        w.u16(type);
        w.u16(0);
    };
    auto close = [&] { w.patch_u16(record_start + 2, unsigned(w.size() - record_start - 4)); };
    auto room = [&] { return kMax - (w.size() - record_start - 4); };

    // EXTSST buckets: a string header's stream offset and its offset inside its record.
    const std::size_t per_bucket = std::max<std::size_t>(strings_.size() / 128 + 1, 8);
    // The bucket size keeps this list to at most 128 entries: 1000 strings make 125 buckets of 8.
    std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;

    open(rec::kSst);
    w.u32(total_);
    w.u32(std::uint32_t(strings_.size()));
    Chars chars;
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        load(chars, strings_[i]);
        const std::size_t n = chars.size(), width = chars.high ? 2 : 1;
        // The header and the first character share a record [MS-XLS 2.5.293].
        if (room() < 3 + (n ? width : 0)) {
            close();
            open(rec::kContinue);
        }
        // Taken after the room check, so the offsets are right even when the header has just moved
        // to a CONTINUE.
        if (i % per_bucket == 0)
            buckets.emplace_back(std::uint32_t(w.size()), std::uint16_t(w.size() - record_start));
        w.u16(unsigned(n));
        w.u8(chars.high ? 1 : 0);
        for (std::size_t pos = 0; pos < n;) {
            // Whole characters only: with 5 bytes left and two-byte units, 2 fit and the odd byte
            // stays unused.
            std::size_t fit = room() / width;
            if (fit == 0) {
                // Characters go on in a CONTINUE that starts with the option byte again.
                close();
                open(rec::kContinue);
                w.u8(chars.high ? 1 : 0);
                continue;
            }
            std::size_t take = std::min(fit, n - pos);
            if (chars.high && std::endian::native == std::endian::little) {
                w.bytes({reinterpret_cast<const char*>(chars.units.data() + pos), take * 2});
            } else if (chars.high) {
                for (std::size_t k = pos; k < pos + take; ++k) w.u16(chars.units[k]);
            } else {
                w.bytes(chars.latin.substr(pos, take));
            }
            pos += take;
        }
    }
    close();

    RecordScope extsst(w, rec::kExtSst);
    w.u16(unsigned(per_bucket));
    for (auto [ib, cb] : buckets) {
        w.u32(ib);
        w.u16(cb);
        w.u16(0);
    }
}

}  // namespace xls
