/*
 * Plants dynamite in a small voxel world and checks what the blast does to the ground, the player,
 * nearby treasures and the stick itself. A test calls Build, adds its treasures, then calls Begin,
 * and only then places a stick, whose fuse burns from that moment. Time passes only through Run
 * and Step, so the checks stand at exact frames on either side of the four-second fuse. The
 * fixture keeps the world, the player's health and a count of explosion effects for the tests to
 * read.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerHealthManager.h"
#include "game/world/DynamitScript.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

// The middle of the 32 m wide ground, 0.1 m above its surface, so the 4 m blast stays clear of the
// edges.
const Vector3 kStickAt{16, kGround + 0.1f, 16};

class DynamiteTest : public loam::test::EngineTest {
protected:
    // Flat ground of 2x2x2 chunks, the player standing at `playerAt` with full health.
    void Build(Vector3 playerAt) {
        world = TreasureWorld::Build(scene(), playerAt);
        // PlaceStick puts only the player and treasure layers in the stick's mask, so the player
        // has to be on this layer to be found by the blast.
        world.player->layer = LayerMask::kPlayer;
        auto* cc = world.player->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        health = world.player->AddComponent<PlayerHealthManager>();
    }

    // A stick at `at` as the placing code leaves it: spawned, then activated.
    DynamitScript* PlaceStick(Vector3 at = kStickAt, Vector3 localScale = {1, 1, 1}) {
        GameObject* stick = scene().CreateObject("Dynamite");
        stick->transform().SetPosition(at);
        stick->transform().SetLocalScale(localScale);
        GameObject* shield = scene().CreateObject("Shield", &stick->transform());
        GameObject* fire = scene().CreateObject("Fuse", &stick->transform());
        auto* sparks = fire->AddComponent<ParticleSystem>();
        // With this off, sparks seen after PlaceStick come from the activation and not from the
        // particle system starting by itself.
        sparks->playOnAwake = false;
        sparks->loop = true;
        auto* d = stick->AddComponent<DynamitScript>();
        d->shieldEffectObj = shield;
        d->fireEffect = sparks;
        d->layerMask = LayerMask::FromLayer(LayerMask::kPlayer) | LayerMask::FromLayer(LayerMask::kTreasure);
        // Spawning the effect raises the counter, which lets a test tell one explosion from two.
        d->explosionEffect = [this](GameObject& go) {
            go.name = "Explosion";
            ++explosions;
        };
        // Comes last because the activation works with the shield, the sparks and the scale set
        // above.
        d->ActivateDynamite();
        return d;
    }

    // Call it after Build and after the treasures are added, so that they start together with the
    // scene.
    void Begin() {
        scene().Begin();
        Step();
    }
    // Frames of 1/60 s for `seconds`.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    TreasureWorld world;
    PlayerHealthManager* health = nullptr;
    int explosions = 0;
};

// Run(3.9f) is 234 frames and Run(0.2f) another 12, so the two checks stand 0.1 s before and after
// the four-second mark.
TEST_F(DynamiteTest, TheFuseBurnsFourSecondsThenTheStickBlastsAndIsGone) {
    Build({4, kGround + 1, 4});
    Begin();
    DynamitScript* d = PlaceStick();
    // The Ref turns false once the object is destroyed, so the test can ask about the stick
    // without touching a dead pointer.
    Ref<GameObject> stick = &d->gameObject();
    ParticleSystem* sparks = d->fireEffect.Get();
    int blasts = 0;
    // The event is static and outlives the scene, while the lambda refers to a local counter. The
    // subscription must therefore be removed before the test returns.
    auto sub = DynamitScript::blasted.Subscribe([&](Vector3, float) { ++blasts; });
    EXPECT_TRUE(sparks->isEmitting()) << "the fuse sparks while it burns";
    // Density below zero is solid ground, above zero is air.
    EXPECT_LT(world.terrain->DensityAt(kStickAt + Vector3{0, -1, 0}), 0.0f) << "the ground is still whole";
    Run(3.9f);
    EXPECT_EQ(blasts, 0);
    EXPECT_TRUE(stick);
    Run(0.2f);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(explosions, 1) << "the explosion effect is spawned once";
    EXPECT_FALSE(stick) << "the stick is destroyed by its blast";
    Step(3);
    EXPECT_GT(world.terrain->DensityAt(kStickAt + Vector3{0, -1, 0}), 0.0f)
        << "the buffered blast has dug the ground within a few frames";
    // This point is about 2.9 m from the stick, inside the 4 m radius; the next one, 5 m down, is
    // outside it.
    EXPECT_GT(world.terrain->DensityAt(kStickAt + Vector3{2.5f, -1.5f, 0}), 0.0f);
    EXPECT_LT(world.terrain->DensityAt(kStickAt + Vector3{0, -5, 0}), 0.0f) << "outside the radius stays";
    DynamitScript::blasted.Unsubscribe(sub);
}

struct PlayerCase {
    const char* name;
    float distance;  // horizontal, from the stick to the player's axis (radius 0.4)
    // Full health is 10, and a blast that reaches the player takes all of it, near or far.
    int healthLeft;
};

class DynamitePlayerTest : public DynamiteTest, public ::testing::WithParamInterface<PlayerCase> {};

// The sphere is tested against the capsule, not its axis. With the axis at 4.3 m the capsule's
// side is about 3.9 m away, inside the 4 m radius; at 4.6 m it is about 4.2 m away and the player
// keeps full health.
TEST_P(DynamitePlayerTest, ThePlayerInTheSphereLosesTheDamageOnce) {
    const PlayerCase& c = GetParam();
    Build(kStickAt + Vector3{c.distance, 0.9f, 0});
    Begin();
    PlaceStick();
    Run(4.1f);
    EXPECT_EQ(health->CurHealth(), c.healthLeft);
}

INSTANTIATE_TEST_SUITE_P(Distances, DynamitePlayerTest,
                         ::testing::Values(PlayerCase{"AtTheStick", 0.5f, 0}, PlayerCase{"Inside", 3, 0},
                                           PlayerCase{"OnlyTheSideReachesIn", 4.3f, 0},
                                           PlayerCase{"WhollyOutside", 4.6f, 10},
                                           PlayerCase{"FarAway", 12, 10}),
                         loam::test::CaseName{});

// The treasure lies about 1.8 m from the stick. A blast that handled each collider found, and not
// each treasure, would raise dugOut twice.
TEST_F(DynamiteTest, ATreasureWithTwoCollidersInTheBlastIsThrownOnce) {
    Build({4, kGround + 1, 4});
    TreasureInteractionObject* buried =
        world.Treasure(scene(), "gold-1", ItemType::Gold, kStickAt + Vector3{1, -1.5f, 0});
    Begin();
    DiggableObject* dig = buried->diggableObjectManager.Get();
    dig->triggerCollider->SetEnabled(true);  // both spheres answer the query
    // Guards the setup: with a single collider in the sphere the test would pass without proving
    // anything.
    ASSERT_EQ(Physics::OverlapSphere(kStickAt, 4, LayerMask::FromLayer(LayerMask::kTreasure)).size(), 2u);
    int jumps = 0;
    dig->dugOut.Subscribe([&](DiggableObject&) { ++jumps; });
    PlaceStick();
    Run(4.1f);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(dig->isBuried());
}

// The free treasure is about 2 m from the stick and the far one about 6.1 m, on either side of the
// 4 m radius.
TEST_F(DynamiteTest, ATreasureLyingFreeIsThrownAgainAndOneOutsideStaysBuried) {
    Build({4, kGround + 1, 4});
    TreasureInteractionObject* free =
        world.Treasure(scene(), "gold-1", ItemType::Gold, kStickAt + Vector3{0, 0.2f, 2});
    TreasureInteractionObject* far =
        world.Treasure(scene(), "gold-2", ItemType::Gold, kStickAt + Vector3{0, -1, 6});
    Begin();
    DiggableObject* dig = free->diggableObjectManager.Get();
    dig->OnDugOut();
    // Two seconds let the first throw die down, so the speed measured later comes from the blast.
    Step(120);
    ASSERT_FALSE(dig->isBuried());
    PlaceStick();
    Run(4.0f);
    // The speed is read right after the blast, before gravity has used it up.
    Step();
    EXPECT_GT(dig->rb->velocity().y, 1.0f) << "flung up again";
    EXPECT_TRUE(far->diggableObjectManager->isBuried());
}

// The second stick is lit one second after the first, so the blasts fall at about 4 s and 5 s, and
// the checks at 4.1 s and 5.1 s see one and then two.
TEST_F(DynamiteTest, TwoSticksEachBlastTheSecondOverTheFirstsCrater) {
    Build({4, kGround + 1, 4});
    Begin();
    int blasts = 0;
    auto sub = DynamitScript::blasted.Subscribe([&](Vector3, float) { ++blasts; });
    PlaceStick();
    Run(1);
    PlaceStick(kStickAt + Vector3{0, -3, 0});  // will hang in the first crater
    Run(3.1f);
    EXPECT_EQ(blasts, 1);
    Run(1);
    EXPECT_EQ(blasts, 2);
    Step(3);
    // Six metres down is beyond the first blast's 4 m but only 3 m below the second stick.
    EXPECT_GT(world.terrain->DensityAt(kStickAt + Vector3{0, -6, 0}), 0.0f) << "the second blast dug deeper";
    EXPECT_EQ(health->CurHealth(), 10) << "the player stood far from both";
    DynamitScript::blasted.Unsubscribe(sub);
}

TEST_F(DynamiteTest, TheShieldSpansTheBlastDiameterWhateverTheSticksScale) {
    Build({4, kGround + 1, 4});
    Begin();
    DynamitScript* d = PlaceStick(kStickAt, {0.5f, 0.5f, 0.5f});
    Vector3 s = d->shieldEffectObj->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 16);
    EXPECT_FLOAT_EQ(s.y, 16);
    EXPECT_FLOAT_EQ(s.z, 16);
}

}  // namespace
}  // namespace loam::game
