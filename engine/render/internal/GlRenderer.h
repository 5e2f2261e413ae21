#pragma once
// The OpenGL ES 3 renderer: draws a FrameDrawList with its context, into the window's back
// buffer or (offscreen contexts) into a framebuffer object of its own.
#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/internal/GlContext.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlResources.h"

namespace loam::internal {

class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;
    // `samples` > 1: offscreen frames are drawn multisampled (smooth edges) and resolved.
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<GlContext> context, int width, int height,
                                              std::string* error, int samples = 1);

    void Render(const FrameDrawList& frame) override;
    void Present() override;
    bool ReadPixels(Bitmap& out) override;
    void Resize(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawsPixels() const override { return true; }

private:
    GlRenderer() = default;
    bool Init(std::string* error);
    void MakeFramebuffer();
    void FreeFramebuffer();
    void SetFrameUniforms(GlProgram& p, const FrameDrawList& frame);
    void SetItemLights(GlProgram& p, const FrameDrawList& frame, const uint8_t* lights, int count);
    void BindMorphs(const GpuMesh& g, const Mesh& mesh, const float* weights, int count,
                    GLint weightsUniform);
    void MakeShadowMap();
    void DrawShadowMap(const FrameDrawList& frame);
    void SetShadowUniforms(GlProgram& p, const FrameDrawList& frame);
    void DrawSky(const FrameDrawList& frame);
    void DrawMeshes(const FrameDrawList& frame, const std::vector<DrawItem>& items, bool transparent);
    void DrawOutlines(const FrameDrawList& frame);
    void DrawParticles(const FrameDrawList& frame);
    void DrawUi(const FrameDrawList& frame);
    void Count(GLsizei indices) {
        ++stats_.drawCalls;
        stats_.triangles += indices / 3;
    }

    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlResources> resources_;
    int width_ = 0, height_ = 0;
    // Offscreen: fbo_ is drawn to; with multisampling it is resolved into resolveFbo_ after each
    // frame, which ReadPixels reads.
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveRb_ = 0;
    int samples_ = 1;
    GlProgram lit_, terrain_, outline_, sky_, particle_, ui_, shadow_;
    // The sun's depth map (kShadowMapSize², compared in the shaders) and its framebuffer.
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    GLuint skyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
};

}  // namespace loam::internal
