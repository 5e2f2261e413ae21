// What the bucket digs and what a piece pours back is on the disk as soon as the frame of the
// edit is over: both make a buffered edit and ask the terrain to persist at once.
#include <gtest/gtest.h>

#include "content/SoilPieceTemplates.h"
#include "engine/physics/Physics.h"
#include "game/world/DugOutSoilPieceScript.h"
#include "game/world/ObjectPool.h"
#include "tests/game/loader/SoilRoadFixture.h"

namespace loam::test {
namespace {

class SoilRoadPersistenceTest : public SoilRoadFixture {};

TEST_F(SoilRoadPersistenceTest, TheLastDigAndTheLastPourSurviveARestart) {
    const Vector3 digAt{10, kGround - 0.2f + 0.15f, 6};
    MakeWorld(digAt);
    Step(2);
    const float before = terrain->DensityAt(Edge() + Vector3{0, 0.4f, 0});
    movingForward = true;
    Physics::SyncTransforms();
    rig.digger->CheckTerrain();  // one dig, buffered, persist asked at once
    ASSERT_EQ(rig.digger->digs(), 1);
    const Vector3 dug = Edge() + Vector3{0, 0.4f, 0};

    game::ObjectPool pieces(content::SoilPieceTemplate(look));
    const Vector3 pourAt{30, kGround + content::kSoilPieceRadius, 30};
    GameObject* go = pieces.Take(scene(), pourAt, Quaternion::identity());
    auto* piece = go->GetComponent<game::DugOutSoilPieceScript>();
    piece->SetUpSoilPiece(game::OreType::Sand);
    go->SetActive(true);
    const float beforePour = terrain->DensityAt(pourAt - Vector3{0, content::kSoilPieceRadius, 0});
    piece->DiggerWork();  // buffered add, persist asked at once
    Step();               // the frame's terrain phase applies both
    const float afterDig = terrain->DensityAt(dug);
    const float afterPour = terrain->DensityAt(pourAt - Vector3{0, content::kSoilPieceRadius, 0});
    ASSERT_GT(afterDig, before) << "the dig removed soil";
    ASSERT_LT(afterPour, beforePour) << "the pour added soil";

    // No further edit, no further persist: a restart reads what the two calls asked for.
    Restart();
    MakeWorld({10, kGround + 6, 6});
    Step(2);
    EXPECT_FLOAT_EQ(terrain->DensityAt(dug), afterDig);
    EXPECT_FLOAT_EQ(terrain->DensityAt(pourAt - Vector3{0, content::kSoilPieceRadius, 0}), afterPour);
}

}  // namespace
}  // namespace loam::test
