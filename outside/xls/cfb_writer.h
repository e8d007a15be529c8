#pragma once
// Writes a compound file holding one stream (Root Entry + the named stream), with the DIFAT
// sectors that streams over about 6.8 MB need.
#include <string>
#include <string_view>

namespace xls {

// sector_size 512 (v3, what we save) or 4096 (v4). Streams shorter than 4096 bytes would belong
// in the mini stream, so the caller pads them (the Workbook stream is padded to 4096).
std::string write_compound_file(std::u16string_view stream_name, std::string_view stream,
                                unsigned sector_size = 512);

}  // namespace xls
