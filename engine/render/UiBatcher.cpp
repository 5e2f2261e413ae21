/*
 * Walks the draw list in order and writes vertices, indices and batches, turning nested masks into
 * stencil counts. A pixel's count is the number of open masks it lies in: pushing a mask raises
 * it, popping draws the same shape again to lower it. Quads are never reordered, so later ones
 * still paint over earlier ones.
 */
#include "engine/render/UiBatcher.h"

namespace loam {
namespace {

// Corners run bottom-left, bottom-right, top-right, top-left; two triangles share the diagonal
// from the first to the third.
void AppendQuad(const UiQuad& q, UiGeometry& g) {
    uint32_t base = static_cast<uint32_t>(g.vertices.size());
    Rgba8 c = Rgba8::From(q.color);
    const float lx[4] = {0, 1, 1, 0}, ly[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        UiVertex v;
        v.x = q.corners[i].x;
        v.y = q.corners[i].y;
        v.u = lx[i] ? q.uv.u1 : q.uv.u0;
        v.v = ly[i] ? q.uv.v1 : q.uv.v0;
        v.rgba[0] = c.r;
        v.rgba[1] = c.g;
        v.rgba[2] = c.b;
        v.rgba[3] = c.a;
        v.localX = lx[i];
        v.localY = ly[i];
        v.fillMethod = static_cast<float>(q.fill);
        v.fillAmount = q.fillAmount;
        v.fillOrigin = static_cast<float>(q.fillOrigin);
        v.fillClockwise = q.fillClockwise ? 1.0f : 0.0f;
        g.vertices.push_back(v);
    }
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Emit(const UiQuad& q, UiStencil stencil, UiGeometry& g) {
    if (q.fill != QuadFill::None && q.fillAmount <= 0.0f) return;
    // A transparent quad can be skipped only if it leaves the stencil alone; an invisible mask
    // must still write its shape.
    if (q.color.a <= 0.0f && stencil.colorWrite && stencil.op == UiStencil::Op::Keep) return;
    const Texture* tex = q.texture;
    if (g.batches.empty() || g.batches.back().texture != tex || !(g.batches.back().stencil == stencil)) {
        UiBatch b;
        b.texture = tex;
        b.stencil = stencil;
        b.firstIndex = static_cast<uint32_t>(g.indices.size());
        g.batches.push_back(b);
    }
    AppendQuad(q, g);
    g.batches.back().indexCount += 6;
    if (stencil.test != UiStencil::Test::Always || stencil.op != UiStencil::Op::Keep) g.usesStencil = true;
}

}  // namespace

void UiBatcher::Build(const UiDrawList& list, UiGeometry& out) {
    out.Clear();
    std::vector<const UiQuad*> open;  // shapes of the masks now open
    uint8_t depth = 0;
    for (const UiDrawList::Command& cmd : list.commands()) {
        switch (cmd.kind) {
            case UiDrawList::Kind::Quad: {
                UiStencil s;
                // Inside means the count equals the depth: with two masks open, a pixel in the
                // outer one alone holds 1, not 2, and is rejected. Outside takes the pixels that
                // fail this.
                if (depth > 0 && cmd.quad.maskTest != MaskTest::Ignore) {
                    s.test = cmd.quad.maskTest == MaskTest::Outside ? UiStencil::Test::NotEqual
                                                                    : UiStencil::Test::Equal;
                    s.ref = depth;
                }
                Emit(cmd.quad, s, out);
                break;
            }
            case UiDrawList::Kind::PushMask: {
                // Testing against the depth before the push raises the count only within the
                // enclosing masks, so nested masks intersect.
                UiStencil s{UiStencil::Test::Equal, UiStencil::Op::Increment, depth, cmd.showMaskGraphic};
                if (depth == 255) break;
                Emit(cmd.quad, s, out);
                open.push_back(&cmd.quad);
                ++depth;
                break;
            }
            case UiDrawList::Kind::PopMask: {
                if (depth == 0) break;
                // Only pixels still at this depth are lowered, which restores the parent's count;
                // colour is off so the shape is not painted twice.
                UiStencil s{UiStencil::Test::Equal, UiStencil::Op::Decrement, depth, false};
                Emit(*open.back(), s, out);
                open.pop_back();
                --depth;
                break;
            }
        }
    }
    // Closes leftover masks innermost first, the order in which the counts can be undone.
    while (depth > 0) {
        UiStencil s{UiStencil::Test::Equal, UiStencil::Op::Decrement, depth, false};
        Emit(*open.back(), s, out);
        open.pop_back();
        --depth;
    }
}

}  // namespace loam
