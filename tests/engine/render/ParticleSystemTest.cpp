/*
 * Emission, motion and the end of particle effects are checked here, mostly by advancing the
 * system by hand. Make builds an emitter that does nothing by itself; a test then sets what it
 * needs, begins the scene, starts particles with Play or Emit and moves time on with Simulate.
 * Live copies the current particles out for checks of position, size and colour. The final test
 * leaves both the start and the passing of time to the engine, through Begin and Step.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    ParticleSystem* Make(Vector3 at = {}) {
        GameObject* go = scene().CreateObject("effect");
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<ParticleSystem>();
        // Automatic play and rate emission are switched off so that the particles counted are
        // those a test asked for. The equal pair of lifetimes gives every particle exactly one
        // second.
        p->playOnAwake = false;
        p->rateOverTime = 0;
        p->startLifetime = {1, 1};
        p->seed = 7;
        return p;
    }
    static std::vector<Particle> Live(const ParticleSystem& p) {
        std::vector<Particle> out;
        p.Collect(out);
        return out;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCounts) {
    ParticleSystem* p = Make();
    p->bursts = {{0, 5}, {0.5f, 3}};
    p->rateOverTime = 10;
    p->duration = 2;
    p->startLifetime = {0.5f, 0.5f};
    scene().Begin();
    p->Play();
    EXPECT_EQ(p->particleCount(), 5);  // the burst at 0 fires on Play
    // A particle gets its lifetime when it is emitted. The five already out keep their half
    // second, while those emitted from here on outlast the loop.
    p->startLifetime = {5, 5};
    for (int i = 0; i < 60; ++i)
        p->Simulate(1.0f / 60);
    // One second: the second burst and ten from the rate; the first five lived half a second.
    EXPECT_EQ(p->particleCount(), 3 + 10);
}

TEST_F(ParticleSystemTest, ParticlesLiveInTheWorldAfterTheEmitterMoves) {
    ParticleSystem* p = Make({10, 0, 0});
    p->startSpeed = {0, 0};
    p->shape = ParticleSystem::Shape::Point;
    scene().Begin();
    p->Emit(1);
    p->transform().SetPosition({-50, 0, 0});  // the effect is detached and its parent moved away
    p->Simulate(0.1f);
    auto live = Live(*p);
    ASSERT_EQ(live.size(), 1u);
    // With no speed and a point shape, the particle starts exactly at the emitter. Had it followed
    // the transform, x would be -50.
    EXPECT_EQ(live[0].position, Vector3(10, 0, 0));
}

TEST_F(ParticleSystemTest, GravitySizeAndColourChangeOverLife) {
    ParticleSystem* p = Make();
    p->startSpeed = {0, 0};
    p->startSize = {1, 1};
    p->gravity = 1;
    p->endSizeMultiplier = 3;
    p->endColor = {1, 0, 0, 0};
    p->shape = ParticleSystem::Shape::Point;
    scene().Begin();
    p->Emit(1);
    for (int i = 0; i < 50; ++i)
        p->Simulate(0.01f);  // half its life
    auto live = Live(*p);
    ASSERT_EQ(live.size(), 1u);
    // At 0.5 s the fall is 0.5 x 9.81 x 0.25, about 1.23, and the tolerance leaves room for
    // integrating in steps. Size is halfway from 1 to 3, and green and alpha are halfway to 0.
    EXPECT_NEAR(live[0].position.y, -0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(live[0].size, 2, 0.05f);
    EXPECT_NEAR(live[0].color.g, 0.5f, 0.02f);
    EXPECT_NEAR(live[0].color.a, 0.5f, 0.02f);
    // One step more than the remaining half second, so that rounding in the summed time cannot
    // keep the particle alive.
    for (int i = 0; i < 51; ++i)
        p->Simulate(0.01f);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneCycleEndsThePlayLoopingRepeatsBursts) {
    ParticleSystem* once = Make();
    once->bursts = {{0, 2}};
    once->duration = 0.5f;
    once->startLifetime = {0.2f, 0.2f};
    ParticleSystem* looping = Make();
    looping->bursts = {{0, 2}};
    looping->duration = 0.5f;
    looping->loop = true;
    looping->startLifetime = {0.2f, 0.2f};
    scene().Begin();
    once->Play();
    looping->Play();
    for (int i = 0; i < 70; ++i) {  // 0.7 s: past the first cycle
        once->Simulate(0.01f);
        looping->Simulate(0.01f);
    }
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    // The first pair died after 0.2 s, so these two cannot be left over from it.
    EXPECT_EQ(looping->particleCount(), 2);  // the second cycle's burst
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&](uint64_t seed) {
        ParticleSystem* p = Make();
        p->seed = seed;
        p->shape = ParticleSystem::Shape::Sphere;
        p->radius = 1;
        scene().Begin();
        p->Play();
        p->Emit(20);
        p->Simulate(0.1f);
        auto live = Live(*p);
        Destroy(&p->gameObject());
        Step();
        return live;
    };
    auto a = run(11), b = run(11), c = run(12);
    ASSERT_EQ(a.size(), 20u);
    // These are assertions because the loop below indexes b by the size of a.
    ASSERT_EQ(b.size(), 20u);
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        differs |= !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndDestroysItsObjectWhenDone) {
    GameObject* go = scene().CreateObject("poof");
    auto* p = go->AddComponent<ParticleSystem>();
    p->bursts = {{0, 4}};
    p->rateOverTime = 0;
    p->duration = 0.1f;
    p->startLifetime = {0.2f, 0.2f};
    p->destroyWhenDone = true;
    Ref<GameObject> ref(go);
    scene().Begin();
    EXPECT_EQ(p->particleCount(), 4);
    // Ten steps are about 0.17 s: the 0.1 s cycle is over but the particles live for 0.2 s, so the
    // object has to stay until they are gone.
    Step(10);
    EXPECT_TRUE(ref);
    Step(20);  // half a second: all gone
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace loam
