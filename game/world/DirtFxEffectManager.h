#pragma once
// Removes its object `deleteAfterTime` seconds after scene start: for effect objects that must
// go away on their own. (The soil road's own effects are pooled emitters, see EffectBurst.)
#include "engine/core/Component.h"

namespace loam::game {

class DirtFxEffectManager : public Component {
    LOAM_COMPONENT(DirtFxEffectManager)
public:
    float deleteAfterTime = 2;  // seconds

    void DeleteObj();

protected:
    void OnStart() override;
};

}  // namespace loam::game
