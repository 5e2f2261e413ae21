/*
 * Checks the local services in use while nothing else is installed: analytics that writes events
 * to a queue file, and a social SDK that records its calls. Services hands out interfaces, so the
 * tests cast to the concrete class to look inside. Analytics accepts events before activation and
 * keeps the settings of the first activation, whose key must stay out of log and file. Social
 * activations count only after a successful Init. An installed replacement lasts until the engine
 * restarts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/QueuedEventAnalytics.h"
#include "engine/services/RecordingSocialSdk.h"
#include "engine/services/Services.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

// Has the accepted form, lower-case hex digits in groups of 8, 4, 4, 4 and 12 joined by hyphens,
// so activating with it does not cause the malformed-key warning.
constexpr const char* kKey = "0123abcd-4567-89ef-0123-456789abcdef";

class StandInServicesTest : public test::EngineTest {
protected:
    std::filesystem::path QueuePath() const { return dataDir / "analytics_events.jsonl"; }
    std::string FileText() const {
        std::ifstream in(QueuePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(StandInServicesTest, TheDefaultEventServiceQueuesInTheDataDirectory) {
    auto* queued = dynamic_cast<QueuedEventAnalytics*>(&Services::EventAnalytics());
    // The cast gives null if another implementation is in place, so the test must stop here before
    // using it.
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->queue().path(), QueuePath());
    EXPECT_FALSE(queued->activated());
    // Activation does not gate the queue: this event is kept as well, ahead of the later one.
    queued->ReportEvent("before_activation", R"({"a":"b"})");
    queued->Activate({kKey, false});
    queued->ReportEvent("after_activation", "{}");
    // ReadAll opens the file on its own, so pending lines have to be written out first.
    queued->queue().Flush();
    auto events = EventQueueFile::ReadAll(QueuePath());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "before_activation");
    EXPECT_EQ(events[0].payload, R"({"a":"b"})");
    EXPECT_EQ(events[1].event, "after_activation");
}

TEST_F(StandInServicesTest, TheApiKeyIsNeitherLoggedNorQueued) {
    auto& service = Services::EventAnalytics();
    // The second value is the flag that handleFirstActivationAsUpdate returns below.
    service.Activate({kKey, true});
    service.ReportEvent("e", "{}");
    auto* queued = dynamic_cast<QueuedEventAnalytics*>(&service);
    ASSERT_NE(queued, nullptr);
    EXPECT_TRUE(queued->activated());
    EXPECT_TRUE(queued->hasWellFormedApiKey());
    EXPECT_TRUE(queued->handleFirstActivationAsUpdate());
    EXPECT_TRUE(
        Log::Contains("Event analytics (local queue) activated; events are kept in " + QueuePath().string(),
                      LogLevel::Info));
    // Goes through the captured lines whatever their level, since the key could slip into a
    // message other than the activation one.
    for (const auto& line : Log::Captured())
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    // Shows first that the event reached the file; the key's absence from an empty file would
    // prove nothing.
    EXPECT_NE(FileText().find("\"event\":\"e\""), std::string::npos);
    EXPECT_EQ(FileText().find(kKey), std::string::npos);
}

TEST_F(StandInServicesTest, AMalformedKeyIsWarnedAboutWithoutQuotingIt) {
    // Contains a word that the expected warning does not, so the search below also catches a
    // message that quotes just that part of the key.
    const std::string key = "NOT-A-KEY-but-secret";
    Services::EventAnalytics().Activate({key, false});
    EXPECT_TRUE(Log::Contains(
        "Event analytics API key is not a 36-character lower-case UUID; check the build setting",
        LogLevel::Warning));
    for (const auto& line : Log::Captured())
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST_F(StandInServicesTest, ASecondActivationIsIgnored) {
    auto& service = Services::EventAnalytics();
    service.Activate({kKey, false});
    // Differs from the first call only in the flag, so the false read at the end shows that the
    // first settings were kept.
    service.Activate({kKey, true});
    EXPECT_TRUE(Log::Contains("Event analytics is already activated; the second activation is ignored",
                              LogLevel::Warning));
    EXPECT_FALSE(dynamic_cast<QueuedEventAnalytics&>(service).handleFirstActivationAsUpdate());
}

struct KeyCase {
    const char* key;
    bool wellFormed;
};
// Printed in test names and failure messages.
inline void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (c.wellFormed ? "good " : "bad ") << ::testing::PrintToString(c.key);
}

// The check is a static function, so these cases run without the engine fixture.
class ApiKeyForm : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ApiKeyForm, IsA36CharacterLowerCaseUuid) {
    EXPECT_EQ(QueuedEventAnalytics::IsWellFormedApiKey(GetParam().key), GetParam().wellFormed)
        << GetParam().key;
}

// The bad keys each break one rule: upper-case letters, 35 characters, 37 characters, an x where a
// hyphen belongs, a g that is no hex digit, and no text at all.
INSTANTIATE_TEST_SUITE_P(Keys, ApiKeyForm,
                         ::testing::Values(KeyCase{"a3c5e7f9-2b4d-4e6f-8a1c-3e5a7c9e1b2d", true},
                                           KeyCase{"A3C5E7F9-2B4D-4E6F-8A1C-3E5A7C9E1B2D", false},
                                           KeyCase{"a3c5e7f9-2b4d-4e6f-8a1c-3e5a7c9e1b2", false},
                                           KeyCase{"a3c5e7f9-2b4d-4e6f-8a1c-3e5a7c9e1b2dd", false},
                                           KeyCase{"a3c5e7f9x2b4d-4e6f-8a1c-3e5a7c9e1b2d", false},
                                           KeyCase{"g3c5e7f9-2b4d-4e6f-8a1c-3e5a7c9e1b2d", false},
                                           KeyCase{"", false}),
                         loam::test::CaseName{});

TEST_F(StandInServicesTest, TheSocialStandInCountsActivationsOnlyOnceInitialised) {
    auto* sdk = dynamic_cast<RecordingSocialSdk*>(&Services::Social());
    ASSERT_NE(sdk, nullptr);
    sdk->ActivateApp();
    EXPECT_EQ(sdk->activations(), 0);
    // A call before Init is counted apart from the real activations, not dropped silently.
    EXPECT_EQ(sdk->refusedActivations(), 1);

    int callbacks = 0;
    sdk->SetInitSucceeds(false);
    sdk->Init([&] { ++callbacks; });
    // The callback runs after a failed Init too, and before Init returns. It therefore means
    // finished, not succeeded; callers have to ask IsInitialized.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sdk->IsInitialized());

    sdk->SetInitSucceeds(true);
    sdk->Init([&] { ++callbacks; });
    // A failed attempt does not block a later one: Init can be called again, and initCalls counts
    // both.
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->initCalls(), 2);
    Step(3);
    sdk->ActivateApp();
    EXPECT_EQ(sdk->activations(), 1);
    // The first entry has to belong to the counted activation, so the refused one must not have
    // left a time.
    EXPECT_EQ(sdk->activationTimesMicros().front(), Time::unscaledTimeMicros());
}

class FakeSocial : public SocialSdk {
public:
    // True from the start, unlike the recording SDK before its Init, so the two can be told apart
    // by this value as well.
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
};

TEST_F(StandInServicesTest, InstalledServicesReplaceTheStandInsUntilTheEngineGoes) {
    auto fake = std::make_unique<FakeSocial>();
    // Taken before ownership moves to Services. It is only compared, never dereferenced, and must
    // not be used after the restart.
    SocialSdk* raw = fake.get();
    Services::InstallSocialSdk(std::move(fake));
    EXPECT_EQ(&Services::Social(), raw);
    // Ends the engine that held the fake; the next one starts with a new recording SDK on which
    // Init has not been called.
    Restart();
    EXPECT_NE(dynamic_cast<RecordingSocialSdk*>(&Services::Social()), nullptr);
    EXPECT_FALSE(Services::Social().IsInitialized());
}

}  // namespace
}  // namespace loam
