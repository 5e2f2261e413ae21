/*
 * Converts the laid-out elements of UISystem into self-contained draw items in screen pixels.
 * BuildUIDrawList refreshes the layout, gathers buttons that tint an image on another object, then
 * makes one item per element in the same order, so mask begin and end items stay paired around
 * their contents. Geometry is worked out in local units and put through the element's screen
 * matrix at the end, after sprite swaps and aspect fitting had their say.
 */
#include "engine/ui/UIDrawList.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace loam {

namespace {

// Largest rectangle of the sprite's proportions centred in r. A square sprite in 200 × 100 has
// aspect 1 against 2, so it becomes 100 × 100, moved right by 50. Sizes of zero or less return r
// unchanged, which also avoids dividing by zero.
Rect FitAspect(const Rect& r, Vector2 sprite) {
    if (sprite.x <= 0 || sprite.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = sprite.x / sprite.y;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// A button with no targetGraphic tints the image on its own object; one that targets another
// graphic leaves its own image alone.
const Button* TintingButton(const Image& img) {
    const Button* b = img.GetComponent<Button>();
    if (b && b->isActiveAndEnabled() && (!b->targetGraphic || b->targetGraphic.Get() == &img)) return b;
    return nullptr;
}

}  // namespace

std::vector<UIDrawItem> BuildUIDrawList() {
    UISystem& ui = UISystem::Get();
    // Runs even if this frame already has a layout, so changes that did not mark it dirty are
    // drawn too.
    ui.UpdateLayout();
    const auto& elements = ui.elements();
    // Gathered before any item is made, because the target image may come earlier in draw order
    // than its button. A button listed twice, through a mask's extra elements, changes nothing.
    const auto& masks = ui.masks();
    // Buttons whose target image lies on another object.
    std::vector<const Button*> remote;
    for (const auto& e : elements)
        if (e.rect)
            if (const Button* b = e.rect->GetComponent<Button>();
                b && b->targetGraphic && b->targetGraphic.Get() != b->GetComponent<Image>())
                remote.push_back(b);

    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::vector<UIDrawItem> out;
    out.reserve(elements.size());
    for (const auto& e : elements) {
        UIDrawItem item;
        item.objectName = e.rect->gameObject().name;
        item.sortingOrder = e.sortingOrder;
        item.stencilRef = e.maskDepth;
        item.clip = e.mask >= 0 ? masks[static_cast<size_t>(e.mask)].clip : screen;
        const Affine2D& m = e.rect->screenMatrix();
        Rect local = e.rect->layoutRect();
        switch (e.kind) {
            case UISystem::Element::Kind::MaskBegin:
            case UISystem::Element::Kind::MaskEnd:
                item.kind = e.kind == UISystem::Element::Kind::MaskBegin ? UIDrawItem::Kind::MaskBegin
                                                                         : UIDrawItem::Kind::MaskEnd;
                item.visible = e.kind == UISystem::Element::Kind::MaskBegin && e.graphic &&
                               e.rect->parts().mask && e.rect->parts().mask->showMaskGraphic;
                // e.mask is the element's own mask here. Its quad must be limited by the masks
                // around it, so the clip comes from the parent, or the whole screen for an
                // outermost mask.
                if (e.mask >= 0) {
                    int parent = masks[static_cast<size_t>(e.mask)].parent;
                    item.clip = parent >= 0 ? masks[static_cast<size_t>(parent)].clip : screen;
                }
                item.stencilCompare = StencilCompare::Equal;
                // An outermost mask has depth 1 and so tests against 0.
                item.stencilRef = e.maskDepth - 1;  // tested against the masks outside this one
                break;
            case UISystem::Element::Kind::Graphic:
                item.stencilCompare = e.graphic->stencilCompare();
                if (auto* text = dynamic_cast<Text*>(e.graphic)) {
                    item.kind = UIDrawItem::Kind::Text;
                    item.color = text->color;
                    // Square root of the area scale: 2 on both axes gives sqrt(4) = 2, and 4 by 1
                    // also gives 2. fabs keeps mirrored elements, whose determinant is negative,
                    // from producing NaN.
                    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
                    TextLayoutResult laid = text->Layout();
                    for (LaidOutRun& r : laid.runs) {
                        UITextRun run;
                        run.text = std::move(r.text);
                        run.origin = m.Apply(r.origin);
                        run.fontSize = r.size * scale;
                        run.style = r.style;
                        run.style.color.a *= text->color.a;
                        run.font = text->font;
                        item.textRuns.push_back(std::move(run));
                    }
                } else if (auto* img = dynamic_cast<Image*>(e.graphic)) {
                    item.kind = UIDrawItem::Kind::Image;
                    item.color = img->color;
                    item.sprite = img->sprite;
                    const Button* b = TintingButton(*img);
                    // The image's own button takes precedence; among several remote ones the last
                    // enabled one in the list wins.
                    if (!b)
                        for (const Button* rb : remote)
                            if (rb->targetGraphic.Get() == img && rb->isActiveAndEnabled()) b = rb;
                    if (b) {
                        item.color = item.color * b->StateColor();
                        item.sprite = b->StateSprite(img->sprite);
                    }
                    item.imageType = img->type;
                    item.fillMethod = img->fillMethod;
                    item.fillAmount = img->fillAmount < 0 ? 0 : (img->fillAmount > 1 ? 1 : img->fillAmount);
                    item.fillOrigin = img->fillOrigin;
                    item.fillClockwise = img->fillClockwise;
                    // Must follow the sprite swap, so that the proportions are those of the sprite
                    // really drawn.
                    if (img->preserveAspect && !item.sprite.empty())
                        local = FitAspect(local, ui.SpriteSize(item.sprite));
                } else {
                    // Other graphics keep the default Image kind with an empty sprite: a plain
                    // coloured quad.
                    item.color = e.graphic->color;
                }
                break;
        }
        // Corners follow rotation, while bounds is the upright box around them; both use the
        // fitted rectangle.
        item.corners = {m.Apply(local.min()), m.Apply({local.x, local.yMax()}), m.Apply(local.max()),
                        m.Apply({local.xMax(), local.y})};
        item.bounds = m.Bounds(local);
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace loam
