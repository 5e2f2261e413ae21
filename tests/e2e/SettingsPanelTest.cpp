// The pause/settings panel of the real game: the gear pauses (and the panel still moves), the
// sound settings outlive a restart, and a confirmed new game, played by a script, leaves a data
// directory without saves and the generated ground, with the first-run gift paid again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Text.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/SavedGame.h"
#include "game/managers/SoundSettings.h"
#include "game/ui/NotificationPanelScript.h"
#include "game/ui/SettingsPanelScript.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

namespace fs = std::filesystem;

class SettingsPanelTest : public SandboxFixture {
protected:
    void TearDown() override {
        FaultInjection::Clear();
        SandboxFixture::TearDown();
    }
    app::LaunchOptions MainOptions(const std::string& script = "") const {
        app::LaunchOptions o = Options();
        o.scene = "main";
        o.scriptPath = script;
        return o;
    }
    game::SettingsPanelScript* Panel() { return scene().FindFirst<game::SettingsPanelScript>(); }
    std::string Label(const char* name) {
        GameObject* go = scene().Find(name);
        return go ? go->GetComponent<Text>()->text : "<missing " + std::string(name) + ">";
    }
    fs::path Data() const { return dir / "data"; }
    // Files under a data directory that belong to a game: saves, their backups, chunk files,
    // journal records (not the log, the preference store or the analytics queue), sorted.
    static std::vector<fs::path> GameFiles(const fs::path& data) {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || name == "loam.log" || name.rfind("prefs.sqlite", 0) == 0 ||
                name.rfind("analytics", 0) == 0)
                continue;
            out.push_back(e.path().lexically_relative(data));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void Tap(Button* b) { b->onClick.Invoke(); }
};

TEST_F(SettingsPanelTest, TheGearPausesTheGameAndThePanelStillOpens) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    game::SettingsPanelScript* p = Panel();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->panel->activeSelf());
    Tap(p->openButton.Get());
    EXPECT_TRUE(p->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_LT(p->panel->transform().localScale().x, 1);
    session->engine().Step(20);  // 0.33 s of unscaled time; no game time passes
    EXPECT_FLOAT_EQ(p->panel->transform().localScale().x, 1) << "the panel's tween runs on unscaled time";
    EXPECT_FALSE(p->confirmBox->activeSelf());
    EXPECT_FALSE(p->restoreBox->activeSelf()) << "no save was damaged";
    Tap(p->closeButton.Get());
    EXPECT_FALSE(p->panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // Seated in the loader, "Drive controls" closes the panel and opens the scheme chooser.
    Tap(p->openButton.Get());
    ASSERT_TRUE(p->driveControlsButton->gameObject().activeSelf());
    EXPECT_EQ(scene().Find("DriveSchemeChooser"), nullptr) << "closed until asked";
    Tap(p->driveControlsButton.Get());
    EXPECT_FALSE(p->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_NE(scene().Find("DriveSchemeChooser"), nullptr);
}

TEST_F(SettingsPanelTest, SoundSettingsSurviveARestart) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(2);
    Mixer& mixer = AudioSystem::Current()->mixer();
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 1);
    EXPECT_EQ(Panel()->soundLabel->text, "Sound: on");
    Panel()->SetVolume(40);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.4f);
    Tap(Panel()->soundButton.Get());
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0);
    EXPECT_EQ(Panel()->soundLabel->text, "Sound: off");
    session.reset();

    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(2);
    EXPECT_FALSE(Panel()->sound().soundOn);
    EXPECT_EQ(Panel()->sound().volumePercent, 40);
    EXPECT_FLOAT_EQ(Panel()->volumeSlider->value(), 40);
    EXPECT_EQ(Panel()->volumeLabel->text, "Volume 40 %");
    EXPECT_FLOAT_EQ(AudioSystem::Current()->mixer().masterVolume(), 0) << "off, as it was left";
    Tap(Panel()->soundButton.Get());
    EXPECT_FLOAT_EQ(AudioSystem::Current()->mixer().masterVolume(), 0.4f);
}

TEST_F(SettingsPanelTest, AConfirmedNewGameByScriptDeletesEverySaveAndStartsAnew) {
    // A game in progress: money earned, saves written, the ground dug and persisted.
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    game::CurrencyManager::Instance()->AddMoney(450);
    terrain::VoxelTerrain* ground = Terrain();
    const Vector3 dug = ground->transform().position() + Vector3{80, 62, 80};
    ASSERT_LE(ground->DensityAt(dug), 0) << "solid before the dig";
    ground->Modify(dug, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1, 3);
    ASSERT_GT(ground->DensityAt(dug), 0);
    ground->PersistAll();
    session.reset();  // the game ends and keeps its progress
    ASSERT_FALSE(GameFiles(Data()).empty());
    ASSERT_TRUE(fs::exists(Data() / "terrain"));
    ASSERT_FALSE(fs::is_empty(Data() / "terrain"));

    ASSERT_EQ(Start(MainOptions((SourceDir() / "tests/e2e/settings_new_game.txt").string())), 0);
    session->engine().Step(1);
    EXPECT_EQ(Label("CurMoneyText"), "$500");
    EXPECT_GT(Terrain()->DensityAt(dug), 0) << "the dug ground came back from its file";
    EXPECT_EQ(session->Run(), 0);

    // The scene was made anew: nothing of the old game, the generated ground, the gift again.
    EXPECT_EQ(Label("CurMoneyText"), "$50");
    EXPECT_LE(Terrain()->DensityAt(dug), 0) << "the generated ground, not the dug one";
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Panel()->sound().soundOn) << "the sound settings are the player's, not the game's";
    EXPECT_EQ(Panel()->sound().volumePercent, 50) << "the slider's middle";
    session.reset();
    // Nothing of the old game is left: what is there is what a first run writes at its start.
    const std::vector<fs::path> afterNewGame = GameFiles(Data());
    app::LaunchOptions fresh = MainOptions();
    fresh.dataDir = (dir / "fresh").string();
    ASSERT_EQ(Start(fresh), 0);
    session->engine().Step(20);
    session.reset();
    EXPECT_EQ(afterNewGame, GameFiles(dir / "fresh"));
    for (const fs::path& f : afterNewGame) {
        if (f.extension() == ".json") {
            EXPECT_EQ(TextFile::ReadAll(Data() / f), TextFile::ReadAll(dir / "fresh" / f)) << f;
        }
    }
    for (const fs::path& f : afterNewGame)
        EXPECT_NE(*f.begin(), "terrain") << f << ": no chunk file of the dug ground";
}

TEST_F(SettingsPanelTest, TheGamesBannerSaysWhenSavingFailsAndWhenItWorksAgain) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    auto* panel = scene().FindFirst<game::NotificationPanelScript>(true);
    ASSERT_NE(panel, nullptr) << "the main scene has a banner";
    Text* banner = panel->notificationText.Get();
    ASSERT_NE(banner, nullptr);
    const fs::path orders = Data() / "orders.json";
    FaultInjection::FailNth(FileOp::Write, 1, ENOSPC, true);
    EXPECT_FALSE(SaveFile::SaveJson(orders, Json{{"orders", 1}}));
    session->engine().Step(2);
    EXPECT_EQ(banner->text, "Could not save: disk full");
    FaultInjection::Clear();
    ASSERT_TRUE(SaveFile::SaveJson(orders, Json{{"orders", 2}}));
    TextFile::Flush();
    session->engine().Step(2);
    EXPECT_EQ(banner->text, "Saving works again");
}

}  // namespace
}  // namespace loam::test
