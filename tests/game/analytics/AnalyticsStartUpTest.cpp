/*
 * Checks the start-up of the analytics against recording services put in place of the real ones.
 * SetUp installs both recorders before any start-up code runs; StartGame then runs the start-up,
 * begins a scene and takes one step. The tests read the recorders' counters afterwards, and send
 * focus changes through Application to see when the social SDK is initialised and activated.
 */
#include "game/analytics/AnalyticsStartUp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/QueuedEventAnalytics.h"
#include "engine/services/RecordingSocialSdk.h"
#include "engine/services/Services.h"
#include "game/analytics/AnalyticsInitializer.h"
#include "game/analytics/MetricsAnalytics.h"
#include "game/analytics/SocialSdkAnalytics.h"
#include "tests/game/analytics/RecordingEventAnalytics.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using test::RecordingEventAnalytics;

class AnalyticsStartUpTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The recorder forwards to a real queue under dataDir, so that a test can check the event
        // file as well as the calls.
        auto r = std::make_unique<RecordingEventAnalytics>(
            std::make_unique<QueuedEventAnalytics>(QueuedEventAnalytics::DefaultQueuePath(dataDir)));
        // Taken before the move, which empties r; the pointer is good only while the installed
        // service lives.
        recorder = r.get();
        Services::InstallEventAnalytics(std::move(r));
        auto s = std::make_unique<RecordingSocialSdk>();
        social = s.get();
        Services::InstallSocialSdk(std::move(s));
    }
    // The game's start-up: analytics first, then the scene (here a single object).
    void StartGame() {
        RunAnalyticsStartUp();
        scene().CreateObject("Managers");
        scene().Begin();
        Step();
    }
    RecordingEventAnalytics* recorder = nullptr;
    RecordingSocialSdk* social = nullptr;
};

TEST_F(AnalyticsStartUpTest, ActivatesTheServiceOnceWithTheBuildKeyAsNoUpdate) {
    StartGame();
    // A second run in the same process must not activate again, so the count stays at 1.
    RunAnalyticsStartUp();
    EXPECT_EQ(recorder->activations, 1);
    EXPECT_TRUE(QueuedEventAnalytics::IsWellFormedApiKey(recorder->config.apiKey));
    EXPECT_FALSE(recorder->config.handleFirstActivationAsUpdate);
}

TEST_F(AnalyticsStartUpTest, TheKeyAppearsNeitherInTheLogNorInTheEventFile) {
    StartGame();
    MetricsAnalytics::OnOrderCompleted(1);
    // Flushed first because the file is read below through a stream of its own.
    recorder->forwarded()->queue().Flush();
    const std::string key = recorder->config.apiKey;
    // An empty key would be found at position 0 of any text, so the searches below mean something
    // only once the length is known.
    ASSERT_EQ(key.size(), 36u);
    for (const auto& line : Log::Captured())
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    std::ifstream in(dataDir / QueuedEventAnalytics::kQueueFileName, std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    // Shows that the event did reach the file; in an empty file the key would be missing for no
    // good reason.
    EXPECT_NE(file.str().find("order_completed"), std::string::npos);
    EXPECT_EQ(file.str().find(key), std::string::npos);
}

TEST_F(AnalyticsStartUpTest, CreatesTheAnalyticsObjectAtTheOriginKeptAcrossLoads) {
    StartGame();
    GameObject* object = scene().Find(Brindle::Analytics::Helpers::AnalyticsInitializer::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "[Analytics]");
    EXPECT_NE(object->GetComponent<SocialSdkAnalytics>(), nullptr);
    EXPECT_TRUE(object->dontDestroyOnLoad);
    EXPECT_EQ(object->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(scene().FindAll<SocialSdkAnalytics>().size(), 1u);
}

TEST_F(AnalyticsStartUpTest, SceneStartInitialisesTheSdkAndActivatesTheAppOnce) {
    StartGame();
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->activations(), 1);
    Step(10);
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(AnalyticsStartUpTest, RegainingFocusSendsOneMoreActivationAndLosingItNone) {
    StartGame();
    Application::NotifyFocus(false);
    EXPECT_EQ(social->activations(), 1);
    Application::NotifyFocus(true);
    EXPECT_EQ(social->activations(), 2);
    EXPECT_EQ(social->initCalls(), 1);
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    // One activation from the start and one for each of the two focus gains make 3; the losses add
    // none.
    EXPECT_EQ(social->activations(), 3);
}

TEST_F(AnalyticsStartUpTest, AFailedInitialisationIsLoggedAndTriedAgainAtTheNextFocusGain) {
    social->SetInitSucceeds(false);
    StartGame();
    EXPECT_EQ(social->activations(), 0);
    EXPECT_TRUE(Log::Contains(SocialSdkAnalytics::kInitFailedMessage, LogLevel::Info));
    social->SetInitSucceeds(true);
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    // The failed try at start-up and the one at the focus gain make 2 calls, and only the second
    // leads to an activation.
    EXPECT_EQ(social->initCalls(), 2);
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(AnalyticsStartUpTest, TheFocusSubscriptionEndsWithTheObject) {
    StartGame();
    scene().Destroy(scene().Find("[Analytics]"));
    Step();
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    // Still the 1 from start-up: the destroyed object no longer answers the focus gain.
    EXPECT_EQ(social->activations(), 1);
}

}  // namespace
}  // namespace loam::game
