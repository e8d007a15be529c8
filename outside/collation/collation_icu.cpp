// ICU's collator for "zh", whose default order is pinyin. Strength secondary: case is a tertiary
// difference, so "A01" and "a01" are equal and a stable sort keeps their order.
#include <stdexcept>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include "collation.h"
#include "outside/text/unicode.h"

namespace collation {

struct ChineseOrder::Impl {
    UCollator* collator = nullptr;
};

ChineseOrder::ChineseOrder() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->collator = ucol_open("zh", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no zh collator");
    ucol_setStrength(impl_->collator, UCOL_SECONDARY);
    // CLDR's pinyin order puts Chinese before Latin letters; a spreadsheet on Chinese Windows puts
    // digits, then letters, then Chinese: the root order of the scripts, with pinyin inside Han.
    ucol_setReorderCodes(impl_->collator, nullptr, 0, &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU cannot reorder the zh collator");
}

ChineseOrder::~ChineseOrder() {
    if (impl_->collator) ucol_close(impl_->collator);
}

int ChineseOrder::compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r =
        ucol_strcollUTF8(impl_->collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::string ChineseOrder::key(std::string_view utf8) const {
    const std::u16string u = text::utf8_to_utf16(utf8);
    const auto* chars = reinterpret_cast<const UChar*>(u.data());
    std::string out(u.size() * 4 + 16, '\0');
    int32_t n = ucol_getSortKey(impl_->collator, chars, int32_t(u.size()), reinterpret_cast<uint8_t*>(out.data()),
                                int32_t(out.size()));
    if (n > int32_t(out.size())) {
        out.resize(std::size_t(n));
        n = ucol_getSortKey(impl_->collator, chars, int32_t(u.size()), reinterpret_cast<uint8_t*>(out.data()),
                            int32_t(out.size()));
    }
    out.resize(n > 0 ? std::size_t(n - 1) : 0);  // without the terminating zero
    return out;
}

bool ChineseOrder::has_pinyin_order() const { return true; }

}  // namespace collation
