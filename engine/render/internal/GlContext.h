#pragma once
// An OpenGL ES 3 context the GL renderer draws with: the EGL surfaceless one (no window system;
// the renderer draws into its own framebuffer object) or a window's.
#include <memory>
#include <string>

namespace loam::internal {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool MakeCurrent() = 0;
    virtual void Swap() {}
    // True when there is no default framebuffer to draw to (the renderer makes its own).
    virtual bool offscreen() const = 0;
    // Size of the default framebuffer (windows).
    virtual void DrawableSize(int& width, int& height) const {
        width = 0;
        height = 0;
    }
};

std::unique_ptr<GlContext> CreateSurfacelessContext(std::string* error);

}  // namespace loam::internal
