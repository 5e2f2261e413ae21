/*
 * Runs the render phase. Render connects the UI, publishes the target size, has BuildFrame gather
 * the scene, canvases, draw sources and labels into frame_, hands that to the renderer, then saves
 * requested screenshots before presenting. BuildFrame depends on its order, since what is added to
 * the UI list later is drawn on top.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TrueTypeMetrics.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace loam {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
    // Without a renderer given, the null one stands in, so the rest of the class can use renderer_
    // unchecked.
    if (!renderer_) renderer_ = Renderer::CreateNull(Screen::width(), Screen::height());
    // When text is drawn, the UI lays it out with the drawn font's metrics (headless keeps the
    // toolkit's fixed metrics, which tests rely on).
    if (renderer_->drawsPixels())
        if (auto font = Font::Default()) {
            FontMetrics::Register("", std::make_shared<TrueTypeMetrics>(font));
            registeredMetrics_ = true;
        }
    ConnectUi();
}

// Called from the constructor and again by each Render, because the UI system may not exist yet at
// construction. The flag makes the connection happen once.
void RenderSystem::ConnectUi() {
    UISystem* ui = UISystem::GetIfExists();
    if (!ui || uiConnected_) return;
    uiConnected_ = true;
    ui->SetSpriteSizeProvider([](std::string_view name) {
        const Sprite* s = SpriteAtlas::Icons().Find(std::string(name));
        // An unknown sprite name gets a size of 1 by 1.
        return s ? Vector2(static_cast<float>(s->width), static_cast<float>(s->height)) : Vector2(1, 1);
    });
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<RenderSystem>() : nullptr;
}

int RenderSystem::AddDrawSource(DrawSource source) {
    // Ids count up and are not reused, so removing an id twice does nothing the second time.
    int id = nextSourceId_++;
    sources_.emplace_back(id, std::move(source));
    return id;
}

void RenderSystem::RemoveDrawSource(int id) {
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.first == id; }),
        sources_.end());
}

void RenderSystem::BuildFrame() {
    const int w = renderer_->width(), h = renderer_->height();
    Camera* cam = Camera::main();
    RenderView view;
    if (cam) {
        view = ViewOf(*cam, w, h);
    } else {
        // No camera: nothing of the world, only what is drawn over it.
        view.width = w;
        view.height = h;
        view.drawSky = false;
        view.clearColor = Color::black();
        view.position = {0, -1e6f, 0};
    }
    builder_.Begin(frame_, view, environment);
    if (cam) {
        for (Light* l : Light::all())
            builder_.AddLight(l->Data());
        for (MeshRenderer* r : MeshRenderer::all()) {
            // A renderer may be enabled before it is given a mesh; it then adds nothing.
            if (!r->mesh) continue;
            const auto& weights = r->blendShapeWeights();
            builder_.AddMesh(*r->mesh, r->materials, r->transform().localToWorldMatrix(),
                             weights.empty() ? nullptr : weights.data(), static_cast<int>(weights.size()));
        }
        for (Outline* o : Outline::all())
            for (MeshRenderer* r : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
                // The search covers the object and its children, so disabled or inactive renderers
                // are skipped here to keep outlines off meshes that are not drawn.
                if (!r->mesh || !r->isActiveAndEnabled()) continue;
                const auto& weights = r->blendShapeWeights();
                builder_.AddOutline({r->mesh.get(), r->transform().localToWorldMatrix(),
                                     weights.empty() ? nullptr : weights.data(),
                                     static_cast<int>(weights.size()), o->color, o->width});
            }
        for (ParticleSystem* p : ParticleSystem::all()) {
            // One vector serves all the systems and keeps its capacity from frame to frame. It is
            // refilled for the next system, so its contents are valid only until then.
            particleScratch_.clear();
            p->Collect(particleScratch_);
            const Texture* tex = p->texture ? p->texture.get() : ProceduralTextures::SoftDot().get();
            builder_.AddParticles(particleScratch_, tex, p->blend, p->lit);
        }
    }
    if (UISystem::GetIfExists())
        if (auto font = Font::Default())
            // Borders keep their size in reference units, like the rest of a 1080-high canvas.
            CanvasDrawer::Append(BuildUIDrawList(), *font, SpriteAtlas::Icons(), builder_.ui(), h / 1080.0f);
    // Outside the camera check above, so the sources are called even in a frame without a camera.
    for (auto& [id, source] : sources_)
        source(builder_);
    // Comes after the canvases and the sources, so the labels lie over both.
    gui_.Draw(builder_.ui(), Font::Default(), h);
    builder_.Finish();
}

void RenderSystem::Render() {
    ConnectUi();
    // Must precede BuildFrame, so that whatever reads the screen size during the build sees the
    // target's current one. The null renderer leaves the size alone.
    if (renderer_->drawsPixels()) Screen::SetSize(renderer_->width(), renderer_->height());
    if (renderer_->drawsPixels() || buildWithoutPixels) {
        BuildFrame();
        renderer_->Render(frame_);
        drewFrame_ = true;
    }
    // Reads the picture before Present, since a window's back buffer is not reliable after a swap.
    // The list is emptied even when a save fails: the failure is recorded, not retried.
    for (const auto& path : screenshots_)
        SaveScreenshot(path);
    screenshots_.clear();
    if (renderer_->drawsPixels()) renderer_->Present();
    // Labels last one frame. They are cleared even when nothing was built, or they would pile up
    // in headless runs.
    gui_.Clear();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    Bitmap img;
    // Logs the reason before moving it into the failure list, and returns false so that callers
    // can return its result directly.
    auto fail = [&](std::string reason) {
        Log::Error("Screenshot {0}: {1}", path.string(), reason);
        screenshotFailures_.push_back({path, std::move(reason)});
        return false;
    };
    if (!renderer_->drawsPixels())
        return fail("headless runs draw nothing; render offscreen to take screenshots");
    // Only before the first drawn frame. The flag stays set afterwards, so later calls save the
    // last frame as it was drawn, not the scene's present state.
    if (!drewFrame_) {
        BuildFrame();
        renderer_->Render(frame_);
        drewFrame_ = true;
    }
    if (!renderer_->ReadPixels(img))
        return fail(
            fmt::format("the renderer cannot read back a picture of {0}x{1} pixels (too large for it)",
                        renderer_->width(), renderer_->height()));
    if (!img.WritePng(path)) return fail("cannot write the file");
    Log::Info("Screenshot written to {0}", path.string());
    return true;
}

void RenderSystem::Shutdown() {
    // Destroys the callbacks together with whatever they captured.
    sources_.clear();
    // Only the system that registered the metrics takes them back; a headless one leaves the
    // registry untouched.
    if (registeredMetrics_) FontMetrics::Register("", nullptr);
    registeredMetrics_ = false;
}

}  // namespace loam
