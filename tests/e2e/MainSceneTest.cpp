#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "game/ui/CurReputationPanelScript.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

// The game's scene as the executable starts it: the status labels show the restored money and
// reputation, and the first-run gift is paid once across restarts.
class MainSceneTest : public SandboxFixture {
protected:
    std::string Label(const char* name) {
        GameObject* go = session->engine().scene().Find(name);
        return go ? go->GetComponent<Text>()->text : "<missing " + std::string(name) + ">";
    }
};

TEST_F(MainSceneTest, StatusLabelsShowTheGiftOnceAcrossRestarts) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    EXPECT_EQ(Label("CurMoneyText"), "$50");
    EXPECT_EQ(Label("ReputationText"), "LVL 1");
    EXPECT_NE(session->engine().scene().FindFirst<terrain::VoxelTerrain>(), nullptr);
    session.reset();

    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    EXPECT_EQ(Label("CurMoneyText"), "$50") << "the gift is given on the first run only";
}

}  // namespace
}  // namespace loam::test
