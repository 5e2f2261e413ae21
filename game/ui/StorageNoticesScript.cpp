/*
 * Turns storage and terrain failures into player notices, with failing_ as the latch between them:
 * OnFailed sets it and shows the first failure, and Update polls StorageHealth until it can clear
 * it.
 */
#include "game/ui/StorageNoticesScript.h"

#include "engine/terrain/VoxelTerrain.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void StorageNoticesScript::OnCreate() {
    StorageHealth::failed().Subscribe(this, &StorageNoticesScript::OnFailed);
}

void StorageNoticesScript::OnDestroy() {
    StorageHealth::failed().UnsubscribeAll(this);
    if (terrain_) terrain_->workerFailed.UnsubscribeAll(this);
    terrain_ = nullptr;
}

void StorageNoticesScript::Watch(terrain::VoxelTerrain& terrain) {
    // Drops the earlier terrain first, so one terrain at a time is watched and watching the same
    // one twice does not double its notice.
    if (terrain_) terrain_->workerFailed.UnsubscribeAll(this);
    terrain_ = &terrain;
    terrain.workerFailed.Subscribe([](const std::string&) { Show(kTerrainFailed, kFailureSeconds); }, this);
}

void StorageNoticesScript::OnFailed(const StorageFailure& failure) {
    // A full disk fails every save: the player hears of it once, until it works again.
    if (failing_) return;
    failing_ = true;
    Show(failure.PlayerMessage(), kFailureSeconds);
}

void StorageNoticesScript::Update() {
    // Without the latch, the recovery message would appear on every healthy frame.
    if (failing_ && StorageHealth::Healthy()) {
        failing_ = false;
        Show(kRecovered, 0);
    }
}

void StorageNoticesScript::Show(const std::string& text, float seconds) {
    PlayerNotices::Show(text, seconds);
}

}  // namespace loam::game
