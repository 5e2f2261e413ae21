// The windows as the executable's main scene builds them: each home station opens its window,
// the bag's window has its craft rows, and the on-foot display hides while the player sits in the
// loader.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/configs/ConfigAssets.h"
#include "game/loader/LoaderSeat.h"
#include "game/ui/ComputerPanelScript.h"
#include "game/ui/CraftWindowManager.h"
#include "game/ui/PaidToolBuyPanelScript.h"
#include "game/ui/UpgradesPanelManager.h"
#include "game/world/ComputerInteractionObject.h"
#include "game/world/PaidToolInteractionObject.h"
#include "game/world/UpgradesTableInteractionObject.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

class MainSceneWindowsTest : public SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        app::LaunchOptions o = Options();
        o.scene = "main";
        // A fatal failure in SetUp() keeps GoogleTest from running the test's body, so the tests
        // can use the session without checking it.
        ASSERT_EQ(Start(o), 0);
        session->engine().Step(3);
    }
    // A name that is not found counts as not shown, so a hidden check alone would pass on a
    // misspelt name; the tests here also expect each such name to be shown at another point.
    bool Shown(const char* name) {
        GameObject* go = scene().Find(name);
        return go && go->activeInHierarchy();
    }
};

// Every station's interaction opens its window (not the stand-in notification).
TEST_F(MainSceneWindowsTest, EachHomeStationOpensItsWindow) {
    struct Station {
        const char* window;
        std::function<void()> use;
    };
    // Each lookup runs when its station is used, not when the table is built.
    const Station stations[] = {
        {"ComputerWindow", [&] { scene().FindFirst<game::ComputerInteractionObject>()->Interact(); }},
        {"UpgradesWindow", [&] { scene().FindFirst<game::UpgradesTableInteractionObject>()->Interact(); }},
        {"PaidToolWindow", [&] { scene().FindFirst<game::PaidToolInteractionObject>()->Interact(); }},
    };
    // The loop closes nothing itself, so a later station is used after an earlier window has come
    // up.
    for (const Station& s : stations) {
        SCOPED_TRACE(s.window);
        EXPECT_FALSE(Shown(s.window));
        s.use();
        session->engine().Step(2);
        EXPECT_TRUE(Shown(s.window));
    }
    auto* craft = scene().FindFirst<game::CraftWindowManager>();
    ASSERT_NE(craft, nullptr);
    // Compared with the loaded configuration, so adding a recipe needs no change here.
    EXPECT_EQ(craft->craftRecipies.size(), game::ConfigAssets::Get<game::CraftRecipesConfig>()->items.size())
        << "a row per recipe of the configuration";
}

TEST_F(MainSceneWindowsTest, TheOnFootDisplayHidesWhileSeated) {
    auto* seat = scene().FindFirst<game::LoaderSeat>();
    ASSERT_NE(seat, nullptr);
    // Fatal, because the hidden checks below only mean something from the seat.
    ASSERT_TRUE(seat->seated());
    EXPECT_FALSE(Shown("PlayerHud"));
    EXPECT_FALSE(Shown("OpenInventoryButton"));
    seat->Leave();
    session->engine().Step(2);
    EXPECT_TRUE(Shown("PlayerHud"));
    EXPECT_TRUE(Shown("OpenInventoryButton"));
    seat->Enter();
    session->engine().Step(2);
    // Compared with the seat's own state and not a fixed value: should Enter() leave the player
    // outside, the display has to stay shown.
    EXPECT_EQ(Shown("PlayerHud"), !seat->seated());
}

}  // namespace
}  // namespace loam::test
