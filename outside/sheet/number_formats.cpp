/*
 * Looks up number formats in a fixed table, from index to format text and, for a short list of
 * indexes, back again.
 */
#include "number_formats.h"

#include <array>
#include <utility>

namespace sheet {

namespace {
constexpr std::array<std::pair<unsigned, std::string_view>, 36> kBuiltin{{
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
    {5, "\"$\"#,##0_);(\"$\"#,##0)"}, {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"}, {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
    {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/?\?"},
    {14, "m/d/yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"},
    {37, "#,##0_);(#,##0)"}, {38, "#,##0_);[Red](#,##0)"}, {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"}, {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* (#,##0);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"?\?_);_(@_)"},
    {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"},
}};
}  // namespace

// Indexes in the gap from 23 to 36 give nullopt. The views point at string literals, so they stay
// valid.
std::optional<std::string_view> builtin_number_format(unsigned index) {
    for (auto& [i, f] : kBuiltin)
        if (i == index) return f;
    return std::nullopt;
}

std::optional<unsigned> portable_builtin_index(std::string_view format) {
    // The match is exact, byte for byte: "0.00" gives 2, while "general" or "m/d/yy" gives
    // nullopt.
    for (unsigned i : {0u, 1u, 2u, 3u, 4u, 9u, 10u, 11u, 49u})
        if (builtin_number_format(i) == format) return i;
    return std::nullopt;
}

}  // namespace sheet
