/*
 * Refits the background each frame once both references are set, overwriting sizes set elsewhere.
 */
#include "game/ui/AutoResizeImage.h"

#include "engine/ui/RectTransform.h"

namespace loam::game {

void AutoResizeImage::Update() {
    if (!textLabel || !backgroundImage) return;
    if (RectTransform* rect = backgroundImage->rectTransform())
        rect->SetSizeDelta(textLabel->preferredSize() + padding);
}

}  // namespace loam::game
