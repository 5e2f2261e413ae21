/*
 * Implements a renderer that draws nothing: it remembers the size it is given and reports the
 * statistics that arrive with the frame list.
 */
#include "engine/render/Renderer.h"

namespace loam {
namespace {

class NullRenderer final : public Renderer {
public:
    NullRenderer(int w, int h) : width_(w), height_(h) {}
    void Render(const FrameDrawList& frame) override {
        // Copied from the list's own counts; its items are not walked.
        stats_ = {frame.counts.drawCalls, frame.counts.triangles};
    }
    bool ReadPixels(Bitmap&) override { return false; }
    void Resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawsPixels() const override { return false; }

private:
    int width_, height_;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull(int width, int height) {
    return std::make_unique<NullRenderer>(width, height);
}

}  // namespace loam
