#pragma once
// Text in Windows code pages, converted without iconv (absent on MinGW): GBK (936) both ways,
// and the single-byte code pages that BIFF5 workbooks name, for reading.
#include <string>
#include <string_view>

namespace xls {

// GBK as Windows code page 936 has it (0x80 is the euro sign). Unmapped bytes become U+FFFD.
std::string gbk_to_utf8(std::string_view);
// Characters that GBK cannot hold become '?', as Windows' WideCharToMultiByte does.
std::string utf8_to_gbk(std::string_view);

// Text of a BIFF CODEPAGE value: 936, 1250-1258, 437, 850, 874, 10000/32768 (Mac Roman),
// 367 (ASCII), 1200 (UTF-16LE bytes). Others read as 1252.
std::string decode_code_page(std::string_view bytes, int code_page);

}  // namespace xls
