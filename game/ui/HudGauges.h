#pragma once
// The heads-up display's gauges: each polls its source and moves its widget toward the source's
// fraction, by (target − value) × clamp(fixed step × speed, 0, 1) per call, so a change glides
// instead of jumping. Sources are the single instances, looked up at scene start without creating
// them (a scene without a battery shows no battery). Nothing here is saved. Main thread.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace loam::game {

class PlayerShovelBatteryScript;
class PlayerHealthManager;
class PlayerInventoryScript;

// One step of the gauges' smoothing: `value` moved toward `target`, and onto it once within
// kGaugeSettle.
inline constexpr float kGaugeSettle = 1e-3f;
float SmoothGauge(float value, float target, float speed);

// The shovel's battery, every physics step.
class BatteryProgressBarScript : public Component {
    LOAM_COMPONENT(BatteryProgressBarScript)
public:
    Ref<PlayerShovelBatteryScript> playerShovelBatteryScript;
    Ref<Slider> fillSlider;
    float changeSpeed = 5;

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;
    void FixedUpdate() override;
};

// Health, every frame; the zero-health panel shows while the bar stands at 0.
class HealthProgressBarScript : public Component {
    LOAM_COMPONENT(HealthProgressBarScript)
public:
    Ref<PlayerHealthManager> playerHealthManager;
    Ref<Slider> fillSlider;
    Ref<GameObject> ZeroHealthPanelNotification;
    float changeSpeed = 5;

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;
    void Update() override;
};

// The bag's weight, every frame.
class InventoryFillPanelScript : public Component {
    LOAM_COMPONENT(InventoryFillPanelScript)
public:
    Ref<PlayerInventoryScript> playerInventoryScript;
    Ref<Slider> fillSlider;
    float changeSpeed = 5;

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;
    void Update() override;
};

// "Depth: {0:F1}m." every 0.1 s: (the player's height − surfaceHeight) / 3, negative below it.
// surfaceHeight is the world's height of the ground at home (set in the scene).
class DepthPanelScript : public Component {
    LOAM_COMPONENT(DepthPanelScript)
public:
    Ref<Transform> playerTransform;
    Ref<Text> depthText;
    float surfaceHeight = 3.1f;

    static std::string DepthText(float playerHeight, float surfaceHeight);

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;

private:
    Task Poll();
};

}  // namespace loam::game
