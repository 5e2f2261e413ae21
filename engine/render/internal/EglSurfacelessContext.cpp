// OpenGL ES 3 through EGL on Mesa's surfaceless platform: no X server, no window, no GPU needed.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "engine/render/internal/GlContext.h"

namespace loam::internal {
namespace {

// One display for the whole process, never terminated: terminating it would break every other
// context on it, and would unload the driver while it still holds memory of its own.
struct SharedDisplay {
    // EGL_NO_DISPLAY until an Init has opened and initialised the display. A failed eglInitialize
    // puts this value back, so the next context tries again from the start.
    EGLDisplay display = EGL_NO_DISPLAY;
};
SharedDisplay& Shared() {
    // Built on the first call and reached by each context through this function, so the display
    // outlives any single context.
    static SharedDisplay d;
    return d;
}

// eglGetError reports the latest EGL call of this thread and then resets it, so this has to run
// straight after the failing call, before any other EGL call.
std::string EglError(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04X)", what, eglGetError());
    return buf;
}

class EglSurfacelessContext final : public GlContext {
public:
    // A context that is still current is released first: EGL delays the destruction of a current
    // context until it stops being current. This also runs for an object whose Init failed
    // halfway, hence the test for EGL_NO_CONTEXT.
    ~EglSurfacelessContext() override {
        SharedDisplay& s = Shared();
        if (context_ != EGL_NO_CONTEXT) {
            if (eglGetCurrentContext() == context_)
                eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(s.display, context_);
        }
    }

    // The steps depend on each other: display, API, config, context, then making it current. On
    // success the context is left current on the calling thread, ready for GL calls.
    bool Init(std::string* error) {
        SharedDisplay& s = Shared();
        if (s.display == EGL_NO_DISPLAY) {
            s.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (s.display == EGL_NO_DISPLAY)
                return Fail(error, EglError("eglGetPlatformDisplay(surfaceless)"));
            EGLint major = 0, minor = 0;
            if (!eglInitialize(s.display, &major, &minor)) {
                s.display = EGL_NO_DISPLAY;
                return Fail(error, EglError("eglInitialize"));
            }
        }
        // eglCreateContext makes a context for the API bound on the calling thread, so this is
        // repeated for each context rather than done once with the display.
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, EglError("eglBindAPI"));
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES3_BIT,
                                        EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also returns success when nothing matches, so the count has to be tested
        // as well.
        if (!eglChooseConfig(s.display, configAttribs, &config, 1, &count) || count == 0) {
            // Some drivers list surfaceless configs without pbuffer support.
            const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
            if (!eglChooseConfig(s.display, anyAttribs, &config, 1, &count) || count == 0)
                return Fail(error, EglError("eglChooseConfig(OpenGL ES 3)"));
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                         EGL_NONE};
        context_ = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT) return Fail(error, EglError("eglCreateContext(OpenGL ES 3.0)"));
        if (!MakeCurrent()) return Fail(error, EglError("eglMakeCurrent(surfaceless)"));
        return true;
    }

    bool MakeCurrent() override {
        // Callers ask for the context before each piece of work. Returning early spares a needless
        // switch when it is current already.
        if (eglGetCurrentContext() == context_) return true;
        return eglMakeCurrent(Shared().display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    bool offscreen() const override { return true; }

private:
    static bool Fail(std::string* error, std::string message) {
        if (error) *error = std::move(message);
        return false;
    }
    // Owned by this object; stays EGL_NO_CONTEXT until eglCreateContext succeeds.
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

// On failure the half-built object is destroyed here and the caller gets null, with the reason in
// error when that is not null.
std::unique_ptr<GlContext> CreateSurfacelessContext(std::string* error) {
    auto ctx = std::make_unique<EglSurfacelessContext>();
    if (!ctx->Init(error)) return nullptr;
    return ctx;
}

}  // namespace loam::internal
