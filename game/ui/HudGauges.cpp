/*
 * Turns game values into slider positions and a depth text. The three bar scripts find their
 * source in OnStart, then pass its current fraction through Glide, which steps the slider by
 * SmoothGauge until it equals the target. The depth text has no glide: a task rewrites it at
 * intervals.
 */
#include "game/ui/HudGauges.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"

namespace loam::game {
namespace {

// A maximum of 0 or less gives an empty bar instead of a division by zero; 30 of 60 gives 0.5.
float Fraction(int cur, int max) {
    return max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
}

// The exact comparison can end the glide because SmoothGauge returns the target itself once close
// enough.
void Glide(Slider* slider, float target, float speed) {
    if (!slider || slider->value() == target) return;
    slider->SetValue(SmoothGauge(slider->value(), target, speed));
}

}  // namespace

float SmoothGauge(float value, float target, float speed) {
    // With a clamped factor of 0.1, 0.5 moves toward 1 as 0.55. The clamp at 1 keeps a large speed
    // from overshooting.
    const float next = value + (target - value) * std::clamp(Time::fixedDeltaTime() * speed, 0.0f, 1.0f);
    // A glide toward a target only ever halves the gap: within a thousandth it settles, so an empty
    // health bar reaches 0 (and shows its panel) instead of creeping towards it for seconds.
    return std::abs(target - next) < kGaugeSettle ? target : next;
}

void BatteryProgressBarScript::OnStart() {
    if (!playerShovelBatteryScript) playerShovelBatteryScript = PlayerShovelBatteryScript::Existing();
}

void BatteryProgressBarScript::FixedUpdate() {
    if (PlayerShovelBatteryScript* b = playerShovelBatteryScript.Get())
        Glide(fillSlider.Get(), Fraction(b->CurBatteryEnergy(), b->MaxBatteryEnergy()), changeSpeed);
}

void HealthProgressBarScript::OnStart() {
    if (!playerHealthManager) playerHealthManager = PlayerHealthManager::Existing();
}

void HealthProgressBarScript::Update() {
    PlayerHealthManager* h = playerHealthManager.Get();
    Slider* slider = fillSlider.Get();
    if (!h || !slider) return;
    Glide(slider, Fraction(h->CurHealth(), h->MaxHealth()), changeSpeed);
    if (GameObject* panel = ZeroHealthPanelNotification.Get()) {
        // Read after the glide, so the panel waits for the bar to arrive at 0, not just for health
        // to run out.
        const bool zero = slider->value() <= 0;
        if (panel->activeSelf() != zero) panel->SetActive(zero);
    }
}

void InventoryFillPanelScript::OnStart() {
    if (!playerInventoryScript) playerInventoryScript = PlayerInventoryScript::Existing();
}

void InventoryFillPanelScript::Update() {
    if (PlayerInventoryScript* bag = playerInventoryScript.Get())
        Glide(fillSlider.Get(), std::min(1.0f, Fraction(bag->curWeight(), bag->MaxWeight())), changeSpeed);
}

// A height of 0.1 with the surface at 3.1 gives -3 / 3, shown as "Depth: -1.0m.".
std::string DepthPanelScript::DepthText(float playerHeight, float surfaceHeight) {
    // Rounded to the tenth shown first, so that a step just under the surface reads 0.0, not -0.0.
    float depth = std::round((playerHeight - surfaceHeight) / 3 * 10) / 10;
    if (depth == 0) depth = 0;  // -0 becomes 0
    return "Depth: " + fmt::format("{:.1f}", depth) + "m.";
}

void DepthPanelScript::OnStart() {
    StartTask(Poll());
}

Task DepthPanelScript::Poll() {
    for (;;) {
        Transform* player = playerTransform.Get();
        // Both Refs are read anew on each pass, so a missing text or player skips one write
        // without ending the loop.
        if (Text* text = depthText.Get(); text && player)
            text->text = DepthText(player->position().y, surfaceHeight);
        co_await Wait(0.1f);
    }
}

}  // namespace loam::game
