#pragma once
// The gate to the second area as an interaction object. Without the key, using it shows the
// find-the-key banner and nothing else; with the key it opens for good: the leaf turns open, the
// barrier is hidden, its collider switched off and the preference "IsKalitkaOpened" set to 1, so
// that it opens by itself when created in later runs. Using an open gate does nothing (the aim ray
// may still rest on it). Main thread.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/world/GateController.h"
#include "game/world/InteractionObjectBase.h"

namespace loam::game {

class KalitkaInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(KalitkaInteractionObject)
public:
    static constexpr const char* kFindKeyMessage =
        "You need to find the key buried somewhere here to get to the next area.";

    Ref<GateController> gateController;
    Ref<GameObject> Border;
    Ref<Collider> collider;

    void Select() override { InteractionObjectBase::Select(); }
    void Deselect() override { InteractionObjectBase::Deselect(); }
    void Interact() override;

    void OpenGate();
    bool isOpened() const { return opened_; }

protected:
    void OnCreate() override;

private:
    bool opened_ = false;
};

}  // namespace loam::game
