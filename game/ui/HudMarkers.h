#pragma once
// The heads-up display's small readers: the jetpack's fuel circle, the text shown while diggable
// ground is in reach, and the "x{0}" counters on the dynamite and lamp buttons. Each polls its
// source and writes its widget; none keeps state and none is saved. Main thread.
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace loam::game {

class PlayerController;

// After each frame's updates: the circle's fill = the fuel / 100, clamped to 0..1. The divisor is
// the fixed 100 the circle is drawn for, not the controller's configured maximum.
class JetpackFuelCircleScript : public Component {
    LOAM_COMPONENT(JetpackFuelCircleScript)
public:
    Ref<Image> fuelCircleImage;
    Ref<PlayerController> playerController;

    static float CircleFill(float jetpackFuel);

public:  // hooks (public so the engine sees which ones a type has)
    void LateUpdate() override;
};

// Every physics step: groundText's object is shown exactly when the ray from cam through the
// screen's centre (integer halves, as the shovel aims) hits layerMask within maxDistanceToDig.
class GroundTextScript : public Component {
    LOAM_COMPONENT(GroundTextScript)
public:
    Ref<Text> groundText;
    float maxDistanceToDig = 10;
    LayerMask layerMask = LayerMask::Everything();
    Ref<Camera> cam;

public:  // hooks (public so the engine sees which ones a type has)
    void FixedUpdate() override;
};

// "x{0}" of a counter.
std::string CounterText(int count);

// Every physics step: "x{0}" with the dynamite counter (0 while no spawner exists).
class DynamiteButtonScript : public Component {
    LOAM_COMPONENT(DynamiteButtonScript)
public:
    Ref<Text> dynamiteCounterText;

public:  // hooks (public so the engine sees which ones a type has)
    void FixedUpdate() override;
};

// Every physics step: "x{0}" with the lamp counter (0 while no placer exists). `button` is the
// lamp button itself, for the scene's wiring; it is not read here.
class LampButtonScript : public Component {
    LOAM_COMPONENT(LampButtonScript)
public:
    Ref<Text> lampCounterText;
    Ref<Button> button;

public:  // hooks (public so the engine sees which ones a type has)
    void FixedUpdate() override;
};

}  // namespace loam::game
