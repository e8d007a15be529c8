#include "zip_package.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "failure.h"

namespace xlsx {

namespace {

std::string zip_message(zip_error_t* e) {
    std::string m = zip_error_strerror(e);
    zip_error_fini(e);
    return m;
}

constexpr std::string_view kPackage = "压缩包";

[[noreturn]] void too_large(const std::string& key, std::size_t room) {
    fail_too_large(key, "解压后超过 " + std::to_string(room >> 20) + " MB");
}

}  // namespace

PackageReader::PackageReader(std::string_view bytes, InflateLimits limits) : limits_(limits) {
    if (bytes.substr(0, 2) != "PK") fail_not_a_workbook("不是 xlsx 格式（不是 zip 压缩包）");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) fail_damaged(kPackage, zip_message(&error));
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip_) {
        zip_source_free(source);
        int code = zip_error_code_zip(&error);
        std::string why = zip_message(&error);
        // A package whose end (the central directory) is missing was cut short.
        if (code == ZIP_ER_NOZIP && bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4))
            fail_not_a_workbook("不是 xlsx 格式（不是 zip 压缩包）");
        fail_damaged(kPackage, code == ZIP_ER_NOZIP ? std::string("文件不完整（缺少 zip 目录）") : why);
    }
    zip_error_fini(&error);
}

PackageReader::~PackageReader() {
    if (zip_) zip_discard(zip_);
}

struct PackageReader::Entry {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file;
    std::size_t room;                  // what it may inflate to
    std::optional<std::size_t> size;   // as its header states it
};

std::optional<PackageReader::Entry> PackageReader::open(const std::string& key) {
    zip_int64_t index = zip_name_locate(zip_, key.c_str(), ZIP_FL_NOCASE);
    if (index < 0 && !key.empty() && key[0] == '/') index = zip_name_locate(zip_, key.c_str() + 1, ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0) fail_damaged(key, zip_strerror(zip_));
    if (st.valid & ZIP_STAT_ENCRYPTION_METHOD && st.encryption_method != ZIP_EM_NONE)
        fail_damaged(key, "压缩包中的文件被加密");
    std::size_t room = std::min(limits_.part, limits_.total - std::min(limits_.total, inflated_));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > room) too_large(key, room);

    Entry e{{zip_fopen_index(zip_, zip_uint64_t(index), 0), zip_fclose}, room, std::nullopt};
    if (!e.file) fail_damaged(key, zip_strerror(zip_));
    if (st.valid & ZIP_STAT_SIZE) e.size = std::size_t(st.size);
    return e;
}

namespace {

// Reads up to `n` bytes, fewer only at the end of the entry; the count read.
std::size_t fill(zip_file_t* file, char* into, std::size_t n, const std::string& key) {
    std::size_t filled = 0;
    while (filled < n) {
        zip_int64_t got = zip_fread(file, into + filled, n - filled);
        if (got < 0) fail_damaged(key, zip_file_strerror(file));
        if (got == 0) break;
        filled += std::size_t(got);
    }
    return filled;
}

}  // namespace

std::optional<std::string> PackageReader::read(std::string_view name) {
    std::string key(name);
    std::optional<Entry> e = open(key);
    if (!e) return std::nullopt;
    std::string data;
    // The stated size, read in one piece; then whatever more there is, which the headers did not
    // own up to, in small steps and never past the limit.
    if (e->size) {
        data.resize(*e->size);
        data.resize(fill(e->file.get(), data.data(), data.size(), key));
    }
    char more[16384];
    while (std::size_t n = fill(e->file.get(), more, sizeof more, key)) {
        if (data.size() + n > e->room) too_large(key, e->room);
        data.append(more, n);
    }
    inflated_ += data.size();
    return data;
}

bool PackageReader::read_in_pieces(std::string_view name, const std::function<void(std::string_view)>& take) {
    std::string key(name);
    std::optional<Entry> e = open(key);
    if (!e) return false;
    std::string piece(kPieceBytes, '\0');
    std::size_t total = 0;
    while (std::size_t n = fill(e->file.get(), piece.data(), piece.size(), key)) {
        total += n;
        if (total > e->room) too_large(key, e->room);
        inflated_ += n;
        take(std::string_view(piece.data(), n));
        if (n < piece.size()) break;
    }
    return true;
}

std::string resolve_part(std::string_view base_dir, std::string_view target) {
    std::string path;
    if (!target.empty() && target[0] == '/') target.remove_prefix(1);
    else path = std::string(base_dir);
    std::vector<std::string> parts;
    auto push = [&](std::string_view all) {
        std::size_t i = 0;
        while (i <= all.size()) {
            std::size_t j = all.find('/', i);
            if (j == std::string_view::npos) j = all.size();
            std::string_view seg = all.substr(i, j - i);
            if (seg == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!seg.empty() && seg != ".") {
                parts.emplace_back(seg);
            }
            i = j + 1;
        }
    };
    push(path);
    push(target);
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

}  // namespace xlsx
