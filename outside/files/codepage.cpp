#include "codepage.h"

#include "outside/text/code_pages.h"

#ifdef _WIN32
#include <windows.h>

#include "native_path.h"
#endif

namespace files {

#ifdef _WIN32
std::optional<std::string> utf8_to_ansi(std::string_view utf8) {
    if (GetACP() == CP_UTF8) return std::string(utf8);  // the flags below are refused for UTF-8
    const std::wstring wide = widen(utf8);
    if (wide.empty()) return std::string();
    // Without best-fit characters: a character outside the code page must fail, not turn into a
    // look-alike the back office would misread.
    BOOL used_default = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, &used_default);
    if (n <= 0 || used_default) return std::nullopt;
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, &used_default);
    if (used_default) return std::nullopt;
    return out;
}
#else
std::optional<std::string> utf8_to_ansi(std::string_view utf8) { return text::utf8_to_gbk(utf8); }
#endif

std::optional<std::string> ansi_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const std::optional<std::string> encoded = utf8_to_ansi(line);
        if (!encoded) return std::nullopt;
        text += *encoded;
        text += "\r\n";
    }
    return text;
}

}  // namespace files
