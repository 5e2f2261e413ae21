/*
 * Draws a frame's draw list with OpenGL ES 3, either into a framebuffer of its own or into a
 * window's. Init builds the programs, the vertex layouts for particles and UI, and the shadow map;
 * Render then runs the passes in a fixed order: shadow map, sky, opaque meshes, outlines,
 * transparent meshes, particles, UI. The passes share GL's global state, so each sets most of what
 * it needs and puts back what would disturb the next. Uniform values stay with their program,
 * which lets frame-wide ones be set once per pass. With multisampling the result is resolved into
 * a second framebuffer, the one ReadPixels reads.
 */
#include "engine/render/internal/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/internal/Shaders.h"

namespace loam::internal {
namespace {

void Vec3(GLint loc, Vector3 v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void Rgb(GLint loc, Color c, float scale = 1) {
    glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale);
}
void Rgba(GLint loc, Color c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}
// GL_FALSE means no transposing: the 16 floats are handed over as columns.
void Mat4(GLint loc, const Matrix4x4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

// The inverse transpose of the world matrix's upper 3×3, for normals.
void NormalMatrix(GLint loc, const Matrix4x4& world) {
    Matrix4x4 inv = world.inverse();
    // Column c, row r of the result takes inv.at(c, r); the swapped indices are the transpose.
    // Using the world matrix itself would tilt normals off the surface under uneven scale.
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            n[c * 3 + r] = inv.at(c, r);
    glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}

// Colour and alpha get separate factors so the target's alpha stays meaningful. Alpha 0.5 over an
// opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be 0.25 + 0.5 = 0.75 and
// the picture would turn partly see-through.
void SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Added light leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

GlRenderer::~GlRenderer() {
    // GL names can be deleted only while their context is current; without it the deletions below
    // are skipped.
    if (!context_ || !context_->MakeCurrent()) return;
    // Released by hand so it happens while the context is known to be current.
    resources_.reset();
    GLuint vaos[3] = {skyVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
    GLuint buffers[4] = {particleVbo_, particleIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(4, buffers);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    FreeFramebuffer();
    // The programs are deleted by their destructors, before the context (declared first) goes.
}

// Takes ownership of the context. Size and sample count are raised to at least 1, since a
// framebuffer without pixels cannot be drawn to. If Init fails, the partly built renderer is
// destroyed and null returned.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<GlContext> context, int width, int height,
                                               std::string* error, int samples) {
    auto r = std::unique_ptr<GlRenderer>(new GlRenderer);
    r->samples_ = std::max(1, samples);
    r->context_ = std::move(context);
    r->width_ = std::max(1, width);
    r->height_ = std::max(1, height);
    if (!r->Init(error)) return nullptr;
    return r;
}

bool GlRenderer::Init(std::string* error) {
    if (!context_->MakeCurrent()) {
        if (error) *error = "cannot make the OpenGL ES context current";
        return false;
    }
    using namespace shaders;
    // The chain stops at the first program that fails, so error holds that program's log.
    if (!lit_.Build("lit", kMeshVertex, kLitFragment.c_str(), error) ||
        !terrain_.Build("terrain", kMeshVertex, kTerrainFragment.c_str(), error) ||
        !outline_.Build("outline", kOutlineVertex, kOutlineFragment, error) ||
        !sky_.Build("sky", kSkyVertex, kSkyFragment, error) ||
        !particle_.Build("particle", kParticleVertex, kParticleFragment.c_str(), error) ||
        !ui_.Build("ui", kUiVertex, kUiFragment, error) ||
        !shadow_.Build("shadow", kOutlineVertex, kShadowFragment, error))
        return false;
    resources_ = std::make_unique<GlResources>();
    GlResources::SetDefaultAttributes();
    // This vertex array stays without attributes: DrawSky draws three vertices that read no
    // buffer.
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The index buffer binding is stored in the bound vertex array, and each attribute pointer
    // records the array buffer bound at that moment. Both buffers must therefore be bound after
    // the vertex array and before the pointers are set; later, binding the vertex array alone
    // brings the layout back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    const GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, cornerX)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(3);
    // Four bytes read as fractions: 255 arrives in the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, rgba)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, us,
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, us,
                          reinterpret_cast<void*>(offsetof(UiVertex, fillMethod)));
    // Unbound so that later buffer calls cannot alter the UI layout.
    glBindVertexArray(0);
    MakeShadowMap();

    if (context_->offscreen())
        MakeFramebuffer();
    else
        context_->DrawableSize(width_, height_);
    // GL keeps an error until it is asked for, so this one query catches a failure in any of the
    // setup calls above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        if (error) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "OpenGL error 0x%04X while setting up", err);
            *error = buf;
        }
        return false;
    }
    return true;
}

// Makes the offscreen target at the current size, replacing an earlier one. The framebuffer left
// bound at the end may be the resolve one, so users bind the one they need.
void GlRenderer::MakeFramebuffer() {
    FreeFramebuffer();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples on a driver that allows 4 gives 4.
    int samples = std::min(samples_, static_cast<int>(maxSamples));
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    // A sample count of 0 asks for ordinary storage. Colour and depth must use the same count, or
    // the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8, width_,
                                     height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    // Multisampled pixels cannot be read back directly, so a single-sample copy is kept beside
    // them. A nonzero resolveFbo_ is what tells Render to resolve and ReadPixels where to look.
    if (samples > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    }
}

void GlRenderer::MakeShadowMap() {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture blends the four nearest results: softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the outcome of a comparison instead of the depth: 1 where the reference
    // depth is less than or equal to the stored one, meaning nothing nearer to the sun covers the
    // point.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off. The setting
    // belongs to the bound framebuffer and leaves the main one untouched.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Depth of every caster as the sun sees it; both faces, pushed back a little by the slope so lit
// surfaces do not shadow themselves.
void GlRenderer::DrawShadowMap(const FrameDrawList& frame) {
    const ShadowPass& sp = frame.shadow;
    if (!sp.enabled) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    // Cleared even without casters: a map full of 1.0 shadows nothing, while a skipped clear would
    // leave the previous shadows in place.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!sp.casters.empty()) {
        shadow_.Use();
        Mat4(shadow_.Uniform("u_viewProj"), sp.lightViewProjection);
        glUniform2f(shadow_.Uniform("u_offset"), 0, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The depth is raised by 1.5 times the polygon's depth slope plus 2 of the smallest depth
        // steps, so a surface facing the sun squarely gets just the constant part.
        glPolygonOffset(1.5f, 2.0f);
        const GLint world = shadow_.Uniform("u_world"), weights = shadow_.Uniform("u_morphWeights");
        for (const ShadowCaster& c : sp.casters) {
            const GpuMesh& g = resources_->Mesh(*c.mesh);
            glBindVertexArray(g.vao);
            // Changes attributes of the bound vertex array, so it must follow glBindVertexArray.
            BindMorphs(g, *c.mesh, c.blendWeights, c.blendWeightCount, weights);
            Mat4(world, c.world);
            GLsizei count = static_cast<GLsizei>(c.mesh->indices.size());
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            Count(count);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
    }
    // Render has already bound its target and viewport before this pass, and relies on getting
    // them back.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// The program must be in use. The map is expected on texture unit 1, where DrawMeshes binds it.
// u_shadow packs the on/off flag, the strength, the world size of a texel and the texel's size in
// texture coordinates.
void GlRenderer::SetShadowUniforms(GlProgram& p, const FrameDrawList& frame) {
    const ShadowPass& sp = frame.shadow;
    glUniform1i(p.Uniform("u_shadowMap"), 1);
    Mat4(p.Uniform("u_shadowMatrix"), sp.lightViewProjection);
    glUniform4f(p.Uniform("u_shadow"), sp.enabled ? 1.0f : 0.0f, frame.environment.shadowStrength,
                sp.texelWorldSize, 1.0f / kShadowMapSize);
}

// GL ignores the name 0, so parts that were not made need no test. Zeroing the names makes a
// repeated call harmless and drops an old resolve target when the new framebuffer has none.
void GlRenderer::FreeFramebuffer() {
    GLuint fbos[2] = {fbo_, resolveFbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[3] = {colorRb_, depthRb_, resolveRb_};
    glDeleteRenderbuffers(3, rbs);
    fbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
}

// For a window these sizes last only until the next Render, which takes them from the context.
void GlRenderer::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (context_->MakeCurrent() && context_->offscreen()) MakeFramebuffer();
}

// Sets what is the same for a whole frame. glUniform calls act on the program in use, so the
// caller must have called Use on p first.
void GlRenderer::SetFrameUniforms(GlProgram& p, const FrameDrawList& frame) {
    const Environment& e = frame.environment;
    const RenderView& v = frame.view;
    Mat4(p.Uniform("u_viewProj"), v.viewProjection());
    Vec3(p.Uniform("u_sunDir"), e.sunDirection.normalized());
    Rgb(p.Uniform("u_sunColor"), e.sunColor, e.sunIntensity);
    Rgb(p.Uniform("u_ambient"), e.ambientColor);
    glUniform3f(p.Uniform("u_depthLight"), e.surfaceHeight, e.darkeningDepth, e.deepLight);
    // Underground the fog is as dark as the air around the eye.
    Rgb(p.Uniform("u_fogColor"), e.fogColor, e.LightAtHeight(v.position.y));
    glUniform3f(p.Uniform("u_fog"), e.fogStart, e.fogEnd, e.fog ? 1.0f : 0.0f);
    Vec3(p.Uniform("u_eye"), v.position);
}

// lights holds indices into frame.lights, and count must not exceed kMaxLightsPerDraw, the size of
// the arrays here. Range travels as the fourth component of the position, and intensity is
// multiplied into the colour.
void GlRenderer::SetItemLights(GlProgram& p, const FrameDrawList& frame, const uint8_t* lights, int count) {
    float pos[kMaxLightsPerDraw * 4];
    float col[kMaxLightsPerDraw * 3];
    for (int i = 0; i < count; ++i) {
        const LightData& l = frame.lights[lights[i]];
        pos[i * 4 + 0] = l.position.x;
        pos[i * 4 + 1] = l.position.y;
        pos[i * 4 + 2] = l.position.z;
        pos[i * 4 + 3] = l.range;
        col[i * 3 + 0] = l.color.r * l.intensity;
        col[i * 3 + 1] = l.color.g * l.intensity;
        col[i * 3 + 2] = l.color.b * l.intensity;
    }
    // Sent even when it is 0; otherwise the item would keep the lights of the one drawn before it.
    glUniform1i(p.Uniform("u_lightCount"), count);
    if (count > 0) {
        glUniform4fv(p.Uniform("u_lightPos"), count, pos);
        glUniform3fv(p.Uniform("u_lightColor"), count, col);
    }
}

// Points the four morph slots of the bound vertex array at the strongest blend shapes and uploads
// their weights. The mesh's vertex array must be bound and the program owning weightsUniform in
// use. Weights come in as percentages and go out as fractions.
void GlRenderer::BindMorphs(const GpuMesh& g, const Mesh& mesh, const float* weights, int count,
                            GLint weightsUniform) {
    float w[4] = {0, 0, 0, 0};
    int shapes = std::min<int>(count, static_cast<int>(mesh.blendShapes.size()));
    // The heaviest four shapes take the four attribute slots.
    int chosen[4] = {-1, -1, -1, -1};
    // An insertion sort that keeps four entries, strongest first. Weights 20, 50, 0, 30, 10, 40
    // give shapes 1, 5, 3, 0: shape 2 is skipped at zero, and shape 4 drops out when shape 5 moves
    // in. Equal weights keep the earlier shape in front.
    for (int s = 0; s < shapes; ++s) {
        float ws = weights[s];
        if (ws <= 0) continue;
        int slot = -1;
        for (int k = 0; k < 4; ++k)
            if (chosen[k] < 0 || weights[chosen[k]] < ws) {
                slot = k;
                break;
            }
        if (slot < 0) continue;
        // Moves weaker entries down one place, from the end so none is overwritten too early; the
        // fourth falls off.
        for (int k = 3; k > slot; --k)
            chosen[k] = chosen[k - 1];
        chosen[slot] = s;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.morphVbo);
    for (int k = 0; k < 4; ++k) {
        GLuint posLoc = kMorphPosition0 + k, nrmLoc = kMorphNormal0 + k;
        int s = chosen[k];
        // The vertex array remembers the slots of its last draw, so unused ones must be switched
        // off. Their weight stays 0.
        if (s < 0 || !g.morphVbo) {
            glDisableVertexAttribArray(posLoc);
            glDisableVertexAttribArray(nrmLoc);
            continue;
        }
        w[k] = weights[s] / 100.0f;
        glEnableVertexAttribArray(posLoc);
        // With a buffer bound, the pointer argument is a byte offset into it, here the start of
        // this shape's positions.
        glVertexAttribPointer(posLoc, 3, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(g.morphPositions[s]));
        // A negative offset marks a shape without normals; it then moves positions only.
        if (g.morphNormals[s] >= 0) {
            glEnableVertexAttribArray(nrmLoc);
            glVertexAttribPointer(nrmLoc, 3, GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(g.morphNormals[s]));
        } else {
            glDisableVertexAttribArray(nrmLoc);
        }
    }
    // Uploaded even when all are 0, so the previous mesh's weights do not carry over.
    glUniform4f(weightsUniform, w[0], w[1], w[2], w[3]);
}

void GlRenderer::DrawSky(const FrameDrawList& frame) {
    const RenderView& v = frame.view;
    const Environment& e = frame.environment;
    sky_.Use();
    Mat4(sky_.Uniform("u_invViewProj"), v.viewProjection().inverse());
    Vec3(sky_.Uniform("u_eye"), v.position);
    Rgb(sky_.Uniform("u_zenith"), e.skyZenith);
    Rgb(sky_.Uniform("u_horizon"), e.skyHorizon);
    Vec3(sky_.Uniform("u_sunDir"), e.sunDirection.normalized());
    Rgb(sky_.Uniform("u_sunColor"), e.sunColor, e.sunIntensity);
    // The sky neither tests nor writes depth. It must come first after the clear, and whatever is
    // drawn later covers it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(3);
}

// Draws the items in the order given, for the opaque and the transparent list alike. Transparent
// ones test depth but do not write it, so a near pane does not hide another one drawn after it.
void GlRenderer::DrawMeshes(const FrameDrawList& frame, const std::vector<DrawItem>& items,
                            bool transparent) {
    if (items.empty()) return;
    glActiveTexture(GL_TEXTURE1);
    // Bound once on unit 1; the loop changes textures on unit 0 only.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    GlProgram* current = nullptr;
    // Frame-wide uniforms are sent once per program and call. For lit, terrain, lit the program is
    // switched three times but those uniforms are sent twice, because the lit program still has
    // its values on return.
    bool litSet = false, terrainSet = false;
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        // Unlit materials share the lit program and are told apart by u_unlit.
        GlProgram* p = m.shader == ShaderKind::Terrain ? &terrain_ : &lit_;
        if (p != current) {
            p->Use();
            current = p;
            bool& set = p == &terrain_ ? terrainSet : litSet;
            if (!set) {
                SetFrameUniforms(*p, frame);
                SetShadowUniforms(*p, frame);
                glUniform1i(p->Uniform(p == &terrain_ ? "u_layers" : "u_texture"), 0);
                set = true;
            }
        }
        SetBlend(m.blend);
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        if (p == &terrain_) {
            glBindTexture(GL_TEXTURE_2D_ARRAY, resources_->LayerArray(m));
            // The lower limit keeps a zero or negative tile size out of the shader.
            glUniform1f(p->Uniform("u_tile"), std::max(m.layerTileSize, 0.01f));
        } else {
            glBindTexture(GL_TEXTURE_2D, resources_->Texture(m.texture.get()));
            glUniform1i(p->Uniform("u_unlit"), m.shader == ShaderKind::Unlit ? 1 : 0);
            Rgb(p->Uniform("u_emission"), m.emission);
        }
        Rgba(p->Uniform("u_color"), m.color);
        glUniform4f(p->Uniform("u_uvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                    m.textureOffset.y);
        Mat4(p->Uniform("u_world"), item.world);
        NormalMatrix(p->Uniform("u_normalMatrix"), item.world);
        SetItemLights(*p, frame, item.lights, item.lightCount);
        const GpuMesh& g = resources_->Mesh(*item.mesh);
        glBindVertexArray(g.vao);
        BindMorphs(g, *item.mesh, item.blendWeights, item.blendWeightCount, p->Uniform("u_morphWeights"));
        SubMesh sm = item.mesh->submesh(item.submesh);
        if (sm.indexCount == 0) continue;
        // indexStart counts indices, while GL wants bytes: index 36 starts at byte 144, at 4 bytes
        // each.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(sm.indexStart) * 4));
        Count(static_cast<GLsizei>(sm.indexCount));
    }
    glBindVertexArray(0);
}

// Draws each object nine times: once to mark its visible pixels in the stencil buffer, then eight
// shifted copies coloured outside the mark. It runs after the opaque pass because it tests against
// that depth, so parts hidden behind other objects get no mark.
void GlRenderer::DrawOutlines(const FrameDrawList& frame) {
    if (frame.outlines.empty()) return;
    outline_.Use();
    Mat4(outline_.Uniform("u_viewProj"), frame.view.viewProjection());
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (const OutlineItem& o : frame.outlines) {
        const GpuMesh& g = resources_->Mesh(*o.mesh);
        glBindVertexArray(g.vao);
        BindMorphs(g, *o.mesh, o.blendWeights, o.blendWeightCount, outline_.Uniform("u_morphWeights"));
        Mat4(outline_.Uniform("u_world"), o.world);
        GLsizei count = static_cast<GLsizei>(o.mesh->indices.size());
        // 1: mark the object's visible pixels.
        glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // The mark is written only where the depth test passes; the two other outcomes leave the
        // stencil alone.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform2f(outline_.Uniform("u_offset"), 0, 0);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        Count(count);
        // 2: copies shifted by the width in eight directions colour the ring around the mark.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The object's own marked pixels are refused, so just the parts of the shifted copies that
        // stick out are coloured.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        Rgba(outline_.Uniform("u_color"), o.color);
        for (int k = 0; k < 8; ++k) {
            // Eight steps of 45 degrees. Normalised device coordinates span 2 across the screen,
            // so a width of 3 pixels on a screen 1200 wide is an offset of 3 * 2 / 1200 = 0.005.
            float a = k * Mathf::PI / 4;
            glUniform2f(outline_.Uniform("u_offset"), std::cos(a) * o.width * 2 / width_,
                        std::sin(a) * o.width * 2 / height_);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            Count(count);
        }
    }
    glDisable(GL_STENCIL_TEST);
    // The last object's mark would otherwise remain in the stencil buffer.
    glClear(GL_STENCIL_BUFFER_BIT);
    glBindVertexArray(0);
}

// Uploads the particles of the frame in one go, then draws each batch as a range of the shared
// index buffer.
void GlRenderer::DrawParticles(const FrameDrawList& frame) {
    if (frame.particleBatches.empty()) return;
    particle_.Use();
    SetFrameUniforms(particle_, frame);
    Vec3(particle_.Uniform("u_camRight"), frame.view.right());
    Vec3(particle_.Uniform("u_camUp"), frame.view.up());
    glUniform1i(particle_.Uniform("u_texture"), 0);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.particleVertices.size() * sizeof(ParticleVertex)),
                 frame.particleVertices.data(), GL_STREAM_DRAW);
    // Goes to particleIbo_ because particleVao_ is bound and carries that binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.particleIndices.size() * 4),
                 frame.particleIndices.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer geometry but write no depth, so they do not cut into each
    // other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ParticleBatch& b : frame.particleBatches) {
        // Particles are always blended; a batch marked Opaque is drawn with Alpha.
        SetBlend(b.blend == BlendMode::Opaque ? BlendMode::Alpha : b.blend);
        glUniform1i(particle_.Uniform("u_lit"), b.lit ? 1 : 0);
        // Lamps near the effect: the strongest few in the frame are enough for small effects.
        uint8_t lights[kMaxLightsPerDraw];
        // Takes the first lights of the frame's list as they stand, so which ones count depends on
        // the order of that list.
        int n = std::min<int>(static_cast<int>(frame.lights.size()), kMaxLightsPerDraw);
        for (int i = 0; i < n; ++i)
            lights[i] = static_cast<uint8_t>(i);
        SetItemLights(particle_, frame, lights, b.lit ? n : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resources_->Texture(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
        Count(static_cast<GLsizei>(b.indexCount));
    }
    glBindVertexArray(0);
}

// Draws the prepared UI batches in order, later ones over earlier ones, without depth. Masks are
// nesting counts in the stencil buffer: mask batches raise or lower the count, and other batches
// compare against it.
void GlRenderer::DrawUi(const FrameDrawList& frame) {
    const UiGeometry& ui = frame.uiGeometry;
    if (ui.batches.empty()) return;
    ui_.Use();
    glUniform2f(ui_.Uniform("u_screen"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(ui_.Uniform("u_texture"), 0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * 4), ui.indices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    // The count starts from 0 for each frame; a UI without masks skips the stencil work
    // altogether.
    if (ui.usesStencil) {
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
    }
    for (const UiBatch& b : ui.batches) {
        if (ui.usesStencil) {
            // Example: where two nested masks have each raised the count, the stencil holds 2. A
            // batch with test Equal and ref 2 then draws only inside both, and NotEqual with ref 2
            // only outside their overlap.
            const UiStencil& s = b.stencil;
            GLenum func = s.test == UiStencil::Test::Always  ? GL_ALWAYS
                          : s.test == UiStencil::Test::Equal ? GL_EQUAL
                                                             : GL_NOTEQUAL;
            glStencilFunc(func, s.ref, 0xFF);
            GLenum op = s.op == UiStencil::Op::Keep        ? GL_KEEP
                        : s.op == UiStencil::Op::Increment ? GL_INCR
                                                           : GL_DECR;
            // The count changes only where the stencil test passes, so an inner mask can be
            // limited to the area of the outer one.
            glStencilOp(GL_KEEP, GL_KEEP, op);
            // A mask whose image is hidden still has to be drawn for its effect on the stencil, so
            // just its colour output is turned off.
            GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
            glColorMask(c, c, c, c);
            glUniform1i(ui_.Uniform("u_stencilWrite"), s.op != UiStencil::Op::Keep ? 1 : 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resources_->Texture(b.texture));
        glUniform1i(ui_.Uniform("u_alphaOnly"), b.texture && b.texture->alphaOnly() ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
        Count(static_cast<GLsizei>(b.indexCount));
    }
    // The last batch may have left colour writing off, which would also block later clears and
    // drawing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    // The value stays with the program, and a later frame without masks does not set it, so it has
    // to be reset here.
    glUniform1i(ui_.Uniform("u_stencilWrite"), 0);
    glBindVertexArray(0);
}

// Draws one frame and leaves it in the framebuffer; Present shows it. If the context cannot be
// made current nothing is drawn and the statistics stay at zero.
void GlRenderer::Render(const FrameDrawList& frame) {
    stats_ = {};
    if (!context_->MakeCurrent()) return;
    resources_->CollectReleased();
    // A window may have changed size since the last frame, so its size is read anew each time.
    if (!context_->offscreen()) context_->DrawableSize(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // Clockwise triangles face the viewer here, the reverse of OpenGL's default.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The write masks limit glClear as well as drawing, so they are opened before any clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const Color& c = frame.view.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClearStencil(0);
    glClearDepthf(1.0f);
    // Runs before the main clear and comes back with fbo_ bound, so the clear below reaches the
    // scene's target.
    DrawShadowMap(frame);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (frame.view.drawSky) DrawSky(frame);
    // Opaque surfaces lay down the depth that the later passes test against. Outlines come before
    // the blended passes so that glass and particles can cover them; the UI goes over everything.
    DrawMeshes(frame, frame.opaque, false);
    DrawOutlines(frame);
    DrawMeshes(frame, frame.transparent, true);
    DrawParticles(frame);
    DrawUi(frame);
    // DrawSky does not set blending itself, so it is switched off here for the next frame.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Averages the samples of each pixel. A resolve needs source and target rectangles of the
        // same size, and the colour formats of both framebuffers match.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
}

void GlRenderer::Present() {
    // An offscreen context inherits a Swap that does nothing, so this is harmless there.
    if (context_->MakeCurrent()) context_->Swap();
}

// Replaces out with the last rendered picture. It has to follow Render, which fills the resolve
// target when there is one.
bool GlRenderer::ReadPixels(Bitmap& out) {
    if (!context_->MakeCurrent()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : fbo_);
    out = Bitmap(width_, height_);
    // Rows are written to memory without padding between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL delivers the bottom row first.
    out.FlipVertically();
    return glGetError() == GL_NO_ERROR;
}

}  // namespace loam::internal

namespace loam {

// The context passes to the renderer, which keeps it for life. On failure in either step the
// result is null and error says why.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string* error, int samples) {
    auto context = internal::CreateSurfacelessContext(error);
    if (!context) return nullptr;
    return internal::GlRenderer::Create(std::move(context), width, height, error, samples);
}

}  // namespace loam
