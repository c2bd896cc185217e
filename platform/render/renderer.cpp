#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/component_registry.h"
#include "platform/render/font.h"
#include "platform/render/frame_context.h"
#include "platform/render/gl_state.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/window.h"
#include "platform/render/world_text.h"

namespace platform {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Below this a blended effect adds nothing to a pixel of 8 bits per channel.
constexpr float kInvisibleAlpha = 0.5f / 255.f;

// The share of the depth range, nearest first, that the first-person layer draws into; the
// world takes the rest.
constexpr float kFirstPersonDepth = 1.f / 64.f;

// A quad around `c` with half-sides `rx` and `uy`, as two triangles.
void AddQuad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 rx, glm::vec3 uy, glm::vec2 uv0,
             glm::vec2 uv1, const glm::vec4& col, float mode) {
    const SpriteVertex a{c - rx - uy, {uv0.x, uv1.y}, col, mode};
    const SpriteVertex b{c + rx - uy, {uv1.x, uv1.y}, col, mode};
    const SpriteVertex cc{c + rx + uy, {uv1.x, uv0.y}, col, mode};
    const SpriteVertex d{c - rx + uy, {uv0.x, uv0.y}, col, mode};
    out.insert(out.end(), {a, b, cc, a, cc, d});
}

// Each item's model matrix (and, where batches merge, their vertices moved into the world) to
// the GPU.
void StreamInstances(GlState& g, FrameContext& f) {
    f.instances.clear();
    for (const DrawItem& it : f.items) f.instances.push_back(it.model);
    // The one instance of the merged batches: their vertices are in the world already.
    f.identityInstance = f.instances.size();
    if (g.mergeBatches) {
        f.instances.push_back(glm::mat4(1.f));
        f.merged.clear();
        f.mergedIndices.clear();
        MergeBatches(f, f.firstPersonGroups);
        MergeBatches(f, f.groups);
        if (!f.mergedIndices.empty()) {
            GlState::Stream(g.mergedVbo, g.mergedVboCapacity, f.merged.data(),
                            f.merged.size() * sizeof(MeshVertex));
            glBindVertexArray(g.mergedVao);
            GlState::Stream(g.mergedIbo, g.mergedIboCapacity, f.mergedIndices.data(),
                            f.mergedIndices.size() * sizeof(uint32_t), GL_ELEMENT_ARRAY_BUFFER);
        }
    }
    if (!f.instances.empty())
        GlState::Stream(g.instanceVbo, g.instanceCapacity, f.instances.data(),
                        f.instances.size() * sizeof(glm::mat4));
}

// The frame's light, fog and camera into both lit programs; the plain one is in use after.
void SetLighting(GlState& g, const FrameContext& f) {
    const RenderSettings& rs = *f.settings;
    const Light* light = Light::active();
    const glm::vec3 lightDir =
        light ? light->transform()->forward() : glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.9f);
    const glm::vec3 ambient = light ? light->ambient : glm::vec3(0.35f);
    const PointLight* point = nullptr;
    float nearest = 0.f;
    for (const PointLight* pl : ComponentRegistry<PointLight>::All()) {
        const float d = glm::distance(pl->transform()->position(), f.camPos);
        if (pl->enabled() && pl->range > 0.f && (!point || d < nearest)) point = pl, nearest = d;
    }
    const glm::vec3 pointAt = point ? point->transform()->position() : glm::vec3(0.f);
    const glm::vec3 pointColor = point ? point->color * point->intensity : glm::vec3(0.f);
    for (int k = 1; k >= 0; --k) {
        const GlState::LitProgram& p = g.litPrograms[k];
        if (!p.id) continue;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
        glUniform3fv(p.LightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(p.LightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(p.Ambient, 1, glm::value_ptr(ambient));
        glUniform3fv(p.CamPos, 1, glm::value_ptr(f.camPos));
        glUniform3fv(p.CamForward, 1, glm::value_ptr(f.camForward));
        glUniform4f(p.Fog, rs.fogColor.x, rs.fogColor.y, rs.fogColor.z, rs.fog ? 1.f : 0.f);
        glUniform2f(p.FogRange, rs.fogStart, rs.fogEnd);
        glUniform4f(p.Point, pointAt.x, pointAt.y, pointAt.z, point ? point->range : 0.f);
        glUniform3fv(p.PointColor, 1, glm::value_ptr(pointColor));
    }
    g.cur = &g.litPrograms[0];
    if (g.surfaces) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D_ARRAY, g.surfaces);
        glActiveTexture(GL_TEXTURE0);
    }
}

}  // namespace

Renderer::Renderer(Window* window) : window_(window) {
    if (window && window->IsOpen()) {
        gl_ = new GlState();
        gl_->Init(window->GpuName());
        frame_ = new FrameContext();
    }
    overlayVertices_.reserve(4096);
}

Renderer::~Renderer() {
    if (gl_) {
        gl_->Destroy();
        delete gl_;
        delete frame_;
    }
}

Renderer* Renderer::Current() {
    return CurrentSystem<Renderer>();
}

void Renderer::Render() {
    if (!gl_) return;
    DrawFrame();
    // An off-screen present swaps nothing. Without a swap the driver would queue frame after
    // frame unrasterized (hundreds of megabytes, then seconds at the next read); and once a
    // software rasterizer has used up its room for queued work, it keeps every later part of a
    // frame waiting for the one before, for as long as the context lives. So each frame is
    // handed over as a swap would, and the game waits for the one before last.
    if (window_->IsOffscreen()) {
        gl_->Throttle();
        glFlush();
    }
    const double before = SteadySeconds();
    window_->Present();
    presentWait_ = SteadySeconds() - before;
}

void Renderer::PollEvents() {
    const double now = SteadySeconds();
    if (frameStart_ >= 0.0) {
        double cost = now - frameStart_ - double(Time::loopWaitSeconds());
        // A software rasterizer's present waits for its own work: that is frame time. A GPU's
        // present may wait for the display's refresh, which says nothing of the load; its
        // timer says what the GPU took.
        if (gl_ && !gl_->software && window_->vsync()) {
            cost -= presentWait_;
            if (gl_->gpuMs >= 0.f) cost = std::max(cost, double(gl_->gpuMs) * 1e-3);
        }
        if (automatic_) {
            const int fps = Time::targetFrameRate();
            dynamic_.SetBudget(1000.f / float(fps > 0 ? fps : 60));
            dynamic_.AddFrame(float(std::max(cost, 0.0) * 1e3));
        }
    }
    frameStart_ = now;
}

void Renderer::SetRenderScale(float scale) {
    automatic_ = false;
    fixedScale_ = std::clamp(scale, kMinRenderScale, 1.f);
}

void Renderer::SetAutomaticRenderScale(float floor) {
    automatic_ = true;
    dynamic_.Reset(std::clamp(floor, kMinRenderScale, 1.f));
}

void Renderer::ForceRenderScale(float scale) {
    forcedScale_ = scale > 0.f ? std::clamp(scale, kMinRenderScale, 1.f) : 0.f;
}

float Renderer::renderScale() const {
    if (forcedScale_ > 0.f) return forcedScale_;
    return automatic_ ? dynamic_.scale() : fixedScale_;
}

void Renderer::SetPassEnabled(RenderPass pass, bool enabled) {
    const uint32_t bit = 1u << unsigned(pass);
    passesOff_ = enabled ? passesOff_ & ~bit : passesOff_ | bit;
}

void Renderer::SetProgramEnabled(RenderProgram program, bool enabled) {
    const uint32_t bit = 1u << unsigned(program);
    programsOff_ = enabled ? programsOff_ & ~bit : programsOff_ | bit;
}

void Renderer::DrawFrame() {
    if (!gl_) return;
    FrameContext& f = *frame_;
    BeginFrame(f);
    // The canvas is laid out before the world: its opaque shapes hide what is under them, so
    // those pixels of the world are never shaded.
    LayOutCanvas(f);
    ClearWorld(f);
    if (f.camera) {
        CollectPass(f);
        OpaquePass(f);
        SkyPass(f);
        EffectsPass(f);
        FirstPersonPass(f);
    }
    if (f.scaled) UpscalePass(f);
    CanvasPass(f);
    glBindVertexArray(0);
    gl_->EndTimer();
}

// The frame's values, the timers, and the target the world draws into.
void Renderer::BeginFrame(FrameContext& f) {
    GlState& g = *gl_;
    stats_ = {};
    g.ReleasePending();
    g.UploadAtlas();
    g.CollectTimers();
    g.BeginTimer();
    f.width = window_->width();
    f.height = window_->height();
    g.unflushedTriangles = 0;
    g.handovers = 0;
    f.settings = &RenderSettings::Current();
    f.camera = Camera::main();

    // Below a scale of 1 the world goes to the off-screen target, which follows the window's
    // size; without a camera there is no world to scale.
    const int w = f.width, h = f.height;
    const float worldScale = f.camera ? renderScale() : 1.f;
    const int ww = std::max(1, int(std::lround(float(w) * worldScale)));
    const int wh = std::max(1, int(std::lround(float(h) * worldScale)));
    f.scaled = ww < w || wh < h;
    if (f.scaled) {
        g.EnsureTarget(ww, wh);
        glBindFramebuffer(GL_FRAMEBUFFER, g.targetFbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    f.worldWidth = f.scaled ? ww : w;
    f.worldHeight = f.scaled ? wh : h;
    stats_.renderScale = f.scaled ? worldScale : 1.f;
    stats_.worldWidth = f.worldWidth;
    stats_.worldHeight = f.worldHeight;
    glViewport(0, 0, f.worldWidth, f.worldHeight);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The canvas's triangles gathered into draws and streamed; its opaque shapes become occluders.
void Renderer::LayOutCanvas(FrameContext& f) {
    GlState& g = *gl_;
    f.canvas = overlay_ && PassOn(RenderPass::Canvas);
    if (overlay_) {
        overlay_->BuildOverlay(overlayVertices_);
        stats_.overlayTriangles = int(overlayVertices_.size() / 3);
    }
    f.ortho = glm::ortho(0.f, float(f.width), 0.f, float(f.height), -1.f, 1.f);
    f.occluders = false;
    f.overlayBatches.clear();
    if (f.canvas && !overlayVertices_.empty()) {
        BatchOverlay(overlayVertices_, f.overlayRuns, f.overlayBatches, f.overlayOrdered,
                     f.occluderBatch);
        GlState::Stream(g.overlayVbo, g.overlayCapacity, f.overlayOrdered.data(),
                        f.overlayOrdered.size() * sizeof(OverlayVertex));
        glUseProgram(g.overlaySolid);
        glUniformMatrix4fv(g.overlaySolidMatrix, 1, GL_FALSE, glm::value_ptr(f.ortho));
        f.occluders = f.occluderBatch.count > 0 && f.camera && !f.scaled &&
                      ProgramOn(RenderProgram::CanvasSolid);
    }
}

// The clear, then the opaque canvas shapes at the nearest depth, no colour: whatever is drawn
// after them with the depth test fails there.
void Renderer::ClearWorld(FrameContext& f) {
    GlState& g = *gl_;
    const glm::vec4 bg = f.camera ? f.camera->backgroundColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(bg.x, bg.y, bg.z, 1.f);
    // With a sky every pixel is written by an opaque pass (the world's or the sky's, which fills
    // whatever the world left at the far plane), so only depth needs clearing: on software
    // rasterizers a colour clear costs as much as a third of a full-screen pass.
    const bool skyFillsTheRest = f.camera && f.settings->skyEnabled;
    glClear((skyFillsTheRest ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
    // Below a scale of 1 the world's pixels do not map onto the canvas's one to one (and a
    // depth test on the upscale costs more than the few pixels it would spare).
    if (f.scaled || !f.occluders) return;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDepthRangef(0.f, 0.f);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.overlaySolid);
    glBindVertexArray(g.overlayVao);
    glDrawArrays(GL_TRIANGLES, GLint(f.occluderBatch.first), GLsizei(f.occluderBatch.count));
    ++stats_.drawCalls;
    glDepthRangef(0.f, 1.f);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// The camera's matrices; the visible meshes, sorted and grouped into draws; their instances
// (and, where batches merge, their vertices) streamed.
void Renderer::CollectPass(FrameContext& f) {
    GlState& g = *gl_;
    Camera* cam = f.camera;
    const float aspect = float(f.width) / float(std::max(f.height, 1));
    f.view = cam->ViewMatrix();
    f.proj = cam->ProjectionMatrix(aspect);
    f.viewProj = f.proj * f.view;
    f.camPos = cam->transform()->position();
    f.camForward = cam->transform()->forward();

    glm::vec4 planes[6];
    FrustumPlanes(f.viewProj, planes);
    f.items.clear();
    f.pixelsAtUnit = f.proj[1][1] * float(f.height) * 0.5f;
    for (MeshRenderer* r : ComponentRegistry<MeshRenderer>::All()) {
        if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const Mesh& m = *r->mesh;
        const glm::vec3 centre =
            glm::vec3(model * glm::vec4((m.boundsMin + m.boundsMax) * 0.5f, 1.f));
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(m.boundsMax - m.boundsMin) * 0.5f * scale;
        const bool fp = r->gameObject()->layer() == kFirstPersonLayer;
        bool visible = true;
        for (int i = 0; i < 6 && visible; ++i)
            if (glm::dot(glm::vec3(planes[i]), centre) + planes[i].w < -radius) visible = false;
        if (!visible) {
            ++stats_.objectsCulled;
            continue;
        }
        const float distance = glm::distance(centre, f.camPos);
        Mesh* mesh = r->mesh.get();
        if (Mesh* coarse = mesh->Coarse();
            coarse && !fp && distance > radius &&
            2.f * radius * f.pixelsAtUnit / distance <= Mesh::kCoarsePixels)
            mesh = coarse;
        // Opaque meshes go nearest surface first: the ground and walls around the eye (whose
        // centres lie far off) then cover what is behind them early in the frame. Blended
        // ones go back to front by their centres.
        const float order = r->material->transparent ? distance : std::max(0.f, distance - radius);
        f.items.push_back({r->material.get(), mesh, model, order, fp, LookKey(*r->material),
                           mesh->ContentHash()});
    }
    std::sort(f.items.begin(), f.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.firstPerson != b.firstPerson) return !a.firstPerson;
        return DrawOrder(a, b);
    });

    f.worldEnd = 0;
    f.opaqueEnd = 0;
    while (f.worldEnd < f.items.size() && !f.items[f.worldEnd].firstPerson) ++f.worldEnd;
    while (f.opaqueEnd < f.worldEnd && !f.items[f.opaqueEnd].material->transparent) ++f.opaqueEnd;
    f.firstPersonOpaqueEnd = f.worldEnd;
    while (f.firstPersonOpaqueEnd < f.items.size() &&
           !f.items[f.firstPersonOpaqueEnd].material->transparent)
        ++f.firstPersonOpaqueEnd;
    GroupDraws(f.items, f.worldEnd, f.firstPersonOpaqueEnd, g.mergeBatches, f.firstPersonGroups);
    GroupDraws(f.items, 0, f.opaqueEnd, g.mergeBatches, f.groups);
    StreamInstances(g, f);
}

// The frame's light and fog into both lit programs, then the opaque meshes: the first-person
// layer's first (it owns the nearest slice of the depth range, so it stays in front of every
// wall without a depth clear, and the world's pixels behind the weapon are never shaded), then
// the world's.
void Renderer::OpaquePass(FrameContext& f) {
    GlState& g = *gl_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    SetLighting(g, f);

    glDepthRangef(0.f, kFirstPersonDepth);
    DrawGroups(f, f.firstPersonGroups, RenderPass::FirstPerson);
    glDepthRangef(kFirstPersonDepth, 1.f);
    DrawGroups(f, f.groups, RenderPass::OpaqueWorld);
}

// The sky goes in after the opaque world, at the far plane, so only the pixels the world left
// uncovered are shaded.
void Renderer::SkyPass(FrameContext& f) {
    GlState& g = *gl_;
    const RenderSettings& rs = *f.settings;
    if (!rs.skyEnabled || !Drawn(RenderPass::Sky, RenderProgram::Sky)) return;
    glm::mat4 rotOnly = f.view;
    rotOnly[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inv = glm::inverse(f.proj * rotOnly);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(g.sky);
    glUniformMatrix4fv(g.skyInv, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(g.skyTop, 1, glm::value_ptr(rs.skyTop));
    glUniform3fv(g.skyHorizon, 1, glm::value_ptr(rs.skyHorizon));
    glUniform3fv(g.skyBottom, 1, glm::value_ptr(rs.skyBottom));
    glBindVertexArray(g.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glUseProgram(g.cur->id);
}

// The world's blended meshes, then its effects (particles, trails, billboards), depth-tested
// against the world, and its floating text. The first-person layer's effects are streamed with
// them and drawn by FirstPersonPass.
void Renderer::EffectsPass(FrameContext& f) {
    GlState& g = *gl_;
    GroupDraws(f.items, f.opaqueEnd, f.worldEnd, false, f.groups);
    DrawGroups(f, f.groups, RenderPass::Effects);

    f.sprites.clear();
    EmitEffects(f, false, false);
    f.blendedEnd = f.sprites.size();
    EmitEffects(f, false, true);
    f.additiveEnd = f.sprites.size();
    const Transform* eye = f.camera->transform();
    const glm::vec3 right = eye->right(), up = eye->up();
    for (WorldText* wt : ComponentRegistry<WorldText>::All()) {
        if (!wt->enabled() || wt->text.empty() || !Drawn(RenderPass::Effects, RenderProgram::Text))
            continue;
        const Font* font = Font::Get(wt->bold);
        if (!font) continue;
        TextLayoutOptions o;
        o.size = wt->height;
        o.alignment = TextAnchor::MiddleCenter;
        o.wrap = false;
        font->Layout(wt->text, glm::vec2(0.f), glm::vec2(0.f), o, f.glyphs);
        const glm::vec3 c = wt->transform()->position();
        for (const GlyphQuad& q : f.glyphs) {
            const glm::vec2 mid = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
            AddQuad(f.sprites, c + right * mid.x + up * mid.y, right * half.x, up * half.y, q.uvMin,
                    q.uvMax, wt->color, 0.f);
        }
    }
    f.textEnd = f.sprites.size();
    EmitEffects(f, true, false);
    f.firstPersonBlendedEnd = f.sprites.size();
    EmitEffects(f, true, true);
    if (!f.sprites.empty())
        GlState::Stream(g.spriteVbo, g.spriteCapacity, f.sprites.data(),
                        f.sprites.size() * sizeof(SpriteVertex));
    DrawSprites(f, 0, f.blendedEnd, false);
    DrawSprites(f, f.blendedEnd, f.additiveEnd, false, true);
    DrawSprites(f, f.additiveEnd, f.textEnd, true);
}

// The first-person layer's blended meshes and effects, over what is behind them.
void Renderer::FirstPersonPass(FrameContext& f) {
    GlState& g = *gl_;
    glDepthRangef(0.f, kFirstPersonDepth);
    glUseProgram(g.cur->id);
    GroupDraws(f.items, f.firstPersonOpaqueEnd, f.items.size(), false, f.groups);
    DrawGroups(f, f.groups, RenderPass::FirstPerson);
    DrawSprites(f, f.textEnd, f.firstPersonBlendedEnd, false);
    DrawSprites(f, f.firstPersonBlendedEnd, f.sprites.size(), false, true);
    glDepthRangef(0.f, 1.f);
}

// The world's off-screen target stretched over the window.
void Renderer::UpscalePass(FrameContext& f) {
    GlState& g = *gl_;
    const int w = f.width, h = f.height, ww = f.worldWidth, wh = f.worldHeight;
    // The target's depth is done with: a tiled GPU need not write it back. Every window pixel
    // is covered by the upscale, so nothing of the window needs loading either.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum window[] = {GL_COLOR, GL_DEPTH};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, window);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!ProgramOn(RenderProgram::Upscale)) return;
    glUseProgram(g.upscale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.targetColor);
    glUniform1i(g.upscaleWorld, 0);
    glUniform2f(g.upscaleTexelsPerPixel, float(ww) / float(w), float(wh) / float(h));
    glUniform2f(g.upscaleTexels, float(ww), float(wh));
    glUniform1f(g.upscaleSharpness, float(h) / float(wh));
    glBindVertexArray(g.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// The canvas in screen pixels, over everything, in its order.
void Renderer::CanvasPass(FrameContext& f) {
    GlState& g = *gl_;
    if (!f.canvas || f.overlayBatches.empty()) return;
    g.UploadAtlas();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.overlay);
    glUniformMatrix4fv(g.overlayMatrix, 1, GL_FALSE, glm::value_ptr(f.ortho));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glUniform1i(g.overlayTex, 0);
    glBindVertexArray(g.overlayVao);
    for (const OverlayBatch& b : f.overlayBatches) {
        const bool text = b.kind == OverlayKind::Text;
        if (!Drawn(RenderPass::Canvas, text ? RenderProgram::Text : RenderProgram::CanvasSolid))
            continue;
        if (b.kind == OverlayKind::Blended || text)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glUseProgram(text ? g.overlay : g.overlaySolid);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
}

// Each group as one draw with the lit program its material needs: instanced from the first
// item's buffers, or from the merged stream.
void Renderer::DrawGroups(FrameContext& f, const std::vector<DrawGroup>& groups, RenderPass pass) {
    GlState& g = *gl_;
    if (!Drawn(pass, RenderProgram::Lit)) return;
    for (const DrawGroup& group : groups) {
        const DrawItem& first = f.items[group.begin];
        const Material& mat = *first.material;
        const bool blend = mat.transparent;
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        g.UseLit(mat.surface != Surface::None);
        const GlState::LitProgram& lp = *g.cur;
        glUniform4fv(lp.Color, 1, glm::value_ptr(mat.color));
        glUniform1f(lp.VertexColors, mat.vertexColors ? 1.f : 0.f);
        glUniform3fv(lp.Emissive, 1, glm::value_ptr(mat.emissive));
        glUniform1f(lp.Unlit, mat.unlit ? 1.f : 0.f);
        if (mat.surface != Surface::None) {
            glUniform1f(lp.Tile, std::max(mat.tileMetres, 0.01f));
            glUniform1f(lp.Surface, float(mat.surface));
        }
        Mesh& mesh = *first.mesh;
        const bool merged = group.mergedCount > 0;
        if (merged) {
            glBindVertexArray(g.mergedVao);
        } else {
            g.Upload(mesh);
            glBindVertexArray(mesh.gpu.vao);
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        const size_t instance = merged ? f.identityInstance : group.begin;
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                (void*)(instance * sizeof(glm::mat4) + size_t(c) * sizeof(glm::vec4)));
        if (merged)
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(group.mergedCount), GL_UNSIGNED_INT,
                                    (void*)(size_t(group.mergedFirst) * sizeof(uint32_t)), 1);
        else
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT,
                                    nullptr, GLsizei(group.end - group.begin));
        ++stats_.drawCalls;
        stats_.objectsDrawn += int(group.end - group.begin);
        const int triangles = merged ? int(group.mergedCount / 3)
                                     : int(mesh.indices.size() / 3 * (group.end - group.begin));
        stats_.meshTriangles += triangles;
        if (blend) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        g.HandOver(triangles);
    }
}

// Particles, trails and billboards of one layer (the additive billboards alone, or the rest)
// into the frame's sprite stream.
void Renderer::EmitEffects(FrameContext& f, bool firstPerson, bool additive) {
    if (!Drawn(firstPerson ? RenderPass::FirstPerson : RenderPass::Effects, RenderProgram::Effects))
        return;
    Camera* cam = f.camera;
    const glm::vec3 right = cam->transform()->right(), up = cam->transform()->up();
    const glm::vec2 white = Font::WhiteUv();
    std::vector<SpriteVertex>& out = f.sprites;
    if (additive) {
        for (Billboard* bb : ComponentRegistry<Billboard>::All()) {
            if (!bb->enabled() || !bb->additive ||
                (bb->gameObject()->layer() == kFirstPersonLayer) != firstPerson)
                continue;
            AddQuad(out, bb->transform()->position(), right * (bb->size.x * 0.5f),
                    up * (bb->size.y * 0.5f), bb->round ? glm::vec2(0.f) : white,
                    bb->round ? glm::vec2(1.f) : white, bb->color, bb->round ? 1.f : 0.f);
        }
        return;
    }
    for (ParticleSystem* ps : ComponentRegistry<ParticleSystem>::All()) {
        if ((ps->gameObject()->layer() == kFirstPersonLayer) != firstPerson) continue;
        const glm::mat4 m = ps->worldSpace ? glm::mat4(1.f) : ps->transform()->localToWorldMatrix();
        const ParticleSystem::Particle* p = ps->particles();
        // Half a particle's side, in metres, at one metre from the eye.
        const float largest = ps->maxParticleSize * float(f.height) * 0.5f / f.pixelsAtUnit;
        for (int k = 0; k < ps->particleCount(); ++k) {
            const glm::vec4 colour = ps->ColorOf(p[k]);
            if (colour.w <= kInvisibleAlpha) continue;
            const glm::vec3 at(m * glm::vec4(p[k].position, 1.f));
            const float depth = glm::dot(at - f.camPos, f.camForward);
            if (depth <= cam->nearClipPlane) continue;
            const float s = std::min(ps->SizeOf(p[k]) * 0.5f, largest * depth);
            AddQuad(out, at, right * s, up * s, {0, 0}, {1, 1}, colour, 1.f);
        }
    }
    for (TrailRenderer* tr : ComponentRegistry<TrailRenderer>::All()) {
        if ((tr->gameObject()->layer() == kFirstPersonLayer) != firstPerson) continue;
        const int n = tr->positionCount();
        for (int k = 0; k + 1 < n; ++k) {
            const auto& p0 = tr->PointAt(k);
            const auto& p1 = tr->PointAt(k + 1);
            const glm::vec3 seg = p1.position - p0.position;
            glm::vec3 side = glm::cross(seg, f.camPos - p0.position);
            const float len = glm::length(side);
            if (len < 1e-6f) continue;
            side /= len;
            const float t0 = float(k) / float(n - 1), t1 = float(k + 1) / float(n - 1);
            const float w0 = glm::mix(tr->endWidth, tr->startWidth, t0) * 0.5f;
            const float w1 = glm::mix(tr->endWidth, tr->startWidth, t1) * 0.5f;
            const glm::vec4 c0 = glm::mix(tr->endColor, tr->startColor, t0);
            const glm::vec4 c1 = glm::mix(tr->endColor, tr->startColor, t1);
            const SpriteVertex a{p0.position - side * w0, white, c0, 0.f};
            const SpriteVertex b{p0.position + side * w0, white, c0, 0.f};
            const SpriteVertex c{p1.position + side * w1, white, c1, 0.f};
            const SpriteVertex d{p1.position - side * w1, white, c1, 0.f};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    for (Billboard* bb : ComponentRegistry<Billboard>::All()) {
        if (!bb->enabled() || bb->additive ||
            (bb->gameObject()->layer() == kFirstPersonLayer) != firstPerson)
            continue;
        const glm::vec3 bx = bb->flat ? glm::vec3(1, 0, 0) : right;
        const glm::vec3 by = bb->flat ? glm::vec3(0, 0, 1) : up;
        AddQuad(out, bb->transform()->position(), bx * (bb->size.x * 0.5f),
                by * (bb->size.y * 0.5f), bb->round ? glm::vec2(0.f) : white,
                bb->round ? glm::vec2(1.f) : white, bb->color, bb->round ? 1.f : 0.f);
    }
}

// Sprites [begin, end) of the stream: blended, unculled, no depth writes. Effects are
// depth-tested and read no texture; floating text draws over the whole world (at the
// first-person layer's depth, so the weapon still covers it) with its glyphs' coverage from the
// atlas. Additive sprites (flashes) add their light to what is behind them.
void Renderer::DrawSprites(FrameContext& f, size_t begin, size_t end, bool text, bool additive) {
    GlState& g = *gl_;
    if (end <= begin) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (text) {
        glDepthRangef(kFirstPersonDepth, kFirstPersonDepth);
        g.UploadAtlas();  // text laid out this frame may have loaded a face
        glUseProgram(g.overlay);
        glUniformMatrix4fv(g.overlayMatrix, 1, GL_FALSE, glm::value_ptr(f.viewProj));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glUniform1i(g.overlayTex, 0);
    } else {
        glUseProgram(g.sprite);
        glUniformMatrix4fv(g.spriteMatrix, 1, GL_FALSE, glm::value_ptr(f.viewProj));
    }
    glBindVertexArray(g.spriteVao);
    glDrawArrays(GL_TRIANGLES, GLint(begin), GLsizei(end - begin));
    ++stats_.drawCalls;
    if (text) glDepthRangef(kFirstPersonDepth, 1.f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void Renderer::Finish() const {
    if (gl_) glFinish();
}

void Renderer::SetMergeBatches(bool on) {
    if (gl_) gl_->mergeBatches = on;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!gl_) return false;
    width = window_->width();
    height = window_->height();
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!gl_) {
        Log::Error("Renderer: no screenshot without an off-screen surface (" + path + ")");
        return false;
    }
    DrawFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    if (!WritePng(path, w, h, rgba)) {
        Log::Error("Renderer: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace platform
