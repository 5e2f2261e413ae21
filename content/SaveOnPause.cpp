/*
 * Ties the terrain's write to focus changes between OnCreate and OnDestroy; regaining focus does
 * nothing.
 */
#include "content/SaveOnPause.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace loam::content {

void SaveOnPause::OnCreate() {
    focusSubscription_ = Application::focusChanged().Subscribe([this](bool focused) {
        if (!focused) Save();
    });
}

void SaveOnPause::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (focusSubscription_) Application::focusChanged().Unsubscribe(focusSubscription_);
    focusSubscription_ = 0;
}

void SaveOnPause::Save() {
    if (terrain) terrain->PersistAll();
    ++saves_;
    Log::Info("Saved on pause");
}

}  // namespace loam::content
