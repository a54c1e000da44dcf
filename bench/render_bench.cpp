// The renderer's costs: building meshes and particles on the CPU, and a frame of a busy scene
// (run it under Xvfb or on a desktop; without a display the GL benchmark reports an error).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gles3_render_backend.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/particle_presets.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;

void BM_BuildCapsule(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeshFactory::Build(MeshKind::Capsule, {0.9f, 2.0f, 0.9f}));
    }
}
BENCHMARK(BM_BuildCapsule);

void BM_EmitLoopingSparkles(benchmark::State& state) {
    const ParticlePreset& preset = ParticlePresets::Find("dance_sparkles");
    std::vector<Particle> out;
    float t = 0.0f;
    for (auto _ : state) {
        out.clear();
        ParticlePresets::Emit(preset, glm::vec4(1.0f), t += 1.0f / 60.0f, true, glm::vec3(0.0f), 5,
                              out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EmitLoopingSparkles);

// A road's worth of objects: props, gates with labels, effects.
void BM_RenderBusyScene(benchmark::State& state) {
    // One window for the whole program: SDL does not always bring X11 back after a quit.
    static test::GlTestContext gl(540, 960);
    if (!gl.Ok()) {
        state.SkipWithError(gl.Why().c_str());
        return;
    }
    World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 5.2f, -7.0f});
    cameraObject->transform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    cameraObject->AddComponent<Camera>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Prop");
        object->transform().SetLocalPosition(
            {static_cast<float>(i % 5) - 2.0f, 0.5f, static_cast<float>(i / 5)});
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->mesh = static_cast<MeshKind>(i % 6);
        mesh->color = {0.5f, 0.6f, 0.7f, i % 7 == 0 ? 0.6f : 1.0f};
        if (i % 20 == 0) object->AddComponent<TextMesh>()->text = "100$";
        if (i % 25 == 0) {
            auto* fx = object->AddComponent<ParticleEffect>();
            fx->kind = "dance_sparkles";
            fx->loop = true;
            fx->Play();
        }
    }
    world.Tick(1.0f);
    Gles3RenderBackend renderer;
    renderer.Render(world, {540, 960});
    const long before = AllocationCount();
    for (auto _ : state) {
        renderer.Render(world, {540, 960});
        glFinish();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderBusyScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
