#include "outside/xls/sst_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "outside/xls/biff_ids.h"
#include "outside/xls/biff_write.h"
#include "outside/xls/unicode.h"

namespace xls {

namespace {
// Eight bytes at a time, then a final mix (the finaliser of MurmurHash3).
std::uint64_t hash_of(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

std::uint64_t slot_of(std::uint64_t hash, std::size_t index) {
    return (hash & 0xFFFFFFFF00000000ull) | std::uint64_t(index + 1);
}
}  // namespace

// A table of our own: the writer looks up every text cell, and std::unordered_map's scattered
// nodes made that the slowest part of writing a large workbook.
std::uint32_t SharedStringsWriter::add(std::string_view s) { return insert(s, hash_of(s)); }

void SharedStringsWriter::add_all(std::span<const std::string_view> texts, std::vector<std::uint32_t>& indexes) {
    std::uint64_t hashes[kBatch];
    for (std::size_t from = 0; from < texts.size(); from += kBatch) {
        const auto batch = texts.subspan(from, std::min(kBatch, texts.size() - from));
        while ((strings_.size() + batch.size()) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            hashes[i] = hash_of(batch[i]);
#if defined(__GNUC__)
            __builtin_prefetch(&slots_[hashes[i] & mask]);
#endif
        }
        for (std::size_t i = 0; i < batch.size(); ++i) indexes.push_back(insert(batch[i], hashes[i]));
    }
}

std::uint32_t SharedStringsWriter::insert(std::string_view s, std::uint64_t h) {
    ++total_;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots_[i];
        if (slot == 0) {
            slots_[i] = slot_of(h, strings_.size());
            strings_.push_back(s);
            text_bytes_ += s.size();
            if (strings_.size() * 2 > slots_.size()) grow();
            return std::uint32_t(strings_.size() - 1);
        }
        const std::uint32_t index = std::uint32_t(slot) - 1;
        if ((slot >> 32) == (h >> 32) && strings_[index] == s) return index;
    }
}

void SharedStringsWriter::grow() {
    Table<std::uint64_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < strings_.size(); ++k) {
        const std::uint64_t h = hash_of(strings_[k]);
        std::size_t i = h & mask;
        while (slots[i]) i = (i + 1) & mask;
        slots[i] = slot_of(h, k);
    }
    slots_ = std::move(slots);
}

namespace {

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
    c.units = utf8_to_utf16(s);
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
        if (i % per_bucket == 0)
            buckets.emplace_back(std::uint32_t(w.size()), std::uint16_t(w.size() - record_start));
        w.u16(unsigned(n));
        w.u8(chars.high ? 1 : 0);
        for (std::size_t pos = 0; pos < n;) {
            std::size_t fit = room() / width;
            if (fit == 0) {
                // Characters go on in a CONTINUE that starts with the option byte again.
                close();
                open(rec::kContinue);
                w.u8(chars.high ? 1 : 0);
                continue;
            }
            std::size_t take = std::min(fit, n - pos);
            if (chars.high) {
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
