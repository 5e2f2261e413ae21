#pragma once
// A renderer that draws only the frames someone wants to see: headless runs that take screenshots
// (a script's `screenshot`, --screenshot) have nobody looking at the other frames, and software
// rasterising every one of them would cost most of the run. It passes a frame to the renderer it
// wraps while `armed` and drops it otherwise; it always reports that it draws pixels, so the UI
// lays text out with the drawn font's metrics in every frame, not only in the pictured ones.
#include <memory>

#include "engine/render/Renderer.h"

namespace loam::app {

class OnDemandRenderer : public Renderer {
public:
    explicit OnDemandRenderer(std::unique_ptr<Renderer> inner) : inner_(std::move(inner)) {}

    bool armed = false;  // draw the frames handed over now
    int framesDrawn() const { return drawn_; }

    void Render(const FrameDrawList& frame) override {
        if (!armed) return;
        inner_->Render(frame);
        stats_ = inner_->stats();
        ++drawn_;
    }
    bool ReadPixels(Bitmap& out) override { return inner_->ReadPixels(out); }
    void Resize(int width, int height) override { inner_->Resize(width, height); }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    bool drawsPixels() const override { return true; }

private:
    std::unique_ptr<Renderer> inner_;
    int drawn_ = 0;
};

}  // namespace loam::app
