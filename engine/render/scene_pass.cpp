/*
 * Draws a world through its main camera with OpenGL: meshes, sprites, text, blob shadows,
 * particles and a sky. Draw runs the frame: Collect and Add turn components into commands in an
 * opaque or a transparent list, with particles and shadows kept in side lists, and these become
 * one vertex buffer before drawing starts. Opaque commands go first, then the sky, the shadows and
 * the transparent commands from far to near. Commands borrow component pointers, so they are good
 * for one frame only. The bound program and the culling switch are mirrored in members, which must
 * stay in step with the GL state.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_shaders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {
namespace {

constexpr int kParticleTextureSize = 32;  // each of the two shapes, side by side
// Counted in vertices, not particles: at six vertices a quad it holds 170 quads before
// UploadParticles has to grow the buffer.
constexpr std::size_t kInitialParticleVertices = 1024;
constexpr int kShadowTextureSize = 32;
// Above the ground it lies on, so that the road under it does not show through.
constexpr float kShadowLift = 0.02f;

// Left half: a soft round glow; right half: a coin with a darker rim. Straight alpha.
std::vector<std::uint8_t> ParticlePixels() {
    const int w = kParticleTextureSize * 2;
    const int h = kParticleTextureSize;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool coin = x >= kParticleTextureSize;
            // The modulo restarts x in the right half, so both shapes share one formula. Dividing
            // by h works for x too, because one shape is as wide as the texture is high. The half
            // texel samples centres: x = 0 gives -0.96875, not -1.
            const float cx = (static_cast<float>(x % kParticleTextureSize) + 0.5f) / h * 2 - 1;
            const float cy = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
            const float r = std::sqrt(cx * cx + cy * cy);
            float alpha;
            float shade = 1.0f;
            if (coin) {
                // One texel is 2 / 32 = 1 / 16 of this range, and h * 0.5 is 16, so alpha falls
                // from 1 to 0 over a single texel and the coin gets a smooth edge. The clamp is
                // needed for the corners, where r goes above 1 and the product turns negative.
                alpha = std::clamp((1.0f - r) * h * 0.5f, 0.0f, 1.0f);
                shade = r > 0.7f ? 0.7f : (r < 0.35f ? 1.0f : 0.9f);
            } else {
                const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
                // Squaring makes the glow fall off quickly: halfway out, at r = 0.5, alpha is
                // 0.25.
                alpha = t * t;
            }
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(shade * 255.0f);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return pixels;
}

// A disc, darkest in its middle half and fading smoothly to nothing at its rim. White with
// straight alpha: the particle program tints it black.
std::vector<std::uint8_t> ShadowPixels() {
    const int n = kShadowTextureSize;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float cx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
            const float cy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(cx * cx + cy * cy);
            // Alpha is full up to r = 0.4 and zero from r = 1. At r = 0.7, t is 0.5 and the smooth
            // curve below gives 0.5, stored as about 128.
            const float t = std::clamp((1.0f - r) / 0.6f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(t * t * (3.0f - 2.0f * t) * 255.0f + 0.5f);
        }
    }
    return pixels;
}

// Straight colour to what the unlit program writes: premultiplied.
glm::vec4 Premultiplied(glm::vec4 c) {
    // The blend function used for transparent draws multiplies the source by one, so alpha has to
    // be in the colour already: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
    return {glm::vec3(c) * c.a, c.a};
}

// A plane has no height and a quad no depth, so a zero size along that axis is normal; scaling
// by it would make the transform singular and the mesh would be skipped unseen.
glm::vec3 FlatSafeScale(MeshKind kind, glm::vec3 scale) {
    if (kind == MeshKind::Plane && scale.y == 0.0f) scale.y = 1.0f;
    if (kind == MeshKind::Quad && scale.z == 0.0f) scale.z = 1.0f;
    return scale;
}

// Looks at the component's own state only. Callers check first that its object is alive and active
// in the hierarchy.
bool IsDrawable(const Component& c) {
    return c.Enabled() && !c.IsDestroyed();
}

// Effects placed in a UI canvas sit in canvas units, not in the world. Matched by type name so
// the 3D pass does not depend on the UI toolkit.
bool IsUnderCanvas(const Transform& transform) {
    // Starts at the object itself, so a Canvas on the same object counts as well as one on an
    // ancestor.
    for (const Transform* t = &transform; t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            if (c->TypeName() == "Canvas") return true;
        }
    }
    return false;
}

}  // namespace

ScenePass::ScenePass(TextTextureCache& texts) : m_texts(texts) {
    // The same list of names is looked up for each program, whichever of them its shaders use, so
    // that one Program struct serves the sky and the materials alike.
    const auto make = [](const char* name, const char* vertex, const char* fragment) {
        Program p;
        p.program = GlProgram(name, vertex, fragment);
        const GlProgram& g = p.program;
        p.mvp = g.Uniform("uMvp");
        p.normalMatrix = g.Uniform("uNormalMatrix");
        p.color = g.Uniform("uColor");
        p.premultipliedColor = g.Uniform("uPremultipliedColor");
        p.light = g.Uniform("uLightDirection");
        p.ambient = g.Uniform("uAmbient");
        // Texture unit 0 is the one Draw makes active before it binds textures.
        p.texture = g.Sampler("uTexture", 0);
        p.model = g.Uniform("uModel");
        p.eye = g.Uniform("uEye");
        p.rim = g.Uniform("uRim");
        p.fogColor = g.Uniform("uFogColor");
        p.fog = g.Uniform("uFog");
        p.skyRays = g.Uniform("uSkyRays");
        p.skyHorizon = g.Uniform("uSkyHorizon");
        p.skyTop = g.Uniform("uSkyTop");
        p.skySpan = g.Uniform("uSkySpan");
        return p;
    };
    // The array is indexed by the Material value, and Use, WarmUp and Draw rely on that. A new
    // material needs its entry here, because Draw refuses to run while a program in the array is
    // invalid.
    m_programs[static_cast<std::size_t>(Material::LitMesh)] =
        make("lit mesh", shaders::kLitMeshVertex, shaders::kLitMeshFragment);
    m_programs[static_cast<std::size_t>(Material::Unlit)] =
        make("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment);
    m_programs[static_cast<std::size_t>(Material::Text)] =
        make("world text", shaders::kWorldTextVertex, shaders::kWorldTextFragment);
    m_programs[static_cast<std::size_t>(Material::Particles)] =
        make("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    m_sky = make("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glUseProgram(0);

    m_particleTexture = GlName(GlName::Kind::Texture);
    const std::vector<std::uint8_t> dots = ParticlePixels();
    SetRgbaTexture(m_particleTexture.Id(), kParticleTextureSize * 2, kParticleTextureSize,
                   dots.data());
    m_shadowTexture = GlName(GlName::Kind::Texture);
    const std::vector<std::uint8_t> disc = ShadowPixels();
    SetRgbaTexture(m_shadowTexture.Id(), kShadowTextureSize, kShadowTextureSize, disc.data());

    // The sprite and text quad: XY plane, facing -z; v runs down so text rows land upright.
    const MeshData quad = MeshFactory::Build(MeshKind::Quad, glm::vec3(1.0f));
    MeshData flipped = quad;
    for (MeshVertex& v : flipped.vertices) v.uv.y = 1.0f - v.uv.y;
    m_quad = UploadMesh(flipped, glm::vec3(1.0f));

    m_particleArray = GlName(GlName::Kind::VertexArray);
    m_particleBuffer = GlName(GlName::Kind::Buffer);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer
    // must be bound first. It records the buffer's name, not its storage, so UploadParticles can
    // reallocate the storage without setting this up again.
    glBindVertexArray(m_particleArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer.Id());
    const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    // ParticleVertex has nothing for location 1, so that attribute stays off.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    // Has to come last, since it draws with the programs, the quad and the particle array made
    // above.
    WarmUp();
}

// Draws once with each program in the blend and depth states that Draw will use, so that work a
// driver puts off until a first draw happens here and not in the middle of play. It gives up if a
// program is invalid, a case in which Draw does nothing either.
void ScenePass::WarmUp() {
    for (const Program& p : m_programs) {
        if (!p.program.Valid()) return;
    }
    if (!m_sky.program.Valid()) return;
    // Room for the particles of a busy moment, and something for the warm-up to read.
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer.Id());
    m_particleCapacity = kInitialParticleVertices;
    // A null pointer reserves storage without filling it. The contents are undefined until
    // UploadParticles writes them.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_particleCapacity * sizeof(ParticleVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Text textures are seldom a power of two wide, which the rasteriser's code depends on.
    GlName text(GlName::Kind::Texture);
    const std::array<std::uint8_t, 3 * 3 * 4> blank{};
    SetRgbaTexture(text.Id(), 3, 3, blank.data());
    // A zero matrix puts every vertex at w = 0: the triangles are clipped away unseen.
    const glm::mat4 nothing(0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The first round uses the opaque state, the second the transparent one. Depth writes are on
    // exactly when blending is off, as in Draw.
    for (const bool transparent : {false, true}) {
        if (transparent) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        for (std::size_t i = 0; i < kMaterials; ++i) {
            const auto material = static_cast<Material>(i);
            const bool alwaysTransparent =
                material == Material::Text || material == Material::Particles;
            // Add puts text and particles in the transparent list only, so their opaque state does
            // not occur.
            if (alwaysTransparent && !transparent) continue;
            const Program& p = m_programs[i];
            glUseProgram(p.program.Id());
            glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(nothing));
            if (material == Material::Particles) {
                glBindTexture(GL_TEXTURE_2D, m_particleTexture.Id());
                glBindVertexArray(m_particleArray.Id());
                // Particle quads are stored as six plain vertices with no index buffer, unlike the
                // shared quad below.
                glDrawArrays(GL_TRIANGLES, 0, 6);
                continue;
            }
            glBindTexture(GL_TEXTURE_2D, text.Id());
            glBindVertexArray(m_quad.vertexArray.Id());
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
    }
    // The sky's own state: tested against the opaque draws' depth, writing none, not blended.
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(m_sky.program.Id());
    glUniform2f(m_sky.skySpan, 0.0f, -1.0f);
    glBindVertexArray(m_quad.vertexArray.Id());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    // Depth writes go back on because glClear obeys the depth mask: left off, a later depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Share of fog at a distance along the view direction, from 0 for none to 1 for full. With
// fogStart 20 and fogEnd 60, depth 30 gives 10 / 40 = 0.25. An end at or before the start means no
// fog, which also avoids a division by zero. Shadows need it on the CPU, because Draw sends fog
// values to the lit and unlit programs but not to the particle program that draws them.
float ScenePass::FogAt(float depth) const {
    if (air.fogEnd <= air.fogStart) return 0.0f;
    return std::clamp((depth - air.fogStart) / (air.fogEnd - air.fogStart), 0.0f, 1.0f);
}

ScenePass::~ScenePass() = default;

// Returns the camera found last time while it is still active and tagged, which saves a walk over
// the world every frame. Otherwise the first match in world order is taken and kept. A second
// tagged camera therefore does not take over until the current one stops qualifying.
const Camera* ScenePass::FindCamera(const World& world) {
    if (const Camera* cached = m_camera.Get();
        cached && cached->IsActiveAndEnabled() && cached->gameObject().CompareTag("MainCamera")) {
        return cached;
    }
    // Dropped before the search, so that a search without a result leaves no stale camera behind.
    m_camera.Reset();
    for (const auto& object : world.Objects()) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (!object->CompareTag("MainCamera")) continue;
        for (const auto& c : object->Components()) {
            if (auto* camera = dynamic_cast<const Camera*>(c.get());
                camera && IsDrawable(*camera)) {
                m_camera = const_cast<Camera*>(camera);
                return camera;
            }
        }
    }
    return nullptr;
}

// Expects the frame's lists to be empty, as Draw leaves them. Nothing is tested against the view
// here, so objects behind the camera are collected too, with a negative depth.
void ScenePass::Collect(const World& world, glm::vec3 eye, glm::vec3 forward) {
    for (const auto& object : world.Objects()) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components()) {
            if (IsDrawable(*c)) Add(*c, eye, forward);
        }
    }
}

// Picks the first matching type and ignores other components. Depth is measured from the object's
// origin along the view direction, not as a straight distance, so a large object is sorted by that
// one point.
void ScenePass::Add(const Component& c, glm::vec3 eye, glm::vec3 forward) {
    const Transform& t = c.transform();
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&c)) {
        if (mesh->shadowCastingMode == ShadowCastingMode::ShadowsOnly) return;
        if (mesh->color.a <= 0.0f) return;
        const float depth = glm::dot(t.Position() - eye, forward);
        const Material material = mesh->lit ? Material::LitMesh : Material::Unlit;
        // The mesh's size is not in this matrix. DrawCommand applies it later, because it depends
        // on the size the GPU mesh was built with.
        Command command{Kind::Mesh, material, mesh, t.LocalToWorldMatrix(), depth};
        (mesh->color.a < 1.0f ? m_transparent : m_opaque).push_back(command);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&c)) {
        // A zero size would flatten the quad to nothing. A negative one passes and mirrors the
        // sprite, which still shows because sprites are drawn without culling.
        if (sprite->color.a <= 0.0f || sprite->size.x == 0.0f || sprite->size.y == 0.0f) return;
        const glm::mat4 model = glm::scale(t.LocalToWorldMatrix(), glm::vec3(sprite->size, 1.0f));
        const float depth = glm::dot(t.Position() - eye, forward);
        Command command{Kind::Sprite, Material::Unlit, sprite, model, depth};
        (sprite->color.a < 1.0f ? m_transparent : m_opaque).push_back(command);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(&c)) {
        if (text->text.empty() || text->color.a <= 0.0f || text->size <= 0.0f) return;
        // Text is blended even at full colour alpha, so it goes in the transparent list whatever
        // its colour.
        m_transparent.push_back({Kind::Text, Material::Text, text, t.LocalToWorldMatrix(),
                                 glm::dot(t.Position() - eye, forward)});
    } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(&c)) {
        const glm::vec3 at = t.Position();
        // Height above the resting position. With groundY 0, restHeight 0.5 and fadeHeight 2, an
        // object at y = 1.5 has a rise of 1 and a fade of 0.5: half the opacity, and a radius 1.15
        // times as large. Below the resting height the clamp keeps the fade at 1, and a fadeHeight
        // of zero or less turns fading off.
        const float rise = at.y - shadow->groundY - shadow->restHeight;
        const float fade = shadow->fadeHeight > 0.0f
                               ? std::clamp(1.0f - rise / shadow->fadeHeight, 0.0f, 1.0f)
                               : 1.0f;
        const glm::vec3 centre(at.x, shadow->groundY + kShadowLift, at.z);
        // Fog thins the shadow itself, so a shadow on fully fogged ground does not stand out as a
        // dark spot.
        const float alpha =
            shadow->opacity * fade * (1.0f - FogAt(glm::dot(centre - eye, forward)));
        if (alpha <= 0.0f || shadow->radius <= 0.0f) return;
        // A higher object's shadow spreads a little as it fades.
        m_shadows.push_back({centre, shadow->radius * (1.0f + 0.3f * (1.0f - fade)), alpha});
    } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(&c)) {
        // The cheap test comes first, so the walk up the parents is made for playing effects only.
        if (!effect->IsPlaying() || IsUnderCanvas(t)) return;
        // The command keeps a range of m_particles, not pointers, because the vector may move its
        // storage as later effects add to it. The range also stays right when the commands are
        // sorted.
        const auto first = static_cast<std::uint32_t>(m_particles.size());
        // Built from the component's id alone, so an effect gets the same seed every frame while
        // effects with different ids are told apart.
        const std::uint32_t seed = effect->Id().index * 2654435761u ^ effect->Id().generation;
        ParticlePresets::Emit(*effect, t.Position(), seed, m_particles);
        const auto count = static_cast<std::uint32_t>(m_particles.size()) - first;
        if (count == 0) return;
        // The matrix is the identity because BuildParticleVertices writes positions in world
        // space.
        m_transparent.push_back({Kind::Particles, Material::Particles, effect, glm::mat4(1.0f),
                                 glm::dot(t.Position() - eye, forward), first, count});
    }
}

// Turns particles, then shadows, into six vertices each, in list order. That order is what lets a
// particle index be multiplied by six to find its first vertex. Must run after Collect and before
// UploadParticles.
void ScenePass::BuildParticleVertices(const Camera& camera) {
    m_particleVertices.clear();
    const glm::vec3 right = camera.transform().Right();
    const glm::vec3 up = camera.transform().Up();
    // Corner order matches two triangles that face the camera; culling is off for them anyway.
    static constexpr std::array<glm::vec2, 6> kCorners = {glm::vec2{-1, -1}, {1, -1}, {1, 1},
                                                          {-1, -1},          {1, 1},  {-1, 1}};
    for (const Particle& p : m_particles) {
        const float u0 = p.shape == ParticleShape::Coin ? 0.5f : 0.0f;
        // Colour is premultiplied. An additive particle gets alpha 0, so the blend keeps the
        // background at full weight and adds the colour to it instead of covering it.
        glm::vec4 color(glm::vec3(p.color) * p.color.a, p.additive ? 0.0f : p.color.a);
        for (const glm::vec2& corner : kCorners) {
            // Corners run from -1 to 1, so the half makes p.size the full side of the quad.
            const glm::vec3 position =
                p.position + (right * corner.x + up * corner.y) * (p.size * 0.5f);
            // Each shape fills half the texture's width: u runs from 0 to 0.5 for the glow and
            // from 0.5 to 1 for the coin, while v covers the full height.
            const glm::vec2 uv(u0 + (corner.x * 0.5f + 0.5f) * 0.5f, corner.y * 0.5f + 0.5f);
            m_particleVertices.push_back({position, uv, color});
        }
    }
    // The shadows: flat on the ground, black with their own alpha.
    m_shadowFirst = static_cast<std::uint32_t>(m_particleVertices.size() / 6);
    static constexpr std::array<glm::vec2, 6> kShadowCorners = {
        glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Shadow& s : m_shadows) {
        const glm::vec4 color(0.0f, 0.0f, 0.0f, s.alpha);
        for (const glm::vec2& corner : kShadowCorners) {
            // Here the corner is scaled by the radius without halving, so the quad is two radii
            // wide and the disc in the texture reaches its edge at the radius.
            const glm::vec3 position = s.centre + glm::vec3(corner.x, 0.0f, corner.y) * s.radius;
            m_particleVertices.push_back({position, corner * 0.5f + 0.5f, color});
        }
    }
}

// Must run before the frame's first particle or shadow draw. With nothing to upload the old
// contents stay, and no command refers to them.
void ScenePass::UploadParticles() {
    if (m_particleVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer.Id());
    const std::size_t needed = m_particleVertices.size();
    // Both numbers count vertices. If 1500 are needed and 1024 fit, the new storage has room for
    // 3000. Reallocating drops the old contents, which is harmless as the whole list is written
    // just below.
    if (needed > m_particleCapacity) {
        // Grow with room, so that a busy moment does not resize every frame.
        m_particleCapacity = std::max(needed * 2, kInitialParticleVertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_particleCapacity * sizeof(ParticleVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(needed * sizeof(ParticleVertex)),
                    m_particleVertices.data());
}

// Skips the GL call when the program is already bound. Code that calls glUseProgram directly must
// leave m_current null, or a later Use may skip a bind that is needed and uniforms would go to the
// wrong program.
void ScenePass::Use(Material material) {
    const Program& p = m_programs[static_cast<std::size_t>(material)];
    if (m_current == &p) return;
    m_current = &p;
    ++m_switches;
    glUseProgram(p.program.Id());
}

void ScenePass::SetCulling(bool on) {
    // Trusts m_culling to match the GL state, which is why Draw sets both at the start of its
    // drawing.
    if (on == m_culling) return;
    m_culling = on;
    if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Expects the blend and depth state to be set by the caller, and sets the program, its uniforms,
// culling and the vertex array itself. The component is cast by the command's kind without a
// check, so Add must pair the two correctly.
void ScenePass::DrawCommand(const Command& command, const glm::mat4& viewProjection) {
    switch (command.kind) {
        case Kind::Mesh: {
            const auto& mesh = static_cast<const MeshRenderer&>(*command.component);
            const GpuMesh& gpu = m_meshes.Get(mesh.mesh, mesh.size);
            // The mesh is stretched from the size it was built with to the size wanted: built at 1
            // and wanted at 2, it is scaled by 2.
            const glm::mat4 model =
                glm::scale(command.model, FlatSafeScale(mesh.mesh, mesh.size / gpu.builtSize));
            const glm::mat3 linear(model);
            // A flattened matrix has no inverse, which the normal matrix needs. The absolute value
            // lets mirrored models through, as their determinant is negative.
            if (std::fabs(glm::determinant(linear)) < 1e-12f) return;
            const glm::mat4 mvp = viewProjection * model;
            Use(command.material);
            const Program& p = *m_current;
            glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            if (command.material == Material::LitMesh) {
                glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
                // The inverse transpose keeps normals at right angles to the surface when the
                // scale differs between axes; the model matrix itself would tilt them.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
                glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                // The lit program takes the straight colour, the unlit one a premultiplied colour,
                // through a different uniform.
                glUniform4fv(p.color, 1, glm::value_ptr(mesh.color));
            } else {
                glUniform4fv(p.premultipliedColor, 1, glm::value_ptr(Premultiplied(mesh.color)));
            }
            // Planes and quads are seen from both sides.
            SetCulling(mesh.mesh != MeshKind::Plane && mesh.mesh != MeshKind::Quad);
            glBindVertexArray(gpu.vertexArray.Id());
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
            return;
        }
        case Kind::Sprite:
        case Kind::Text: {
            glm::mat4 model = command.model;
            Use(command.material);
            const Program& p = *m_current;
            if (command.kind == Kind::Sprite) {
                const auto& sprite = static_cast<const SpriteRenderer&>(*command.component);
                glUniform4fv(p.premultipliedColor, 1, glm::value_ptr(Premultiplied(sprite.color)));
            } else {
                const auto& text = static_cast<const TextMesh&>(*command.component);
                const TextTexture texture = m_texts.Get(text.text, kWorldTextPixels, 0);
                // A zero name is no texture, so there is nothing to draw.
                if (texture.texture == 0) return;
                // The text's size is the world height of kWorldTextPixels rows of pixels. With
                // size 0.5, a texture twice that many rows high comes out 1 unit high, and if it
                // is four times as wide as high, 4 units wide.
                const float height = text.size * static_cast<float>(texture.size.y) /
                                     static_cast<float>(kWorldTextPixels);
                const float width = height * static_cast<float>(texture.size.x) /
                                    static_cast<float>(texture.size.y);
                model = glm::scale(model, glm::vec3(width, height, 1.0f));
                glUniform4fv(p.color, 1, glm::value_ptr(text.color));
                glBindTexture(GL_TEXTURE_2D, texture.texture);
            }
            const glm::mat4 mvp = viewProjection * model;
            glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            SetCulling(false);
            glBindVertexArray(m_quad.vertexArray.Id());
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            return;
        }
        case Kind::Particles: {
            Use(Material::Particles);
            // The vertices are in world space already, so no model matrix is involved.
            glUniformMatrix4fv(m_current->mvp, 1, GL_FALSE, glm::value_ptr(viewProjection));
            // Bound for each command, because shadows and text use other textures on the same
            // unit.
            glBindTexture(GL_TEXTURE_2D, m_particleTexture.Id());
            SetCulling(false);
            glBindVertexArray(m_particleArray.Id());
            // The range counts particles, at six vertices each: first 10 and count 4 draw vertices
            // 60 to 83.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first * 6),
                         static_cast<GLsizei>(command.count * 6));
            return;
        }
    }
}

// Draws after the opaque commands and relies on the depth test Draw has enabled. It leaves depth
// writes off when it draws, which suits the transparent draws that follow.
void ScenePass::DrawSky(const Camera& camera, glm::ivec2 drawableSize) {
    if (!air.sky) return;
    // The view turned but not moved: a corner's ray is then the point it sees on the far plane.
    const glm::mat4 turn(glm::mat3(camera.ViewMatrix()));
    // Scaled to about a unit long: a phone's mediump floats overflow past 65504, so a squared
    // far-plane distance would wash the whole sky out to its horizon.
    const glm::mat4 rays =
        glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / std::max(camera.farClipPlane, 1e-3f))) *
        glm::inverse(camera.ProjectionMatrix(glm::vec2(drawableSize)) * turn);
    // Only the screen above the horizon needs the sky's gradient (a software rasteriser pays for
    // every pixel a quad covers, hidden or not): the lowest point of the horizon across the
    // screen, with room for a tilt of the camera.
    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(glm::vec2(drawableSize)) * camera.ViewMatrix();
    const glm::vec3 forward = camera.transform().Forward();
    const glm::vec3 level(forward.x, 0.0f, forward.z);
    float bottom = -1.0f;
    // Looking almost straight up or down, the flattened direction is too short to normalise or the
    // horizon is of no use as a bound, so bottom stays at -1 and the whole screen is covered.
    if (glm::dot(level, level) > 1e-6f && forward.y > -0.99f) {
        const glm::vec3 ahead = glm::normalize(level);
        const glm::vec3 side(ahead.z, 0.0f, -ahead.x);
        const glm::vec3 eye = camera.transform().Position();
        bottom = 1.0f;
        // The three points lie at eye height, where a perspective view shows the horizon: one
        // straight ahead and one about 56 degrees to each side. They differ in screen height only
        // when the camera is rolled, and the lowest counts. A point not in front of the camera has
        // no usable projection, so it sets the bound to the bottom of the screen, and later points
        // cannot raise it again.
        for (const float across : {-1.5f, 0.0f, 1.5f}) {
            const glm::vec4 clip = viewProjection * glm::vec4(eye + ahead + side * across, 1.0f);
            bottom = clip.w > 1e-6f ? std::min(bottom, clip.y / clip.w) : -1.0f;
        }
        // Clip coordinates run from -1 at the bottom to 1 at the top. A level camera has its
        // horizon at 0, so the sky starts at -0.05, just below the middle.
        bottom = std::clamp(bottom - 0.05f, -1.0f, 1.0f);
    }
    if (bottom >= 1.0f) return;  // looking down: no sky in view
    glUseProgram(m_sky.program.Id());
    // The sky program was bound without Use, so forgetting the current one makes the next Use bind
    // its program again.
    m_current = nullptr;
    ++m_switches;
    glUniformMatrix4fv(m_sky.skyRays, 1, GL_FALSE, glm::value_ptr(rays));
    glUniform3fv(m_sky.skyHorizon, 1, glm::value_ptr(air.skyHorizon));
    // The fourth component carries the elevation, kept at 0.01 or more so that it cannot reach
    // zero.
    const glm::vec4 top(air.skyTop, std::max(air.skyTopElevation, 0.01f));
    glUniform4fv(m_sky.skyTop, 1, glm::value_ptr(top));
    glUniform2f(m_sky.skySpan, 1.0f, bottom);
    SetCulling(false);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_quad.vertexArray.Id());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

// One call draws all shadows, from the quads placed behind the particles in the shared buffer.
// Needs UploadParticles to have run, and blending to be on.
void ScenePass::DrawShadows(const glm::mat4& viewProjection) {
    if (m_shadows.empty()) return;
    Use(Material::Particles);
    glUniformMatrix4fv(m_current->mvp, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture.Id());
    SetCulling(false);
    glBindVertexArray(m_particleArray.Id());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(m_shadowFirst * 6),
                 static_cast<GLsizei>(m_shadows.size() * 6));
}

// Returns false without drawing when a program is invalid or no camera is found, and true once the
// frame is drawn, even if the world held nothing to draw.
bool ScenePass::Draw(const World& world, glm::ivec2 drawableSize) {
    // Clearing a vector keeps its memory, so a steady scene soon stops allocating here.
    m_opaque.clear();
    m_transparent.clear();
    m_particles.clear();
    m_shadows.clear();
    m_switches = 0;
    m_current = nullptr;
    for (const Program& p : m_programs) {
        if (!p.program.Valid()) return false;
    }
    if (!m_sky.program.Valid()) return false;
    const Camera* camera = FindCamera(world);
    if (!camera) {
        // The flag limits the warning to once for each stretch without a camera, not once a frame.
        // Finding a camera sets it back.
        if (!m_warnedNoCamera) Log::Warning("render: no active camera tagged MainCamera");
        m_warnedNoCamera = true;
        return false;
    }
    m_warnedNoCamera = false;

    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 forward = camera->transform().Forward();
    Collect(world, eye, forward);
    // Opaque draws hide each other through the depth buffer whatever their order, so they go
    // by program first and front to back within one.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Command& a, const Command& b) {
        // Within a program the nearest go first, so that the depth test can reject hidden pixels
        // behind them before they are shaded.
        return a.material != b.material ? a.material < b.material : a.depth < b.depth;
    });
    // Blending depends on order and these draws write no depth, so the farthest must come first.
    // Programs are not grouped here, and the order of equal depths is not defined.
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const Command& a, const Command& b) { return a.depth > b.depth; });
    BuildParticleVertices(*camera);
    UploadParticles();

    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(glm::vec2(drawableSize)) * camera->ViewMatrix();
    // The light is the frame's, the same for every lit mesh.
    const Program& lit = m_programs[static_cast<std::size_t>(Material::LitMesh)];
    // glUniform calls act on the bound program, so it is bound directly. m_current is still null
    // at this point, so Use is not misled. The values stay in the program, and DrawCommand need
    // not send them again.
    glUseProgram(lit.program.Id());
    // lightDirection may have any length but zero, which has no direction to normalise.
    const glm::vec3 light = glm::normalize(lightDirection);
    glUniform3fv(lit.light, 1, glm::value_ptr(light));
    glUniform1f(lit.ambient, ambient);
    glUniform3fv(lit.eye, 1, glm::value_ptr(eye));
    const glm::vec4 rim(air.rimColor, air.rim);
    glUniform4fv(lit.rim, 1, glm::value_ptr(rim));
    // The fog is the frame's too, in both world programs.
    const glm::vec2 fog(air.fogStart,
                        air.fogEnd > air.fogStart ? 1.0f / (air.fogEnd - air.fogStart) : 0.0f);
    // The pair holds the fog's start and one over its length, or 0 where FogAt also reports no
    // fog. A range of 20 to 60 gives 20 and 0.025, so depth 30 comes to 10 * 0.025 = 0.25, as in
    // FogAt.
    for (const Material m : {Material::LitMesh, Material::Unlit}) {
        const Program& p = m_programs[static_cast<std::size_t>(m)];
        glUseProgram(p.program.Id());
        glUniform3fv(p.fogColor, 1, glm::value_ptr(air.fogColor));
        glUniform2fv(p.fog, 1, glm::value_ptr(fog));
    }
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Set together with the direct glEnable above, since SetCulling would do nothing if the flag
    // already said on.
    m_culling = true;
    glCullFace(GL_BACK);
    // Meshes wind outward-facing triangles counter-clockwise in a right-handed sense, which the
    // camera's left-handed view shows clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Command& command : m_opaque) DrawCommand(command, viewProjection);
    // The sky fills what the opaque draws left, so it costs no more than the clear did there.
    DrawSky(*camera, drawableSize);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones in front, but must not hide each other,
    // so they test depth without writing it. Set here as well because DrawSky returns early when
    // the sky is off.
    glDepthMask(GL_FALSE);
    // Shadows lie on the ground, under everything transparent.
    DrawShadows(viewProjection);
    for (const Command& command : m_transparent) DrawCommand(command, viewProjection);

    // Needed for the next depth clear, which the mask would otherwise block. Blending stays on,
    // and the last program and texture stay bound, for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine
