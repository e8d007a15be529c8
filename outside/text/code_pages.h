#pragma once
// Windows code pages from our own tables (generated from Python's codecs by
// tools/gen_code_page_tables.py), so that every platform converts alike and MinGW needs no iconv:
// GBK (Chinese Windows' code page 936, the euro sign at 0x80) both ways, and the single-byte code
// pages that BIFF5 workbooks name, for reading.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Bytes that are no character of code page 936 become U+FFFD.
std::string gbk_to_utf8(std::string_view gbk);
// No result when a character has no form in code page 936.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

// Text of a BIFF CODEPAGE value: 936, 1250-1258, 437, 850, 874, 10000/32768 (Mac Roman),
// 367 (ASCII), 1200 (UTF-16LE bytes). Others read as 1252.
std::string decode_code_page(std::string_view bytes, int code_page);

}  // namespace text
