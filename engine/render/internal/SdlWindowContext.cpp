// The window: SDL2 with an OpenGL ES 3.0 context. On X11 SDL is asked for EGL, so that the GL ES
// entry points (linked from libGLESv2) and the context come from the same library.
#include <SDL2/SDL.h>

#include "engine/render/GameWindow.h"
#include "engine/render/internal/GlContext.h"
#include "engine/render/internal/GlRenderer.h"

namespace loam {

namespace {

class SdlGlContext final : public internal::GlContext {
public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGlContext() override { SDL_GL_DeleteContext(context_); }
    bool MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context_) return true;
        return SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    bool offscreen() const override { return false; }
    void DrawableSize(int& width, int& height) const override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// The renderer owns its context object; the window keeps the real one alive. This forwards.
class BorrowedContext final : public internal::GlContext {
public:
    explicit BorrowedContext(internal::GlContext& c) : c_(c) {}
    bool MakeCurrent() override { return c_.MakeCurrent(); }
    void Swap() override { c_.Swap(); }
    bool offscreen() const override { return false; }
    void DrawableSize(int& width, int& height) const override { c_.DrawableSize(width, height); }

private:
    internal::GlContext& c_;
};

}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlGlContext> context;
    // SDL's video subsystem stays up after the window goes (SDL_Quit at exit ends it).
    ~Impl() {
        context.reset();
        if (window) SDL_DestroyWindow(window);
    }
};

GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::Create(const std::string& title, int width, int height,
                                               bool resizable, std::string* error, int samples) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    // One reference to the GL library held for the process, so closing a window never unloads
    // the driver (it keeps memory of its own that would then be lost).
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLoaded) return fail("OpenGL ES library");
    auto w = std::unique_ptr<GameWindow>(new GameWindow);
    w->impl_ = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_GLContext ctx = nullptr;
    // With multisampling first, then without if the driver has no such configuration.
    for (int s : {samples, 1}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s > 1 ? s : 0);
        w->impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            width, height, flags);
        if (w->impl_->window && (ctx = SDL_GL_CreateContext(w->impl_->window))) break;
        if (w->impl_->window) SDL_DestroyWindow(w->impl_->window);
        w->impl_->window = nullptr;
        if (s <= 1) break;
    }
    if (!w->impl_->window) return fail("SDL_CreateWindow");
    if (!ctx) return fail("OpenGL ES 3.0 context");
    w->impl_->context = std::make_unique<SdlGlContext>(w->impl_->window, ctx);
    return w;
}

void GameWindow::Size(int& width, int& height) const {
    SDL_GetWindowSize(impl_->window, &width, &height);
}

void GameWindow::DrawableSize(int& width, int& height) const {
    impl_->context->DrawableSize(width, height);
}

uint32_t GameWindow::windowId() const {
    return SDL_GetWindowID(impl_->window);
}

bool GameWindow::SetVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

internal::GlContext& GameWindow::context() {
    return *impl_->context;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(GameWindow& window, std::string* error) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    return internal::GlRenderer::Create(std::make_unique<BorrowedContext>(window.context()), w, h, error);
}

}  // namespace loam
