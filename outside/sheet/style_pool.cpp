/*
 * Gives each distinct style a small id, which is its position in the list. A lookup hashes the
 * style's fields, and a miss appends to the list and the map together, so the two must change in
 * step.
 */
#include "style_pool.h"

#include <functional>

namespace sheet {

namespace {
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
// The 1 added keeps black, which packs to 0, apart from no colour.
std::size_t colour_hash(const std::optional<Rgb>& c) { return c ? 1 + c->excel() : 0; }
}  // namespace

std::size_t hash_of(const Style& s) {
    std::size_t h = std::hash<std::string>()(s.number_format);
    mix(h, std::hash<std::string>()(s.font.name));
    mix(h, std::hash<double>()(s.font.size));
    mix(h, (s.font.bold ? 1 : 0) | (s.font.italic ? 2 : 0) | (std::size_t(s.font.underline) << 2));
    mix(h, colour_hash(s.font.colour));
    mix(h, colour_hash(s.fill));
    for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom}) {
        mix(h, std::size_t(b->style));
        mix(h, colour_hash(b->colour));
    }
    mix(h, std::size_t(s.halign) | (std::size_t(s.valign) << 4) | (s.wrap ? 256 : 0));
    return h;
}

// Interned first, so the default style takes id 0, kNormalStyle.
StylePool::StylePool() { intern(Style{}); }

StyleId StylePool::intern(const Style& s) {
    if (auto it = index_.find(s); it != index_.end()) return it->second;
    StyleId id = StyleId(styles_.size());
    styles_.push_back(s);
    index_.emplace(s, id);
    return id;
}

void StylePool::set_normal(const Style& s) {
    // Erase before overwriting: the old style is the key.
    index_.erase(styles_[kNormalStyle]);
    styles_[kNormalStyle] = s;
    index_.emplace(s, kNormalStyle);  // an equal style interned earlier keeps its own id
}

}  // namespace sheet
