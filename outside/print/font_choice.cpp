/*
 * Builds the ordered list of font families to print with, asking the caller's `installed` test
 * about each candidate. The requested font comes first, then its width-compatible substitutes,
 * then the CJK family, which callers pass in and first_installed_cjk_family can supply.
 */
#include "font_choice.h"

#include <algorithm>

#include "outside/text/unicode.h"

namespace print {

namespace {

// Families that print with the same widths as the ones Windows has.
std::vector<std::string> metric_twins(const std::string& name) {
    const std::string n = text::lower_ascii(name);
    if (n == "arial" || n == "helvetica") return {"Liberation Sans", "Arimo", "Nimbus Sans"};
    if (n == "times new roman" || n == "times") return {"Liberation Serif", "Tinos", "Nimbus Roman"};
    if (n == "courier new" || n == "courier") return {"Liberation Mono", "Cousine", "Nimbus Mono PS"};
    if (n == "宋体" || n == "新宋体" || n == "simsun" || n == "nsimsun") return {"SimSun", "NSimSun"};
    return {};
}

}  // namespace

std::string first_installed_cjk_family(const FamilyInstalled& installed) {
    // Order is preference: the first installed family wins, and an empty string means none was
    // found.
    for (const char* family : {"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"})
        if (installed(family)) return family;
    return {};
}

std::vector<std::string> font_families(const std::string& name, const FamilyInstalled& installed, const std::string& cjk) {
    std::vector<std::string> families;
    if (installed(name)) families.push_back(name);
    for (const std::string& twin : metric_twins(name))
        if (installed(twin)) families.push_back(twin);
    // Chinese characters come from the CJK family whatever the Latin font.
    if (!cjk.empty() && std::find(families.begin(), families.end(), cjk) == families.end()) families.push_back(cjk);
    // The list is never empty: with nothing installed, the requested name is returned as it came.
    if (families.empty()) families.push_back(name);
    return families;
}

}  // namespace print
