/*
 * Shared numbers of the compound file format: the reader and the writer both take their signature,
 * sector marks and entry sizes from here, so a change affects both.
 */
#pragma once
// Compound File Binary constants [MS-CFB 2.1, 2.2, 2.6].
#include <cstdint>
#include <string_view>

namespace xls::cfb {

constexpr std::string_view kSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
// Same value as kFreeSect, but marks an absent directory link.
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirEntrySize = 128;

enum EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

}  // namespace xls::cfb
