// The heads-up display's readers: the bucket's percentage, the jetpack's fuel circle, the text shown
// while ground is in reach, and the lamp and dynamite counters.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/loader/BucketFilnessPanelScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/player/PlayerController.h"
#include "game/ui/HudMarkers.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class HudReadersTest : public loam::test::EngineTest {
protected:
    Text* MakeText(const char* name) { return scene().CreateObject(name)->AddComponent<Text>(); }
};

TEST(HudBucketText, RoundsToTheNearestPercentWithHalvesToEven) {
    const struct {
        float fraction;
        const char* text;
    } cases[] = {
        {0.125f, "12%"}, {0.375f, "38%"}, {0.0f, "0%"}, {1.0f, "100%"}, {0.994f, "99%"}, {0.996f, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(BucketFilnessPanelScript::PercentText(c.fraction), c.text);
    }
}

TEST(HudBucketText, TheFractionIsClampedAndAnEmptyCapacityNeverDivides) {
    const struct {
        int fill, capacity;
        float fraction;
    } cases[] = {
        {25, 100, 0.25f}, {130, 100, 1.0f}, {-5, 100, 0.0f}, {10, 0, 0.0f}, {10, -4, 0.0f}, {0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " of " << c.capacity);
        EXPECT_FLOAT_EQ(BucketFilnessPanelScript::FillFraction(c.fill, c.capacity), c.fraction);
    }
}

// With the real panel on the physics steps: the bar glides onto the bucket's fraction, the text
// follows it, and the last target holds once the bucket manager is gone.
TEST_F(HudReadersTest, TheBucketPanelGlidesToTheFillAndKeepsItsTargetWithoutABucket) {
    GameObject* bucketObject = scene().CreateObject("Bucket");
    auto* bucket = bucketObject->AddComponent<DirtFilnessManagerScript>();
    bucket->MaxCapacity = 8;
    bucket->CurFillness = 3;  // 0.375
    GameObject* hud = scene().CreateObject("BucketPanel");
    auto* panel = hud->AddComponent<BucketFilnessPanelScript>();
    auto* bar = scene().CreateObject("Bar")->AddComponent<Image>();
    Text* text = MakeText("Percent");
    panel->filnessBar = bar;
    panel->filnessText = text;
    scene().Begin();

    Step(3);  // at least one physics step of 0.02 s: a tenth of the way (0.02 × 5)
    EXPECT_FLOAT_EQ(panel->targetFill, 0.375f);
    EXPECT_GT(panel->currentFill, 0.0f);
    EXPECT_LE(panel->currentFill, 0.375f * 0.2f);
    Step(600);
    EXPECT_FLOAT_EQ(panel->currentFill, 0.375f) << "the glide settles on the target";
    EXPECT_FLOAT_EQ(bar->fillAmount, panel->currentFill);
    EXPECT_EQ(text->text, "38%");

    bucket->CurFillness = 1;  // 0.125
    Step(600);
    EXPECT_EQ(text->text, "12%");

    bucket->MaxCapacity = 0;  // a bucket without room reads empty, not a division by zero
    Step(600);
    EXPECT_FLOAT_EQ(panel->targetFill, 0.0f);
    EXPECT_EQ(text->text, "0%");

    bucket->MaxCapacity = 4;
    bucket->CurFillness = 4;
    Step(600);
    ASSERT_EQ(text->text, "100%");
    scene().Destroy(bucketObject);
    Step(600);
    EXPECT_FLOAT_EQ(panel->targetFill, 1.0f) << "the last target holds without a bucket manager";
    EXPECT_EQ(text->text, "100%");
}

TEST_F(HudReadersTest, TheFuelCircleIsTheFuelOverAFixedHundred) {
    GameObject* body = scene().CreateObject("Player");
    body->AddComponent<CharacterController>();
    auto* player = body->AddComponent<PlayerController>();
    player->maxJetpackFuel = 200;  // the circle does not follow the configured maximum
    auto* circle = scene().CreateObject("FuelCircle")->AddComponent<Image>();
    auto* reader = scene().CreateObject("Hud")->AddComponent<JetpackFuelCircleScript>();
    reader->fuelCircleImage = circle;
    reader->playerController = player;
    scene().Begin();
    const struct {
        float fuel, fill;
    } cases[] = {{50, 0.5f}, {0, 0}, {100, 1}, {150, 1}, {-10, 0}, {12.5f, 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuel);
        player->SetJetpackFuel(c.fuel);
        Step();  // the controller regains a little fuel in its own update, before the circle reads it
        EXPECT_NEAR(circle->fillAmount, c.fill, 0.005f);
    }
}

// A floor of the terrain's layer below a camera looking straight down: the text shows exactly while
// the floor is within 10 m, and a floor of another layer never shows it.
TEST_F(HudReadersTest, TheGroundTextShowsWhileTheMaskedGroundIsInReach) {
    auto* floor = scene().CreateObject("Floor")->AddComponent<BoxCollider>();
    floor->SetSize({40, 1, 40});
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->gameObject().layer = LayerMask::kTerrain;
    GameObject* eye = scene().CreateObject("Eye");
    eye->transform().SetEulerAngles({90, 0, 0});
    auto* cam = eye->AddComponent<Camera>();
    Text* text = MakeText("GroundText");
    auto* reader = scene().CreateObject("Hud")->AddComponent<GroundTextScript>();
    reader->groundText = text;
    reader->cam = cam;
    reader->layerMask = LayerMask::FromLayer(LayerMask::kTerrain);
    scene().Begin();
    const struct {
        float height;
        int layer;
        bool shown;
    } cases[] = {
        {3, LayerMask::kTerrain, true},      {9.5f, LayerMask::kTerrain, true},
        {10.5f, LayerMask::kTerrain, false}, {40, LayerMask::kTerrain, false},
        {3, LayerMask::kDefault, false},     {2, LayerMask::kTerrain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " m over layer " << c.layer);
        eye->transform().SetPosition({0, c.height, 0});
        floor->gameObject().layer = c.layer;
        Step(3);  // at least one physics step
        EXPECT_EQ(text->gameObject().activeSelf(), c.shown);
    }
}

TEST_F(HudReadersTest, TheCountersReadTheLampAndDynamiteNumbers) {
    Text* dynamiteText = MakeText("DynamiteCount");
    Text* lampText = MakeText("LampCount");
    GameObject* hud = scene().CreateObject("Hud");
    hud->AddComponent<DynamiteButtonScript>()->dynamiteCounterText = dynamiteText;
    hud->AddComponent<LampButtonScript>()->lampCounterText = lampText;
    scene().Begin();
    Step(3);
    EXPECT_EQ(dynamiteText->text, "x0") << "no spawner yet";
    EXPECT_EQ(lampText->text, "x0") << "no placer yet";

    GameObject* placers = scene().CreateObject("Placers");
    auto* lamps = placers->AddComponent<PlayerLampPlacerScript>();
    auto* sticks = placers->AddComponent<PlayerDynomitSpawnerScript>();
    const struct { int lamps, sticks; } cases[] = {{3, 0}, {0, 12}, {120, 7}};
    for (const auto& c : cases) {
        lamps->lampNumber = c.lamps;
        sticks->dynomiteNumber = c.sticks;
        Step(3);
        EXPECT_EQ(lampText->text, "x" + std::to_string(c.lamps));
        EXPECT_EQ(dynamiteText->text, "x" + std::to_string(c.sticks));
    }
}

}  // namespace
}  // namespace loam::game
