#pragma once
// The engine fixture with one root canvas (1920 × 1080 unless the test sets another screen), and
// helpers that feed pointers through the input queue.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

class UiFixture : public EngineTest {
protected:
    void SetUp() override {
        dataDir = MakeTempDir("loam-ui");
        Start(1920, 1080);
    }
    // A fresh engine on a screen of w × h pixels, with the root canvas.
    void Start(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
        StartEngine();
        canvas = CreateCanvas(scene(), "Canvas");
    }
    void Configure(EngineConfig& cfg) override {
        cfg.logToFile = false;
        cfg.screenWidth = screenWidth_;
        cfg.screenHeight = screenHeight_;
    }
    Transform* root() { return &canvas->transform(); }
    // An element with an Image under `parent`.
    RectTransform* Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = CreateUIObject(scene(), name, parent, pos, size);
        rt->gameObject().AddComponent<Image>();
        return rt;
    }
    void Begin() {
        scene().Begin();
        engine->Step();
    }
    void Tap(Vector2 p, int finger = 0) {
        Input::TouchDown(finger, p);
        Input::TouchUp(finger, p);
        engine->Step();
    }
    void Drag(std::initializer_list<Vector2> path, int finger = 0) {
        auto it = path.begin();
        Input::TouchDown(finger, *it);
        engine->Step();
        for (++it; it != path.end(); ++it) {
            Input::TouchMove(finger, *it);
            engine->Step();
        }
        Input::TouchUp(finger, *(path.end() - 1));
        engine->Step();
    }

    Canvas* canvas = nullptr;

private:
    int screenWidth_ = 1920, screenHeight_ = 1080;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace loam::test
