#pragma once
// Which installed font family paints a font asked for by name, the same choice for every painter:
// the family itself where it is installed (宋体 on Windows), else its metric twins (Arial, Times
// New Roman and Courier New print with the widths of Liberation, Arimo/Tinos/Cousine or Nimbus),
// and for Chinese text the first installed of SimSun, Noto Serif CJK SC, Noto Sans CJK SC,
// WenQuanYi Micro Hei and WenQuanYi Zen Hei.
#include <functional>
#include <string>
#include <vector>

namespace print {

// Whether the painter's font system has a family of this name.
using FamilyInstalled = std::function<bool(const std::string& family)>;

// The CJK family for Chinese text; empty when none is installed.
std::string first_installed_cjk_family(const FamilyInstalled&);

// The families to ask for `name`, in order of preference: `name` when installed, its installed
// twins, then `cjk` (when not empty); `name` alone when none of them is installed.
std::vector<std::string> font_families(const std::string& name, const FamilyInstalled&, const std::string& cjk);

}  // namespace print
