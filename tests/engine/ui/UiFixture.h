#pragma once
// A fresh engine with a temporary data directory and one root canvas (1920 × 1080 unless the test
// sets another screen), and helpers that feed pointers through the input queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

namespace loam::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(1920, 1080); }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    void Start(int w, int h) {
        engine.reset();
        dir = std::filesystem::temp_directory_path() / ("loam-ui-" + std::to_string(std::random_device{}()));
        EngineConfig cfg;
        cfg.dataDir = dir;
        cfg.logToFile = false;
        cfg.logToConsole = false;
        cfg.screenWidth = w;
        cfg.screenHeight = h;
        engine = std::make_unique<Engine>(cfg);
        GameObject* go = scene().CreateObject("Canvas");
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<RectTransform>();
    }
    Scene& scene() { return engine->scene(); }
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

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace loam::test
