// The shovel's swing through three key poses: dirt on the blade on reaching pose 0, thrown off with
// the drop effect on reaching pose 1, back to index 0 after pose 2; a dig during a swing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/player/ShovelControllerScript.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class ShovelSwing : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<TweenManager>();
        GameObject* hands = scene().CreateObject("Hands");
        model = scene().CreateObject("Model", &hands->transform());
        dirt = scene().CreateObject("Dirt", &model->transform());
        auto* renderer = dirt->AddComponent<MeshRenderer>();
        dirt->SetActive(false);
        const Vector3 at[] = {{0, -1, 1}, {-1, 0.5f, 0.5f}, {0, 0, 0}};
        for (int i = 0; i < 3; ++i) {
            GameObject* pose = scene().CreateObject("Pose", &hands->transform());
            pose->transform().SetLocalPosition(at[i]);
            pose->transform().SetLocalRotation(Quaternion::Euler(0, 30.0f * i, 0));
            poses.push_back(&pose->transform());
        }
        GameObject* trailObject = scene().CreateObject("Trail", &model->transform());
        trail = trailObject->AddComponent<ParticleSystem>();
        trail->playOnAwake = false;
        trail->loop = true;
        swing = hands->AddComponent<ShovelControllerScript>();
        swing->targetPoints = {poses[0], poses[1], poses[2]};
        swing->moveTime = {0.1f, 0.1f, 0.1f};
        swing->shovelModel = &model->transform();
        swing->dirtOnShovel = dirt;
        swing->dirtOnShovelMats = {Material::Make({1, 0, 0, 1}), Material::Make({0, 1, 0, 1}),
                                   Material::Make({0, 0, 1, 1})};
        swing->dirtOnShovelMeshRenderer = renderer;
        swing->dirtPoofTrail = trail;
        swing->dirtDropEffect = [this](GameObject& go) {
            go.name = "DirtDrop";
            ++drops;
        };
        swing->dirtDropEffectTransform = poses[1];
        scene().Begin();
    }
    // Frames of 1/60 s until the swing's index changes (at most 20).
    int FramesUntilIndexChanges() {
        const int from = swing->currentTargetIndex;
        for (int i = 1; i <= 20; ++i) {
            Step(1, 1.0 / 60);
            if (swing->currentTargetIndex != from) return i;
        }
        return -1;
    }
    bool DropSpawned() { return scene().Find("DirtDrop") != nullptr; }

    GameObject* model = nullptr;
    GameObject* dirt = nullptr;
    ParticleSystem* trail = nullptr;
    std::vector<Transform*> poses;
    ShovelControllerScript* swing = nullptr;
    int drops = 0;  // drop effects spawned
};

TEST_F(ShovelSwing, ThreePosesCarryTheDirtUpAndThrowItOff) {
    swing->DigEffect();
    EXPECT_TRUE(swing->isSwinging());
    EXPECT_EQ(dirt->GetComponent<MeshRenderer>()->material(),
              swing->dirtOnShovelMats[ShovelTerrainDiggerScript::kShovelTextureIndex])
        << "without a digger: the shovel's own layer";

    EXPECT_GT(FramesUntilIndexChanges(), 0);  // pose 0 reached
    EXPECT_EQ(swing->currentTargetIndex, 1);
    EXPECT_NEAR(Vector3::Distance(model->transform().localPosition(), poses[0]->localPosition()), 0, 1e-4f);
    EXPECT_TRUE(dirt->activeSelf());
    EXPECT_TRUE(trail->isEmitting());
    EXPECT_FALSE(DropSpawned());

    EXPECT_GT(FramesUntilIndexChanges(), 0);  // pose 1 reached: thrown off
    EXPECT_EQ(swing->currentTargetIndex, 2);
    EXPECT_FALSE(dirt->activeSelf());
    EXPECT_FALSE(trail->isEmitting());
    GameObject* drop = scene().Find("DirtDrop");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(drop->transform().position(), poses[1]->position());

    EXPECT_GT(FramesUntilIndexChanges(), 0);  // the last pose: the swing ends
    EXPECT_EQ(swing->currentTargetIndex, 0);
    Step(1, 1.0 / 60);
    EXPECT_FALSE(swing->isSwinging());
    EXPECT_NEAR(Vector3::Distance(model->transform().localPosition(), poses[2]->localPosition()), 0, 1e-4f);
    // The rotation follows each move only part of the way (frame time × 5 per update).
    EXPECT_GT(Quaternion::Angle(model->transform().localRotation(), Quaternion::identity()), 1);
    EXPECT_EQ(FramesUntilIndexChanges(), -1) << "nothing more moves";
}

TEST_F(ShovelSwing, TheDirtTakesTheMaterialOfTheDiggersTextureIndex) {
    auto* digger = scene().CreateObject("Digger")->AddComponent<ShovelTerrainDiggerScript>();
    swing->digger = digger;
    digger->textureIndex = 2;
    swing->DigEffect();
    EXPECT_EQ(dirt->GetComponent<MeshRenderer>()->material(), swing->dirtOnShovelMats[2]);
}

TEST_F(ShovelSwing, ADigDuringTheSwingAdvancesTheSameIndex) {
    swing->DigEffect();
    Step(3, 1.0 / 60);
    swing->DigEffect();  // a second move toward pose 0, while the first is under way
    std::vector<int> indexes;
    for (int i = 0; i < 120 && swing->isSwinging(); ++i) {
        const int before = swing->currentTargetIndex;
        Step(1, 1.0 / 60);
        if (swing->currentTargetIndex != before) indexes.push_back(swing->currentTargetIndex);
    }
    // Both moves to pose 0 advance the one index (0 → 1 → 2); the chained moves then run the index
    // round once more, so the lump is thrown off twice and the swing still ends at 0.
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_FALSE(swing->isSwinging());
    EXPECT_EQ(drops, 2);
}

}  // namespace
}  // namespace loam::game
