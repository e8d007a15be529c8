/*
 * Orders file names by mapping each UTF-16 unit to upper case through a table of runs and
 * comparing the results unit by unit. A tie in that comparison is settled by the unmapped units.
 */
#include "ntfs_order.h"

#include <algorithm>

#include "outside/text/unicode.h"
#include "upcase_table.h"

namespace files {

char16_t ntfs_upcase(char16_t unit) {
    if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - 0x20) : unit;
    const auto* begin = detail::kUpcaseRuns;
    const auto* end = begin + detail::kUpcaseRunCount;
    // Finds the first run that starts after the unit, so only the run before it can hold the unit;
    // this needs the table sorted by first.
    const auto* run = std::upper_bound(begin, end, unit, [](char16_t u, const detail::UpcaseRun& r) {
        return u < r.first;
    });
    if (run == begin) return unit;
    --run;
    // With a stride of 2 only every second unit of the run is mapped; those between stay as they
    // are.
    if (unit > run->last || (unit - run->first) % run->stride != 0) return unit;
    return static_cast<char16_t>(unit + run->delta);
}

int ntfs_compare(std::string_view a, std::string_view b) {
    const std::u16string wa = text::utf8_to_utf16(a);
    const std::u16string wb = text::utf8_to_utf16(b);
    const std::size_t n = std::min(wa.size(), wb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t ua = ntfs_upcase(wa[i]);
        const char16_t ub = ntfs_upcase(wb[i]);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    if (wa.size() == wb.size()) return 0;
    // A name that is the beginning of the other comes first: "ab" before "abc".
    return wa.size() < wb.size() ? -1 : 1;
}

bool ntfs_less(std::string_view a, std::string_view b) {
    const int c = ntfs_compare(a, b);
    if (c != 0) return c < 0;
    return text::utf8_to_utf16(a) < text::utf8_to_utf16(b);
}

}  // namespace files
