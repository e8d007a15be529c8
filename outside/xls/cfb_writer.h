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

// The same without copying the stream: `file` holds sector_size bytes of room for the header,
// then the stream; the header, directory, FAT and DIFAT are written around it.
std::string finish_compound_file(std::string&& file, std::u16string_view stream_name, unsigned sector_size = 512);

}  // namespace xls
