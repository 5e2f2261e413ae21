#pragma once
// Turns a UiDrawList into vertex and index arrays and a short list of draw calls: consecutive
// quads that share a texture and a stencil state are one call. Pure CPU work, no GPU.
#include <cstdint>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace loam {

struct UiVertex {
    float x, y;            // screen pixels
    float u, v;            // texture coordinates
    uint8_t rgba[4];       // colour
    float localX, localY;  // 0..1 across the quad, for fills
    float fillMethod, fillAmount, fillOrigin, fillClockwise;
};

struct UiStencil {
    enum class Test : uint8_t { Always, Equal, NotEqual };
    enum class Op : uint8_t { Keep, Increment, Decrement };
    Test test = Test::Always;
    Op op = Op::Keep;
    uint8_t ref = 0;
    bool colorWrite = true;
    constexpr bool operator==(const UiStencil&) const = default;
};

struct UiBatch {
    const Texture* texture = nullptr;
    UiStencil stencil;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    bool usesStencil = false;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        usesStencil = false;
    }
};

class UiBatcher {
public:
    // Replaces `out` with the geometry of `list`. Masks left open at the end are closed.
    static void Build(const UiDrawList& list, UiGeometry& out);
};

}  // namespace loam
