/*
 * Checks the life of a one-per-type manager component: found in the scene, created on demand, or
 * refused once its registered instance was destroyed. Instance() may create an object, while
 * Existing() only looks. Registration happens at creation or at the first Instance() call,
 * whichever comes first, and later components of the type count as duplicates that remove their
 * object. The state is kept per type and starts afresh with each engine, so several tests compare
 * object counts and captured log lines to see what a call really did.
 */
#include <gtest/gtest.h>

#include "game/utils/Singleton.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class SampleManager : public Singleton<SampleManager> {
    LOAM_COMPONENT(SampleManager)
public:
    int starts = 0;

protected:
    void OnStart() override {
        // A duplicate must not do start-up work, so the guard comes before the counter. The
        // duplicate test relies on this.
        if (IsDuplicate()) return;
        ++starts;
    }
};

class OtherManager : public Singleton<OtherManager> {
    LOAM_COMPONENT(OtherManager)
};

// A manager that asks for itself while it is being created by Instance().
class SelfAskingManager : public Singleton<SelfAskingManager> {
    LOAM_COMPONENT(SelfAskingManager)
public:
    SelfAskingManager* seenAtCreation = nullptr;

protected:
    void OnCreate() override {
        // The base handler has to run first because it does the registering. Only then can the
        // Instance() call below find this component instead of looking for another.
        Singleton::OnCreate();
        seenAtCreation = Instance();
    }
};

using SingletonTest = loam::test::EngineTest;

TEST_F(SingletonTest, ReturnsTheComponentOfTheSceneWithoutCreatingAnything) {
    auto* object = scene().CreateObject("Managers");
    auto* manager = object->AddComponent<SampleManager>();
    scene().Begin();
    // Counted after the scene has begun, so a difference later can only come from the Instance()
    // call.
    const size_t objects = scene().objectCount();
    EXPECT_EQ(SampleManager::Instance(), manager);
    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_TRUE(object->dontDestroyOnLoad);
}

TEST_F(SingletonTest, CreatesOneObjectNamedAfterTheTypeWhenThereIsNone) {
    scene().Begin();
    const size_t objects = scene().objectCount();
    SampleManager* first = SampleManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "SampleManager");
    EXPECT_TRUE(first->created());
    EXPECT_EQ(scene().objectCount(), objects + 1);
    // The second call returns the registered object, so the count stays at one more than before
    // and does not reach two.
    EXPECT_EQ(SampleManager::Instance(), first);
    EXPECT_EQ(scene().objectCount(), objects + 1);
}

// Callers to whom a missing manager means "absent" (no bucket fill to ask whether it is full, no
// orders to credit) must not get a fresh empty one.
TEST_F(SingletonTest, ExistingFindsTheManagerButNeverCreatesOne) {
    scene().Begin();
    const size_t objects = scene().objectCount();
    // Asking while there is none must not mark the type as shut down either: the manager added
    // afterwards is still found by both calls.
    EXPECT_EQ(SampleManager::Existing(), nullptr);
    EXPECT_EQ(scene().objectCount(), objects);
    auto* manager = scene().CreateObject("Managers")->AddComponent<SampleManager>();
    EXPECT_EQ(SampleManager::Existing(), manager);
    EXPECT_EQ(SampleManager::Instance(), manager);
}

TEST_F(SingletonTest, InstanceBeforeTheSceneBeginsRegistersTheSceneComponent) {
    auto* manager = scene().CreateObject("Managers")->AddComponent<SampleManager>();
    EXPECT_EQ(SampleManager::Instance(), manager);
    scene().Begin();  // its at-creation handler finds itself registered and keeps its object
    Step();
    EXPECT_EQ(SampleManager::Instance(), manager);
    EXPECT_EQ(scene().Find("Managers"), &manager->gameObject());
}

TEST_F(SingletonTest, ADuplicateRemovesItsWholeObjectAndTheFirstStays) {
    auto* firstObject = scene().CreateObject("First");
    auto* first = firstObject->AddComponent<SampleManager>();
    auto* secondObject = scene().CreateObject("Second");
    secondObject->AddComponent<SampleManager>();
    secondObject->AddComponent<OtherManager>();
    // Both creation handlers run here, First before Second, so First registers and Second becomes
    // the duplicate. The step that follows lets the removal of its object finish.
    scene().Begin();
    Step();
    EXPECT_EQ(scene().Find("Second"), nullptr);
    EXPECT_EQ(SampleManager::Instance(), first);
    EXPECT_EQ(first->starts, 1);
    // The duplicate's destruction does not shut its type down...
    EXPECT_EQ(Log::Count("[Singleton] Instance of SampleManager is already destroyed."), 0);
    // ...but it takes its whole object with it: the manager of another type that had registered
    // there is gone, and that type is shut down.
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    // The warning is written by the Instance() call just above, so this check has to come after
    // it.
    EXPECT_TRUE(
        Log::Contains("[Singleton] Instance of OtherManager is already destroyed.", LogLevel::Warning));
}

TEST_F(SingletonTest, AfterTheRegisteredInstanceIsDestroyedInstanceAnswersNothing) {
    auto* object = scene().CreateObject("Managers");
    object->AddComponent<SampleManager>();
    scene().Begin();
    scene().Destroy(object);
    // The object is gone only after a step, and from then on the type counts as shut down.
    Step();
    const size_t objects = scene().objectCount();
    EXPECT_EQ(SampleManager::Instance(), nullptr);
    EXPECT_TRUE(
        Log::Contains("[Singleton] Instance of SampleManager is already destroyed.", LogLevel::Warning));
    EXPECT_EQ(scene().objectCount(), objects);  // nothing was created
    EXPECT_EQ(SampleManager::Instance(), nullptr);
    // Each refused call logs its own warning: one from the first Instance() above and one from the
    // second.
    EXPECT_EQ(Log::Count("[Singleton] Instance of SampleManager is already destroyed."), 2);
}

TEST_F(SingletonTest, EachEngineStartsFresh) {
    scene().Begin();
    auto* object = SampleManager::Instance()->gameObject().scene().Find("SampleManager");
    scene().Destroy(object);
    Step();
    // Makes sure the type really is shut down in this engine. Without that, the success after the
    // restart would prove nothing.
    ASSERT_EQ(SampleManager::Instance(), nullptr);
    Restart();
    scene().Begin();
    EXPECT_NE(SampleManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AManagerCreatedByInstanceMayAskForItselfAtCreation) {
    scene().Begin();
    SelfAskingManager* manager = SelfAskingManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->seenAtCreation, manager);
    // If the inner call had not seen the half-created manager, it would have made a second one,
    // and so on without end.
    EXPECT_EQ(scene().FindAll<SelfAskingManager>().size(), 1u);
}

TEST_F(SingletonTest, InactiveComponentsAreNotFound) {
    auto* object = scene().CreateObject("Hidden");
    auto* hidden = object->AddComponent<SampleManager>();
    // The hidden component is skipped both by the lookup and at the beginning of the scene, so
    // Instance() makes a separate object named after the type.
    object->SetActive(false);
    scene().Begin();
    SampleManager* instance = SampleManager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, hidden);
    EXPECT_EQ(instance->gameObject().name, "SampleManager");
}

}  // namespace
}  // namespace loam::game
