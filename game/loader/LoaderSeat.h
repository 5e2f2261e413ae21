#pragma once
// The one place that puts the player into the wheel loader or onto their feet. Seated: the drive
// controls and the chase camera are shown and the loader takes its driver's input. On foot: the
// on-foot objects (the player's body or, until it exists, an eye) stand beside the loader, their
// controls and camera are shown, and the loader parks. Looking at the loader within `reach` while
// on foot shows the get-in button.
//
// onSeatChanged(seated) is raised after every switch, for whatever else must follow the player
// (the player's controller, the fall-damage height).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Button.h"
#include "game/loader/LoaderDriver.h"

namespace loam::game {

class LoaderSeat : public Component {
    LOAM_COMPONENT(LoaderSeat)
public:
    Ref<VehicleController> vehicle;
    Ref<LoaderDriver> driver;
    Ref<GameObject> vehicleCamera;  // active while seated
    Ref<GameObject> drivePanels;    // the drive controls
    Ref<GameObject> footObject;     // the player on foot (body or eye); active while on foot
    Ref<GameObject> footCamera;     // the camera that aims on foot (may be footObject itself)
    Ref<GameObject> footPanels;     // the on-foot controls
    Ref<Button> leaveButton;        // on the drive controls
    Ref<Button> enterButton;        // on the on-foot controls, shown when the loader is in reach
    float reach = 10;               // metres, from the foot camera along its aim
    float eyeHeight = 1.7f;         // metres above the ground where the player stands up
    float stepAside = 4.5f;         // metres from the loader's centre line to where the player stands
    LayerMask aimMask = LayerMask::Everything();

    Event<bool> onSeatChanged;

    bool seated() const { return seated_; }
    void Enter();
    void Leave();
    // True when the foot camera's aim ray meets the loader within reach.
    bool LoaderInReach() const;

    void OnStart() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Apply();
    bool seated_ = true;
    SubscriptionId leaveClick_ = 0, enterClick_ = 0;
};

}  // namespace loam::game
