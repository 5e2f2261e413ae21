#pragma once
// The paid tools' buy panel of the main scene: the tool's picture, name and price, the money, a
// buy control and a close control. Every paid-tool stand of the scene opens it through its
// request event. Hidden until then.
#include "engine/core/Scene.h"

namespace loam::game {
class PaidToolBuyPanelScript;
}

namespace loam::content {

game::PaidToolBuyPanelScript* BuildPaidToolPanel(Scene& scene, Transform* canvas);

}  // namespace loam::content
