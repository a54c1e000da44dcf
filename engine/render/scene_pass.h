#pragma once
// The 3D pass: every active MeshRenderer, SpriteRenderer, TextMesh and playing ParticleEffect
// seen through the main camera. Opaque things are drawn front to back with depth writes, then
// transparent ones (alpha below 1, texts, particles) back to front over them.
//
// Sprites and world texts are quads in their object's local XY plane, centred on it and facing
// -z (a camera looking along +z sees them the right way round); rotate the object to lay one
// down. Particles are billboards facing the camera; effects under a UI canvas are not drawn.
// Cast shadows are not drawn (ShadowsOnly meshes are skipped); BlobShadows are soft discs on the
// ground, all in one draw after the opaque ones. Requires a current GLES 3 context for its whole
// life.
//
// The air (all off unless set): a sky gradient drawn where no opaque draw is, distance fog that
// draws lit and unlit meshes toward the horizon colour, and a rim of light on lit meshes where
// they turn away from the eye.
//
// Each draw uses the program of its material: lit meshes light per vertex, unlit meshes and
// sprites are one flat colour, and only texts and particles sample a texture. Opaque draws are
// grouped by material (front to back within each), so a frame changes program a few times.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/particle_presets.h"
#include "engine/render/text_texture_cache.h"

namespace engine {

class Camera;
class Component;
class World;

class ScenePass {
  public:
    // Line height in pixels at which world texts are rasterised.
    static constexpr int kWorldTextPixels = 96;

    explicit ScenePass(TextTextureCache& texts);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws into the bound frame buffer, whose colour and depth the caller has cleared. False
    // when there is no main camera (nothing drawn).
    bool Draw(const World& world, glm::ivec2 drawableSize);

    glm::vec3 lightDirection{0.35f, 0.85f, -0.4f};  // towards the light
    float ambient = 0.5f;

    struct Air {
        bool sky = false;
        glm::vec3 skyTop{0.30f, 0.55f, 0.92f};
        glm::vec3 skyHorizon{0.80f, 0.90f, 0.98f};
        float skyTopElevation = 0.6f;  // the sine of the elevation where skyTop is reached
        glm::vec3 fogColor{0.80f, 0.90f, 0.98f};
        float fogStart = 0.0f;  // view depth where the fog begins
        float fogEnd = 0.0f;    // where it is whole; not past fogStart: no fog
        glm::vec3 rimColor{1.0f};
        float rim = 0.0f;  // the rim's strength at a silhouette edge
    };
    Air air;

    // How much of the fog colour a point at this view depth takes (0 without fog).
    float FogAt(float depth) const;

    std::size_t OpaqueCount() const { return m_opaque.size(); }
    std::size_t TransparentCount() const { return m_transparent.size(); }
    std::size_t ParticleCount() const { return m_particles.size(); }
    std::size_t ShadowCount() const { return m_shadows.size(); }
    // Program changes in the last Draw (the first use counts).
    int ProgramSwitches() const { return m_switches; }

    enum class Material : std::uint8_t { LitMesh, Unlit, Text, Particles };
    static constexpr std::size_t kMaterials = 4;

  private:
    enum class Kind : std::uint8_t { Mesh, Sprite, Text, Particles };
    struct Command {
        Kind kind;
        Material material;
        const Component* component;
        glm::mat4 model;
        float depth;
        std::uint32_t first = 0;  // particles: range in the particle buffer
        std::uint32_t count = 0;
    };
    struct Shadow {
        glm::vec3 centre;  // on the ground
        float radius;
        float alpha;
    };
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;  // premultiplied
    };

    const Camera* FindCamera(const World& world);
    void Collect(const World& world, glm::vec3 eye, glm::vec3 forward);
    void Add(const Component& component, glm::vec3 eye, glm::vec3 forward);
    void BuildParticleVertices(const Camera& camera);
    void DrawCommand(const Command& command, const glm::mat4& viewProjection);
    void UploadParticles();
    void DrawSky(const Camera& camera, glm::ivec2 drawableSize);
    void DrawShadows(const glm::mat4& viewProjection);
    // Software GL (and some phone drivers) builds a program's machine code for the blend and
    // depth state of its first draw, a hitch of a frame or two; one draw of nothing in each
    // state the pass uses does that at start-up instead.
    void WarmUp();
    void Use(Material material);
    void SetCulling(bool on);

    TextTextureCache& m_texts;
    struct Program {
        GlProgram program;
        GLint mvp = -1, normalMatrix = -1, color = -1, premultipliedColor = -1, light = -1,
              ambient = -1, texture = -1, model = -1, eye = -1, rim = -1, fogColor = -1, fog = -1,
              skyRays = -1, skyHorizon = -1, skyTop = -1, skySpan = -1;
    };
    std::array<Program, kMaterials> m_programs;
    Program m_sky;
    const Program* m_current = nullptr;
    bool m_culling = false;
    int m_switches = 0;
    GpuMeshCache m_meshes;
    GlName m_particleTexture;
    GlName m_shadowTexture;
    GpuMesh m_quad;
    GlName m_particleArray;
    GlName m_particleBuffer;
    std::size_t m_particleCapacity = 0;  // vertices the GPU buffer holds

    Handle<Camera> m_camera;
    bool m_warnedNoCamera = false;
    std::vector<Command> m_opaque;
    std::vector<Command> m_transparent;
    std::vector<Particle> m_particles;
    std::vector<Shadow> m_shadows;
    std::uint32_t m_shadowFirst = 0;  // the shadows' quads follow the particles' in the buffer
    std::vector<ParticleVertex> m_particleVertices;
};

}  // namespace engine
