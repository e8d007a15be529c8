/*
 * Splits a stream into records, each a four-byte header of type and length followed by its data. A
 * record and its CONTINUEs are handed out as views, so the stream must outlive them.
 */
#include "outside/xls/biff_records.h"

#include "outside/xls/biff_ids.h"
#include "outside/xls/byte_cursor.h"

namespace xls {

std::string Record::joined() const {
    std::string out(data);
    for (auto c : continues) out.append(c);
    return out;
}

bool RecordReader::next(Record& r) {
    auto header = [&](std::uint16_t& type, std::string_view& data) {
        // pos_ never exceeds the stream size here, so the subtraction cannot wrap.
        if (stream_.size() - pos_ < 4) return false;
        Cursor c(stream_.substr(pos_, 4), "记录头");
        type = c.u16();
        std::size_t len = c.u16();
        if (stream_.size() - pos_ - 4 < len) damaged("记录长度超出数据流");
        data = stream_.substr(pos_ + 4, len);
        return true;
    };
    if (pos_ >= stream_.size()) return false;
    r.offset = pos_;
    r.continues.clear();
    if (!header(r.type, r.data)) {
        // Zero padding after the last EOF is common (xlwt pads to 4096); anything else is short.
        if (stream_.substr(pos_).find_first_not_of('\0') != std::string_view::npos) damaged("记录头不完整");
        pos_ = stream_.size();
        return false;
    }
    pos_ += 4 + r.data.size();
    std::uint16_t type;
    std::string_view data;
    while (pos_ < stream_.size()) {
        // A record of another type is left unread: pos_ still points at its header for the next
        // call.
        if (!header(type, data) || type != rec::kContinue) break;
        r.continues.push_back(data);
        pos_ += 4 + data.size();
    }
    return true;
}

}  // namespace xls
