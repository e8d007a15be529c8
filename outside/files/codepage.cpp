#include "codepage.h"

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace files {

#ifdef _WIN32
namespace {

std::optional<std::string> from_wide(UINT code_page, std::string_view utf8) {
    const std::wstring wide = widen(utf8);
    if (wide.empty()) return std::string();
    BOOL used_default = FALSE;
    // UTF-7/UTF-8 code pages refuse the used-default flag; the ANSI code pages of Windows do not.
    const bool can_check = code_page != CP_UTF8 && code_page != CP_UTF7;
    const DWORD flags = can_check ? WC_NO_BEST_FIT_CHARS : 0;
    const int n = WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, can_check ? &used_default : nullptr);
    if (n <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, can_check ? &used_default : nullptr);
    if (used_default) return std::nullopt;
    return out;
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    if (gbk.empty()) return {};
    const int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), n);
    return narrow(wide);
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) { return from_wide(936, utf8); }
std::optional<std::string> utf8_to_ansi(std::string_view utf8) { return from_wide(CP_ACP, utf8); }

#else
namespace {

// glibc's CP936 is Windows' code page 936 (GBK plus 0x80 for the euro sign).
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of in; on a byte sequence it cannot convert, appends `replacement` and skips
    // one byte, or gives up when there is none.
    std::optional<std::string> run(std::string_view in, std::optional<std::string_view> replacement) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        std::string out;
        char buffer[4096];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (!replacement) return std::nullopt;
            out.append(*replacement);
            ++src, --left;  // EILSEQ, or EINVAL for a sequence cut off at the end
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    return Converter("UTF-8", "CP936").run(gbk, std::string_view("\xEF\xBF\xBD")).value_or(std::string());
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    return Converter("CP936", "UTF-8").run(utf8, std::nullopt);
}

std::optional<std::string> utf8_to_ansi(std::string_view utf8) { return utf8_to_gbk(utf8); }
#endif

}  // namespace files
