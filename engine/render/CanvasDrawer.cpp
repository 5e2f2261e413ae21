/*
 * Turns the toolkit's draw items into screen quads, glyph runs and mask brackets, in the order
 * given. An image becomes one quad through Quad, then goes out whole or, when its sprite has a
 * border, in nine parts through AppendSliced, after ClipToFill has cut down a bar filled along one
 * axis. Text goes through TextGlyphs, and a mask pushes its quad before the items it brackets and
 * pops it after them. No state is kept here between calls; it all goes to the output list.
 */
#include "engine/render/CanvasDrawer.h"

#include <algorithm>

#include "engine/render/TextGlyphs.h"

namespace loam {
namespace {

MaskTest ToMaskTest(StencilCompare c) {
    switch (c) {
        case StencilCompare::Always:
            return MaskTest::Ignore;
        case StencilCompare::NotEqual:
            return MaskTest::Outside;
        case StencilCompare::Equal:
            break;
    }
    // Equal ends up here, past the switch, and so would a value outside the enum.
    return MaskTest::Inside;
}

QuadFill ToFill(const UIDrawItem& item) {
    if (item.imageType != ImageType::Filled) return QuadFill::None;
    switch (item.fillMethod) {
        case FillMethod::Horizontal:
            return QuadFill::Horizontal;
        case FillMethod::Vertical:
            return QuadFill::Vertical;
        case FillMethod::Radial360:
            break;
    }
    return QuadFill::Radial360;
}

UiQuad Quad(const UIDrawItem& item, const SpriteAtlas& sprites, const Sprite** sprite = nullptr) {
    UiQuad q;
    // The toolkit lists lower-left, upper-left, upper-right, lower-right; quads go round the other way.
    q.corners[0] = item.corners[0];
    q.corners[1] = item.corners[3];
    q.corners[2] = item.corners[2];
    q.corners[3] = item.corners[1];
    q.color = item.color;
    // A sprite name that is not found leaves the quad's texture and uv at their defaults and
    // `*sprite` untouched, so the caller must set it to null first.
    if (!item.sprite.empty())
        if (const Sprite* s = sprites.Find(item.sprite)) {
            q.texture = s->texture;
            q.uv = s->uv;
            if (sprite) *sprite = s;
        }
    q.fill = ToFill(item);
    q.fillAmount = item.fillAmount;
    q.fillOrigin = item.fillOrigin;
    q.fillClockwise = item.fillClockwise;
    q.maskTest = ToMaskTest(item.stencilCompare);
    return q;
}

// Cuts a horizontally or vertically filled quad down to its filled part (false: nothing is
// filled) and leaves it unfilled.
bool ClipToFill(UiQuad& q) {
    const float amount = Mathf::Clamp01(q.fillAmount);
    if (amount <= 0) return false;
    const bool fromEnd = q.fillOrigin == 1;  // right, or top
    Vector2 c[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
    if (q.fill == QuadFill::Horizontal) {
        const Vector2 u = c[1] - c[0];
        // For amount 0.25, filling from the start gives 0 to 0.25 and from the end 0.75 to 1. The
        // uv stays whole, since the cut quad is sliced afterwards as a complete sprite.
        const float start = fromEnd ? 1 - amount : 0, end = fromEnd ? 1 : amount;
        q.corners[0] = c[0] + u * start;
        q.corners[1] = c[0] + u * end;
        q.corners[2] = c[3] + u * end;
        q.corners[3] = c[3] + u * start;
    } else {
        const Vector2 v = c[3] - c[0];
        const float start = fromEnd ? 1 - amount : 0, end = fromEnd ? 1 : amount;
        q.corners[0] = c[0] + v * start;
        q.corners[1] = c[1] + v * start;
        q.corners[2] = c[1] + v * end;
        q.corners[3] = c[0] + v * end;
    }
    q.fill = QuadFill::None;
    q.fillAmount = 1;
    return true;
}

}  // namespace

void CanvasDrawer::AppendSliced(const UiQuad& q, float border, float uvBorderX, float uvBorderY,
                                UiDrawList& out) {
    Vector2 o = q.corners[0], u = q.corners[1] - q.corners[0], v = q.corners[3] - q.corners[0];
    float w = u.magnitude(), h = v.magnitude();
    if (w <= 0 || h <= 0) return;
    // Fractions of the quad at which the border ends. A quad smaller than two borders shrinks its
    // corners evenly in both directions, so a thin bar keeps round ends instead of pinched ones.
    border *= std::min({1.0f, w / (2 * border), h / (2 * border)});
    // A 100 by 10 quad with a border of 8 scales it by 0.625 to 5, so bx is 0.05 and by is 0.5.
    // The cap at 0.5 stops rounding from giving the middle a negative size.
    float bx = std::min(border / w, 0.5f), by = std::min(border / h, 0.5f);
    const float xs[4] = {0, bx, 1 - bx, 1}, ys[4] = {0, by, 1 - by, 1};
    const float us[4] = {q.uv.u0, q.uv.u0 + uvBorderX, q.uv.u1 - uvBorderX, q.uv.u1};
    const float vs[4] = {q.uv.v0, q.uv.v0 + uvBorderY, q.uv.v1 - uvBorderY, q.uv.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // When the borders meet, as with by = 0.5 above, the middle row has no height and is
            // left out; a border of 0 leaves just the middle part.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            UiQuad part = q;
            part.corners[0] = o + u * xs[i] + v * ys[j];
            part.corners[1] = o + u * xs[i + 1] + v * ys[j];
            part.corners[2] = o + u * xs[i + 1] + v * ys[j + 1];
            part.corners[3] = o + u * xs[i] + v * ys[j + 1];
            part.uv = {us[i], vs[j], us[i + 1], vs[j + 1]};
            out.Add(part);
        }
}

void CanvasDrawer::Append(const std::vector<UIDrawItem>& items, Font& font, const SpriteAtlas& sprites,
                          UiDrawList& out, float borderScale) {
    for (const UIDrawItem& item : items) {
        switch (item.kind) {
            case UIDrawItem::Kind::Image: {
                const Sprite* sprite = nullptr;
                UiQuad q = Quad(item, sprites, &sprite);
                const bool bordered = sprite && sprite->border > 0 && sprite->width > 0 && sprite->height > 0;
                if (bordered && (q.fill == QuadFill::Horizontal || q.fill == QuadFill::Vertical)) {
                    // A bar filled along one axis: the filled part is sliced like a whole sprite,
                    // so its moving end is as round as its fixed one.
                    if (!ClipToFill(q)) break;
                }
                if (bordered && q.fill == QuadFill::None) {
                    // The border in texture coordinates: for a 32 pixel wide sprite with a border
                    // of 8 and a uv span of 0.5, uvX is 0.125. borderScale stays out of it, as it
                    // changes the size on screen and not the texels sampled.
                    float uvX = (q.uv.u1 - q.uv.u0) * sprite->border / sprite->width;
                    float uvY = (q.uv.v1 - q.uv.v0) * sprite->border / sprite->height;
                    AppendSliced(q, sprite->border * borderScale, uvX, uvY, out);
                } else {
                    // Radial fills go out whole with their fill settings, as do images without a
                    // bordered sprite, even when filled along one axis.
                    out.Add(q);
                }
                break;
            }
            case UIDrawItem::Kind::Text:
                for (const UITextRun& run : item.textRuns) {
                    TextGlyphs::Style st;
                    st.size = run.fontSize;
                    st.bold = run.style.bold;
                    st.italic = run.style.italic;
                    st.color = run.style.color;
                    st.maskTest = ToMaskTest(item.stencilCompare);
                    TextGlyphs::AppendRun(font, run.text, run.origin, st, out);
                }
                break;
            case UIDrawItem::Kind::MaskBegin:
                // The mask is pushed even when the item is not visible, so that the matching
                // MaskEnd has something to pop.
                out.PushMask(Quad(item, sprites), item.visible);
                break;
            case UIDrawItem::Kind::MaskEnd:
                out.PopMask();
                break;
        }
    }
}

}  // namespace loam
