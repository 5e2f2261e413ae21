#pragma once
// Keeps a background image fitted to its text: every frame the background's size is the text's
// preferred size plus `padding` (extra width and height, reference pixels).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace loam::game {

class AutoResizeImage : public Component {
    LOAM_COMPONENT(AutoResizeImage)
public:
    Ref<Text> textLabel;
    Ref<Image> backgroundImage;
    Vector2 padding{0, 0};

    void Update() override;
};

}  // namespace loam::game
