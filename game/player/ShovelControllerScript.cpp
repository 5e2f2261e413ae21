/*
 * Plays the shovel's swing as a chain of tweens through a list of poses. DigEffect moves the model
 * to the current pose, and its completion calls OnMoveComplete, which advances the index, switches
 * the dirt effects and calls DigEffect again. After the last pose the index returns to 0 and the
 * chain stops, so one outside call plays the whole swing when started at 0.
 */
#include "game/player/ShovelControllerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/player/ShovelTerrainDiggerScript.h"

namespace loam::game {

void ShovelControllerScript::DigEffect() {
    const int poses = static_cast<int>(targetPoints.size());
    // The pose and duration lists are indexed together, so the index must lie within both.
    if (!shovelModel || currentTargetIndex < 0 || currentTargetIndex >= poses ||
        currentTargetIndex >= static_cast<int>(moveTime.size())) {
        Log::Warning("ShovelControllerScript on '{0}': no pose {1} to swing to", name(), currentTargetIndex);
        return;
    }
    Transform* target = targetPoints[currentTargetIndex].Get();
    if (!target) return;
    const float duration = moveTime[currentTargetIndex];

    const int texture = digger ? digger->textureIndex : ShovelTerrainDiggerScript::kShovelTextureIndex;
    if (dirtOnShovelMeshRenderer && texture >= 0 && texture < static_cast<int>(dirtOnShovelMats.size()))
        dirtOnShovelMeshRenderer->SetMaterial(dirtOnShovelMats[texture]);

    Ref<Transform> model = shovelModel;
    Ref<Transform> goal = target;
    ++runningMoves_;
    Tweens::LocalPosition(*shovelModel, target->localPosition(), duration)
        .SetEase(Ease::InOutSine)
        .OnUpdate([model, goal] {
            // Checked on each update because the model or the pose may be destroyed while the
            // tween runs.
            if (!model || !goal) return;
            // Turns by a share of the remaining rotation, independent of the move's duration: 10%
            // in a 0.02 s frame, all of it from 0.2 s up.
            const float t = Mathf::Clamp01(Time::deltaTime() * 5);
            model->SetLocalRotation(Quaternion::Lerp(model->localRotation(), goal->localRotation(), t));
        })
        .OnKill([self = Ref<ShovelControllerScript>(this)] {
            if (self) --self->runningMoves_;
        })
        .OnComplete([self = Ref<ShovelControllerScript>(this)] {
            if (self) self->OnMoveComplete();
        });
}

void ShovelControllerScript::OnMoveComplete() {
    const int poses = static_cast<int>(targetPoints.size());
    if (currentTargetIndex < poses - 1) {
        currentTargetIndex = (currentTargetIndex + 1) % poses;
        // The index is already the next pose, so these effects start with the move towards it:
        // dirt appears on the way to pose 1 and drops on the way to pose 2.
        if (currentTargetIndex == 2) {
            if (dirtOnShovel) dirtOnShovel->SetActive(false);
            if (dirtPoofTrail) dirtPoofTrail->Stop();
            if (dirtDropEffect && dirtDropEffectTransform)
                gameObject().scene().Spawn(dirtDropEffect, dirtDropEffectTransform->position(),
                                           dirtDropEffectTransform->rotation());
        } else if (currentTargetIndex == 1) {
            if (dirtOnShovel) dirtOnShovel->SetActive(true);
            if (dirtPoofTrail) dirtPoofTrail->Play();
        }
        DigEffect();
    } else {
        currentTargetIndex = 0;
    }
}

}  // namespace loam::game
