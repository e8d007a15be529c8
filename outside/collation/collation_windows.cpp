// The system's collation for zh-CN, whose default sort is by pronunciation (pinyin), ignoring case.
#include <string>

#include <windows.h>

#include "collation.h"
#include "outside/text/unicode.h"

namespace collation {

namespace {

constexpr DWORD kFlags = NORM_IGNORECASE;

std::wstring wide(std::string_view utf8) {
    const std::u16string units = text::utf8_to_utf16(utf8);
    return std::wstring(units.begin(), units.end());
}

}  // namespace

struct ChineseOrder::Impl {
    const wchar_t* locale = nullptr;  // LOCALE_NAME_USER_DEFAULT
    bool pinyin = false;
};

ChineseOrder::ChineseOrder() : impl_(std::make_unique<Impl>()) {
    // A system without the Chinese locale sorts as its user's locale does, rather than not at all.
    if (IsValidLocaleName(L"zh-CN")) impl_->locale = L"zh-CN";
    // 饮 (yin) comes before 杂 (za) by pinyin but after it by code point.
    impl_->pinyin = compare("饮", "杂") < 0;
}

ChineseOrder::~ChineseOrder() = default;

int ChineseOrder::compare(std::string_view a, std::string_view b) const {
    const std::wstring wa = wide(a), wb = wide(b);
    int r = CompareStringEx(impl_->locale, kFlags, wa.data(), int(wa.size()), wb.data(), int(wb.size()), nullptr, nullptr, 0);
    if (r == 0) return a.compare(b);
    return r - CSTR_EQUAL;
}

std::string ChineseOrder::key(std::string_view text) const {
    const std::wstring w = wide(text);
    int n = LCMapStringEx(impl_->locale, LCMAP_SORTKEY | kFlags, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr, 0);
    if (n <= 0) return std::string(text);
    std::string out(std::size_t(n), '\0');
    n = LCMapStringEx(impl_->locale, LCMAP_SORTKEY | kFlags, w.data(), int(w.size()), reinterpret_cast<LPWSTR>(out.data()),
                      n, nullptr, nullptr, 0);
    out.resize(n > 0 ? std::size_t(n - 1) : 0);  // without the terminating zero
    return out;
}

bool ChineseOrder::has_pinyin_order() const { return impl_->pinyin; }

}  // namespace collation
