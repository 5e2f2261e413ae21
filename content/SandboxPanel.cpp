/*
 * Connects the panel's widgets to the digger. Button and slider events write to the digger, the
 * labels are then written from its state, and the status line is polled in Update. The widgets and
 * the digger have to be assigned before OnStart, which makes the subscriptions.
 */
#include "content/SandboxPanel.h"

#include <fmt/format.h>

#include "engine/core/Camera.h"

namespace loam::content {

void SandboxPanel::OnStart() {
    if (modeButton) clickSubscription_ = modeButton->onClick.Subscribe(this, &SandboxPanel::ToggleMode);
    if (brushSlider) {
        sliderSubscription_ = brushSlider->onValueChanged.Subscribe(this, &SandboxPanel::SetBrush);
        // Applies the slider's starting value by hand, since no change event has reached this
        // panel yet; otherwise the label would stay empty until the first drag.
        SetBrush(brushSlider->value());
    }
    Refresh();
}

void SandboxPanel::OnDestroy() {
    if (modeButton && clickSubscription_) modeButton->onClick.Unsubscribe(clickSubscription_);
    if (brushSlider && sliderSubscription_) brushSlider->onValueChanged.Unsubscribe(sliderSubscription_);
}

void SandboxPanel::ToggleMode() {
    if (!digger) return;
    digger->action =
        digger->action == terrain::ActionType::Dig ? terrain::ActionType::Add : terrain::ActionType::Dig;
    Refresh();
}

void SandboxPanel::SetBrush(float radius) {
    if (digger) digger->radius = radius;
    if (brushLabel) brushLabel->text = fmt::format("Brush radius <b>{0:.1f} m</b>", radius);
}

void SandboxPanel::Refresh() {
    if (modeLabel && digger)
        modeLabel->text = digger->action == terrain::ActionType::Dig ? "Mode: Dig" : "Mode: Build";
}

void SandboxPanel::Update() {
    if (!status || !digger) return;
    Vector3 at = Camera::main() ? Camera::main()->transform().position() : Vector3{};
    std::string text =
        fmt::format("Changes: {0}    Camera: {1:.0f}, {2:.0f}, {3:.0f}", digger->digs(), at.x, at.y, at.z);
    // Assigns only on a difference, so the label is left alone while the count and the rounded
    // position stay the same.
    if (text != status->text) status->text = std::move(text);
}

}  // namespace loam::content
