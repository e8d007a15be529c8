#pragma once
// The distinct styles of a workbook, each stored once and named by its index.
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "style.h"

namespace sheet {

using StyleId = std::uint32_t;
constexpr StyleId kNormalStyle = 0;  // the workbook's default format
constexpr StyleId kInheritStyle = std::numeric_limits<StyleId>::max();

class StylePool {
public:
    StylePool();
    StyleId intern(const Style&);
    const Style& get(StyleId id) const { return styles_.at(id == kInheritStyle ? kNormalStyle : id); }
    std::size_t size() const { return styles_.size(); }
    const std::vector<Style>& all() const { return styles_; }
    // The Normal style is what unformatted cells show (the workbook's default font).
    void set_normal(const Style&);

private:
    struct Hash {
        std::size_t operator()(const Style& s) const { return hash_of(s); }
    };
    std::vector<Style> styles_;
    std::unordered_map<Style, StyleId, Hash> index_;
};

}  // namespace sheet
