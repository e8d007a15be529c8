#pragma once
// Walks the records of a BIFF stream. The CONTINUE records that follow a record are gathered
// with it, in one place: most records want them joined; the SST reads them piece by piece.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

struct Record {
    std::uint16_t type = 0;
    std::size_t offset = 0;                 // of the record header in the stream
    std::string_view data;                  // the record's own data
    std::vector<std::string_view> continues;  // data of the CONTINUE records after it

    // The data with the CONTINUEs appended (no option bytes are removed).
    std::string joined() const;
};

class RecordReader {
public:
    RecordReader(std::string_view stream, std::size_t offset) : stream_(stream), pos_(offset) {}
    // False at the end of the stream; a header that promises more data than the stream holds is
    // a Damaged fault.
    bool next(Record&);
    std::size_t position() const { return pos_; }

private:
    std::string_view stream_;
    std::size_t pos_;
};

}  // namespace xls
