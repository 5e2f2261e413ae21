/*
 * Resolves a font name through one process-wide map, then the entry under the empty name, then a
 * fixed-advance fallback, so a lookup always has metrics to return.
 */
#include "engine/ui/FontMetrics.h"

#include <map>

namespace loam {

namespace {
struct Registry {
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<const FontMetrics>, std::less<>> fonts;
    std::shared_ptr<const FontMetrics> fallback = std::make_shared<FixedFontMetrics>();
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

const FontMetrics& FontMetrics::For(std::string_view font) {
    Registry& r = registry();
    if (!font.empty())
        if (auto it = r.fonts.find(font); it != r.fonts.end()) return *it->second;
    if (auto it = r.fonts.find(std::string_view{}); it != r.fonts.end()) return *it->second;
    return *r.fallback;
}

// Replacing or erasing an entry gives up the registry's ownership, so a reference obtained from
// For lasts only while something else still holds those metrics.
void FontMetrics::Register(const std::string& font, std::shared_ptr<const FontMetrics> metrics) {
    Registry& r = registry();
    if (metrics)
        r.fonts[font] = std::move(metrics);
    else
        r.fonts.erase(font);
}

void FontMetrics::ResetAll() {
    registry().fonts.clear();
}

}  // namespace loam
