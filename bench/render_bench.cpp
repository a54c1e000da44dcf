// The renderer's costs: building meshes and particles on the CPU, a frame of a busy scene and a
// frame of UI (run it under Xvfb or on a desktop; without a display the GL benchmarks report an
// error). Under Mesa's software rasteriser LP_NUM_THREADS sets its threads.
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
#include "engine/ui/draw_list.h"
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

// One window for the whole program: SDL does not always bring X11 back after a quit.
const test::GlTestContext& Gl() {
    static test::GlTestContext gl(540, 960);
    return gl;
}

// A road's worth of objects: props, gates with labels, effects.
void BM_RenderBusyScene(benchmark::State& state) {
    const test::GlTestContext& gl = Gl();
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

// A popup over the HUD, as the end of a run shows it: a full-screen dimmer, a rounded panel,
// square-cornered and rounded buttons with labels, a straight and a radial fill.
void BM_RenderUi(benchmark::State& state) {
    const test::GlTestContext& gl = Gl();
    if (!gl.Ok()) {
        state.SkipWithError(gl.Why().c_str());
        return;
    }
    ui::DrawList list;
    const auto image = [](glm::vec4 rect, glm::vec4 color, float radius) {
        ui::DrawItem item;
        item.rect = rect;
        item.color = color;
        item.cornerRadius = radius;
        return item;
    };
    const auto text = [&](glm::vec4 rect, const char* words, float size) {
        ui::DrawItem item;
        item.kind = ui::DrawItem::Kind::Text;
        item.rect = rect;
        item.text = words;
        item.fontSize = size;
        item.outlineColor = {0.2f, 0.1f, 0.3f, 1.0f};
        item.outlineWidth = 3.0f;
        list.Add(item);
    };
    list.Add(image({180.5f, 880.0f, 180.0f, 54.0f}, {0.25f, 0.12f, 0.4f, 1.0f}, 27.0f));
    text({180.5f, 880.0f, 180.0f, 54.0f}, "Level 1", 30.0f);
    text({140.0f, 780.0f, 260.0f, 80.0f}, "4800", 64.0f);
    list.Add(image({0.0f, 0.0f, 540.0f, 960.0f}, {0.0f, 0.0f, 0.0f, 0.6f}, 0.0f));
    list.Add(image({40.25f, 200.0f, 459.5f, 560.0f}, {0.95f, 0.92f, 0.85f, 1.0f}, 36.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 rect(70.0f + 140.0f * static_cast<float>(i), 260.0f, 120.0f, 90.0f);
        list.Add(image(rect, {0.2f, 0.7f, 0.3f, 1.0f}, i == 1 ? 20.0f : 0.0f));
        text(rect, "NEXT", 28.0f);
    }
    ui::DrawItem bar = image({90.0f, 420.0f, 360.0f, 36.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 18.0f);
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    list.Add(bar);
    ui::DrawItem ring = image({210.0f, 520.0f, 120.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 60.0f);
    ring.fillMethod = ui::FillMethod::Radial;
    ring.fillAmount = 0.7f;
    list.Add(ring);
    Gles3RenderBackend renderer;
    renderer.DrawUi(list, {540, 960});
    glFinish();
    for (auto _ : state) {
        renderer.DrawUi(list, {540, 960});
        glFinish();
    }
}
BENCHMARK(BM_RenderUi)->Unit(benchmark::kMillisecond);

}  // namespace
