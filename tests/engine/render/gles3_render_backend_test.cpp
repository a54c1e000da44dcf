#include "engine/render/gles3_render_backend.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/scene_pass.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_texture_cache.h"
#include "engine/render/ui_pass.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

// Window, render target and pixel indexing share this size, so the numeric coordinates in the
// tests hold only for 256 by 256.
constexpr glm::ivec2 kSize{256, 256};

struct Rgba {
    int r, g, b, a;
};

class Gles3RenderBackendTest : public ::testing::Test {
  protected:
    // One context serves the whole suite. It must outlive each renderer, because releasing GL
    // objects needs a current context.
    static void SetUpTestSuite() { s_gl = std::make_unique<test::GlTestContext>(kSize.x, kSize.y); }
    static void TearDownTestSuite() { s_gl.reset(); }

    void SetUp() override {
        // The skip returns from SetUp, so renderer and camera stay null and the test body does not
        // run. TearDown still runs, and resetting a null renderer does nothing.
        if (!s_gl->Ok()) GTEST_SKIP() << "no GL: " << s_gl->Why();
        renderer = std::make_unique<Gles3RenderBackend>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
    }
    // Destroys the renderer before the world member and well before the suite's context goes away.
    void TearDown() override { renderer.reset(); }

    MeshRenderer* AddMesh(MeshKind kind, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        GameObject* object = GameObject::Create("Mesh");
        object->transform().SetLocalPosition(position);
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->mesh = kind;
        mesh->size = size;
        mesh->color = color;
        return mesh;
    }

    // Renders and reads the frame; pixel rows from the top.
    void RenderAndRead(const char* png) {
        renderer->Render(world, kSize);
        Read(png);
    }
    // The assertions return from this helper and not from the calling test. The size must equal
    // kSize because At computes its offsets from kSize.x. The result of WritePng is ignored, so an
    // unwritable directory does not fail a test.
    void Read(const char* png) {
        glm::ivec2 size{0};
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
        ASSERT_EQ(size, kSize);
        test::WritePng(std::string("/tmp/h2-") + png + ".png", size.x, size.y, pixels.data());
    }
    // x from the left, y from the top.
    Rgba At(int x, int y) const {
        // Four bytes a pixel in rows of kSize.x: At(128, 128) starts at byte (128 * 256 + 128) * 4
        // = 131584. Nothing checks the range, so callers must stay inside the frame and have
        // called Read before.
        const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba Clear() const {
        // Adding 0.5 before the cast rounds to the nearest byte: 0.55 gives 140.25 and becomes
        // 140.
        const glm::vec4 c = renderer->clearColor * 255.0f;
        return {static_cast<int>(c.r + 0.5f), static_cast<int>(c.g + 0.5f),
                static_cast<int>(c.b + 0.5f), 255};
    }
    // Compares colour only and leaves alpha out. The tolerance allows for rounding in the frame
    // buffer.
    static bool Near(Rgba a, Rgba b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    static inline std::unique_ptr<test::GlTestContext> s_gl;
    World world;
    std::unique_ptr<Gles3RenderBackend> renderer;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(Gles3RenderBackendTest, a_red_box_in_front_of_the_camera_fills_the_centre) {
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(1.5f), {1.0f, 0.0f, 0.0f, 1.0f});
    RenderAndRead("red-box");
    const Rgba centre = At(kSize.x / 2, kSize.y / 2);
    // The box is lit, so its red is darker than 255 by an amount that depends on the shading; the
    // bounds only tell red from the other channels.
    EXPECT_GT(centre.r, 110);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // Two opposite corners must keep the clear colour, which shows that the box does not cover the
    // whole frame.
    EXPECT_TRUE(Near(At(2, 2), Clear()));
    EXPECT_TRUE(Near(At(kSize.x - 3, kSize.y - 3), Clear()));
}

TEST_F(Gles3RenderBackendTest, what_is_behind_the_camera_or_hidden_is_not_drawn) {
    AddMesh(MeshKind::Sphere, {0.0f, 0.0f, -5.0f}, glm::vec3(3.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    // A near green box hides a far red one whatever order they were created in.
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 12.0f}, glm::vec3(3.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 6.0f}, glm::vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    RenderAndRead("depth");
    const Rgba centre = At(kSize.x / 2, kSize.y / 2);
    EXPECT_GT(centre.g, 110);
    EXPECT_LT(centre.r, 40);
}

// Lighting is off for both meshes so that the blend can be predicted: half of the red box shows
// through the veil, 255 * 0.5, and the veil adds 255 * 0.5 of blue, so both channels come to about
// 128.
TEST_F(Gles3RenderBackendTest, transparent_meshes_blend_over_what_is_behind_them) {
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 8.0f}, glm::vec3(3.0f), {1.0f, 0.0f, 0.0f, 1.0f})->lit =
        false;
    auto* veil =
        AddMesh(MeshKind::Quad, {0.0f, 0.0f, 4.0f}, glm::vec3(1.0f), {0.0f, 0.0f, 1.0f, 0.5f});
    veil->lit = false;
    RenderAndRead("transparent");
    const Rgba centre = At(kSize.x / 2, kSize.y / 2);
    EXPECT_NEAR(centre.r, 128, 6);
    EXPECT_NEAR(centre.b, 128, 6);
}

// A flat mesh sized with no thickness along its flat axis (a quad's z, a plane's y) is still
// drawn: its size there means nothing, so it must not flatten the transform away.
TEST_F(Gles3RenderBackendTest, flat_meshes_with_no_thickness_are_drawn) {
    struct Case {
        const char* name;
        MeshKind kind;
        glm::vec3 size;
        glm::vec3 euler;  // a plane is turned to face the camera
        bool lit;
    };
    const Case cases[] = {
        {"quad, z = 0, unlit", MeshKind::Quad, {2.0f, 2.0f, 0.0f}, glm::vec3(0.0f), false},
        {"quad, z = 0, lit", MeshKind::Quad, {2.0f, 2.0f, 0.0f}, glm::vec3(0.0f), true},
        {"plane, y = 0, unlit", MeshKind::Plane, {2.0f, 0.0f, 2.0f}, {-90.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* mesh = AddMesh(c.kind, {0.0f, 0.0f, 5.0f}, c.size, {0.0f, 1.0f, 0.0f, 1.0f});
        mesh->lit = c.lit;
        mesh->transform().SetLocalEulerAngles(c.euler);
        RenderAndRead("flat-mesh");
        const Rgba centre = At(kSize.x / 2, kSize.y / 2);
        EXPECT_GT(centre.g, 100);
        EXPECT_LT(centre.r, 40);
        GameObject::Destroy(&mesh->gameObject());
    }
}

TEST_F(Gles3RenderBackendTest, without_a_main_camera_only_the_clear_colour_shows) {
    // The Camera component stays enabled; losing the tag alone is enough to keep the box from
    // being drawn.
    camera->gameObject().SetTag("Untagged");
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(1.5f), {1.0f, 0.0f, 0.0f, 1.0f});
    RenderAndRead("no-camera");
    EXPECT_TRUE(Near(At(kSize.x / 2, kSize.y / 2), Clear()));
}

// Each material has its own program: a lit face is its colour times ambient plus diffuse, an
// unlit mesh or a sprite exactly its colour, whatever texture a text left bound, and a world text
// shows its glyphs in its colour.
TEST_F(Gles3RenderBackendTest, each_material_draws_with_its_own_look) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec3 light = glm::normalize(renderer->Scene().lightDirection);
    const float ambient = renderer->Scene().ambient;
    // The boxes' faces towards the camera face -z.
    const float litFactor = ambient + (1.0f - ambient) * std::max(-light.z, 0.0f);
    const glm::vec4 colour{1.0f, 0.5f, 0.25f, 1.0f};
    struct Case {
        const char* name;
        float x;
        bool sprite;
        bool lit;
        float factor;
    };
    const Case cases[] = {
        {"lit box", -3.0f, false, true, litFactor},
        {"unlit box", -1.0f, false, false, 1.0f},
        {"sprite", 3.0f, true, false, 1.0f},
    };
    for (const Case& c : cases) {
        if (c.sprite) {
            GameObject* object = GameObject::Create("Sprite");
            object->transform().SetLocalPosition({c.x, 0.0f, 8.0f});
            auto* sprite = object->AddComponent<SpriteRenderer>();
            sprite->size = glm::vec2(1.2f);
            sprite->color = colour;
        } else {
            AddMesh(MeshKind::Box, {c.x, 0.0f, 8.0f}, glm::vec3(1.2f), colour)->lit = c.lit;
        }
    }
    GameObject* label = GameObject::Create("Label");
    label->transform().SetLocalPosition({1.0f, 0.0f, 8.0f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "WW";
    text->size = 1.5f;
    text->color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The second frame's opaque meshes are drawn with the first frame's text texture bound.
    renderer->Render(world, kSize);
    RenderAndRead("materials");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 at = camera->WorldToScreenPoint({c.x, 0.0f, 7.4f}, glm::vec2(kSize));
        const int cx = static_cast<int>(at.x);
        const int cy = kSize.y - 1 - static_cast<int>(at.y);
        const Rgba want{static_cast<int>(std::lround(colour.r * c.factor * 255.0f)),
                        static_cast<int>(std::lround(colour.g * c.factor * 255.0f)),
                        static_cast<int>(std::lround(colour.b * c.factor * 255.0f)), 255};
        // The whole face, not only its centre: a texture would show through somewhere.
        for (int dy = -10; dy <= 10; dy += 5) {
            for (int dx = -10; dx <= 10; dx += 5) {
                const Rgba p = At(cx + dx, cy + dy);
                EXPECT_TRUE(Near(p, want, 2))
                    << cx + dx << "," << cy + dy << ": " << p.r << " " << p.g << " " << p.b;
            }
        }
    }
    const glm::vec3 t = camera->WorldToScreenPoint({1.0f, 0.0f, 8.0f}, glm::vec2(kSize));
    const int tx = static_cast<int>(t.x);
    const int ty = kSize.y - 1 - static_cast<int>(t.y);
    int green = 0;
    int black = 0;
    for (int y = ty - 20; y <= ty + 20; ++y) {
        for (int x = tx - 25; x <= tx + 25; ++x) {
            const Rgba p = At(x, y);
            EXPECT_LT(p.r, 10) << x << "," << y;
            if (p.g > 240 && p.b < 10) ++green;
            if (p.g < 10) ++black;
        }
    }
    EXPECT_GT(green, 100);  // the glyphs
    EXPECT_GT(black, 100);  // between and around them
}

// Building the programs' code ahead draws into the frame buffer that is bound; it must leave no
// mark there.
TEST_F(Gles3RenderBackendTest, starting_a_renderer_draws_nothing) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize.x, kSize.y);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.reset();
    renderer = std::make_unique<Gles3RenderBackend>();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize.x) * kSize.y * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int marked = 0;  // the window's frame buffer may have no alpha: colour only
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] != 51 || rgba[i + 1] != 102 || rgba[i + 2] != 153) ++marked;
    }
    EXPECT_EQ(marked, 0);
    // Nor does it leave state that a frame would inherit: the first frame is as any other.
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(1.5f), {1.0f, 0.0f, 0.0f, 1.0f});
    RenderAndRead("first-frame");
    const std::vector<std::uint8_t> first = pixels;
    RenderAndRead("second-frame");
    EXPECT_EQ(first, pixels);
}

// Opaque draws are grouped by program; the UI keeps its order and changes program only when the
// next item needs another.
TEST_F(Gles3RenderBackendTest, programs_change_only_when_the_material_does) {
    for (int i = 0; i < 12; ++i) {
        AddMesh(MeshKind::Box, {static_cast<float>(i % 4) - 1.5f, 0.0f, 6.0f + i}, glm::vec3(0.5f),
                {0.5f, 0.5f, 0.5f, 1.0f})
            ->lit = i % 2 == 0;
    }
    renderer->Render(world, kSize);
    EXPECT_EQ(renderer->Scene().OpaqueCount(), 12u);
    EXPECT_EQ(renderer->Scene().ProgramSwitches(), 2);

    ui::DrawList list;
    ui::DrawItem item;
    item.rect = {10.0f, 10.0f, 40.0f, 40.0f};
    item.color = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) list.Add(item);  // one program for all four
    item.cornerRadius = 8.0f;
    list.Add(item);
    item.cornerRadius = 0.0f;
    list.Add(item);  // back to the first
    renderer->DrawUi(list, kSize);
    EXPECT_EQ(renderer->Ui().ProgramSwitches(), 3);
}

// Square corners, rounded corners, soft edges, fills and turns, each from the program the item
// picks, over black.
TEST_F(Gles3RenderBackendTest, ui_images_keep_their_shapes_in_every_program) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    struct Probe {
        int x, y;  // from the top left
        int r;     // expected red, within 3
    };
    struct Case {
        const char* name;
        ui::DrawItem item;
        UiPass::Material material;
        std::vector<Probe> probes;
    };
    const auto image = [](glm::vec4 rect, float radius, ui::FillMethod fill, float amount,
                          float angle = 0.0f) {
        ui::DrawItem item;
        item.rect = rect;
        item.color = {1.0f, 1.0f, 1.0f, 1.0f};
        item.cornerRadius = radius;
        item.fillMethod = fill;
        item.fillAmount = amount;
        item.angle = angle;
        item.pivot = glm::vec2(rect) + glm::vec2(rect.z, rect.w) * 0.5f;
        return item;
    };
    // The items stand 56 pixels from the bottom left; rows are probed from the top (y 255 - 56).
    const std::vector<Case> cases = {
        {"square corners",
         image({56.0f, 56.0f, 144.0f, 144.0f}, 0.0f, ui::FillMethod::None, 1.0f),
         UiPass::Material::Rect,
         {{56, 199, 255}, {199, 56, 255}, {55, 199, 0}, {128, 128, 255}}},
        {"rounded corners",
         image({56.0f, 56.0f, 144.0f, 144.0f}, 40.0f, ui::FillMethod::None, 1.0f),
         UiPass::Material::Rounded,
         {{57, 198, 0}, {198, 57, 0}, {128, 57, 255}, {128, 128, 255}}},
        // A quarter pixel in from the left: the first column is three quarters covered.
        {"soft edge",
         image({56.25f, 56.0f, 144.0f, 144.0f}, 0.0f, ui::FillMethod::None, 1.0f),
         UiPass::Material::Rect,
         {{56, 128, 191}, {57, 128, 255}}},
        {"vertical fill",
         image({56.0f, 56.0f, 144.0f, 144.0f}, 0.0f, ui::FillMethod::Vertical, 0.5f),
         UiPass::Material::Rect,
         {{128, 190, 255}, {128, 70, 0}}},
        {"rounded horizontal fill",
         image({56.0f, 56.0f, 144.0f, 144.0f}, 40.0f, ui::FillMethod::Horizontal, 0.5f),
         UiPass::Material::Rounded,
         {{57, 198, 0}, {70, 128, 255}, {190, 128, 0}}},
        {"square radial fill",
         image({56.0f, 56.0f, 144.0f, 144.0f}, 0.0f, ui::FillMethod::Radial, 0.5f),
         UiPass::Material::Radial,
         {{190, 70, 255}, {190, 190, 255}, {70, 190, 0}, {199, 199, 255}}},
        // An eighth of a turn about its centre: the corners swing out to the sides.
        {"turned square",
         image({78.0f, 78.0f, 100.0f, 100.0f}, 0.0f, ui::FillMethod::None, 1.0f, 0.785398f),
         UiPass::Material::Rect,
         {{80, 80, 0}, {60, 127, 255}, {127, 60, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiPass::MaterialOf(c.item), c.material);
        ui::DrawList list;
        list.Add(c.item);
        renderer->Render(world, kSize);
        renderer->DrawUi(list, kSize);
        Read("ui-shapes");
        for (const Probe& probe : c.probes) {
            EXPECT_NEAR(At(probe.x, probe.y).r, probe.r, 3) << probe.x << "," << probe.y;
        }
    }
}

TEST_F(Gles3RenderBackendTest, ui_rectangles_fill_from_their_start_and_rows_read_from_the_top) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ui::DrawList list;
    ui::DrawItem bar;
    bar.rect = {0.0f, 128.0f, 256.0f, 128.0f};  // the upper half of the screen
    bar.color = {0.0f, 1.0f, 0.0f, 1.0f};
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    list.Add(bar);
    ui::DrawItem round;
    // UI rectangles count y from the bottom while At counts rows from the top. This one spans y 0
    // to 128, so it fills rows 128 to 255 and its centre, y 64, is row 192. A radius of 64 on a
    // side of 128 turns the square into a disc.
    round.rect = {64.0f, 0.0f, 128.0f, 128.0f};
    round.color = {1.0f, 1.0f, 1.0f, 0.5f};
    round.cornerRadius = 64.0f;
    list.Add(round);
    // Render lays down the black clear colour first and DrawUi blends over it, so the
    // half-transparent white disc reads 255 * 0.5, about 128.
    renderer->Render(world, kSize);
    renderer->DrawUi(list, kSize);
    Read("ui-fill");
    EXPECT_GT(At(30, 30).g, 240);    // top left: filled
    EXPECT_LT(At(226, 30).g, 10);    // top right: beyond the fill
    EXPECT_LT(At(30, 200).g, 10);    // bottom half: not the bar
    const Rgba disc = At(128, 192);  // centre of the round item: half-transparent white
    EXPECT_NEAR(disc.r, 128, 4);
    // This pixel lies about 62 to the left of and 62 above the centre, some 88 away and so outside
    // the radius of 64.
    EXPECT_LT(At(66, 130).r, 10);  // its corner is cut round
}

TEST_F(Gles3RenderBackendTest, a_radial_fill_shows_the_clockwise_share_from_the_top) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ui::DrawList list;
    ui::DrawItem ring;
    ring.rect = {0.0f, 0.0f, 256.0f, 256.0f};
    ring.color = {1.0f, 1.0f, 0.0f, 1.0f};
    ring.fillMethod = ui::FillMethod::Radial;
    // A quarter turn clockwise from twelve o'clock covers just the upper right quadrant, so the
    // samples in two neighbouring quadrants must stay black.
    ring.fillAmount = 0.25f;
    list.Add(ring);
    renderer->Render(world, kSize);
    renderer->DrawUi(list, kSize);
    Read("ui-radial");
    EXPECT_GT(At(200, 60).r, 240);  // upper right quarter
    EXPECT_LT(At(60, 60).r, 10);    // upper left
    EXPECT_LT(At(200, 200).r, 10);  // lower right
}

TEST_F(Gles3RenderBackendTest, ui_text_is_drawn_in_its_colour_and_rasterised_once) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ui::DrawList list;
    ui::DrawItem text;
    text.kind = ui::DrawItem::Kind::Text;
    text.rect = {0.0f, 100.0f, 256.0f, 56.0f};
    text.text = "GILDRUN";
    text.fontSize = 40.0f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
    text.outlineWidth = 3.0f;
    list.Add(text);
    // Three frames draw the same text, size and outline. The counter must stay at 1, since later
    // frames have to reuse the texture of the first.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->Render(world, kSize);
        renderer->DrawUi(list, kSize);
    }
    Read("ui-text");
    EXPECT_EQ(renderer->Texts().Rasterised(), 1);
    int white = 0;
    int red = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const Rgba p = At(x, y);
            // White is the fill and red the outline. Smoothed edge pixels may match neither test,
            // so the totals below are lower bounds and not exact areas.
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                ++white;
                // The rectangle leaves 100 pixels below and 100 above its 56, so the band is rows
                // 100 to 156 whichever end they are counted from.
                EXPECT_TRUE(y > 100 && y < 156) << x << "," << y;
            }
            if (p.r > 200 && p.g < 50) ++red;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(red, 100);
}

TEST_F(Gles3RenderBackendTest, the_text_cache_keeps_only_its_most_recent_texts) {
    TextTextureCache& cache = renderer->Texts();
    // Five more texts than fit push out the five oldest, "text 0" to "text 4". "text 10" is still
    // held as long as the capacity is at least 6.
    for (int i = 0; i < static_cast<int>(cache.Capacity()) + 5; ++i) {
        EXPECT_NE(cache.Get("text " + std::to_string(i), 20, 0).texture, 0u);
    }
    EXPECT_EQ(cache.Count(), cache.Capacity());
    const int before = cache.Rasterised();
    cache.Get("text 10", 20, 0);  // still held
    EXPECT_EQ(cache.Rasterised(), before);
    cache.Get("text 0", 20, 0);  // dropped long ago
    EXPECT_EQ(cache.Rasterised(), before + 1);
    cache.Get("text 10", 24, 0);  // another size is another texture
    EXPECT_EQ(cache.Rasterised(), before + 2);
}

TEST_F(Gles3RenderBackendTest, a_steady_scene_renders_without_allocating) {
    AddMesh(MeshKind::Capsule, {0.0f, -1.0f, 6.0f}, {0.9f, 2.0f, 0.9f}, {0.2f, 0.5f, 1.0f, 1.0f});
    AddMesh(MeshKind::Plane, {0.0f, -2.0f, 10.0f}, {4.0f, 0.02f, 20.0f}, {0.4f, 0.4f, 0.4f, 1.0f});
    AddMesh(MeshKind::Cylinder, {-1.5f, 0.0f, 7.0f}, {1.0f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 0.6f});
    GameObject* label = GameObject::Create("Label");
    label->transform().SetLocalPosition({0.0f, 1.5f, 6.0f});
    label->AddComponent<TextMesh>()->text = "300$";
    GameObject* fx = GameObject::Create("Fx");
    fx->transform().SetLocalPosition({1.0f, 0.0f, 5.0f});
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->kind = "wealthy_sparkle";
    effect->loop = true;
    effect->Play();
    // The air and a shadow draw from what the renderer made ahead too.
    label->AddComponent<BlobShadow>()->radius = 0.8f;
    ScenePass::Air& air = renderer->Scene().air;
    air.sky = true;
    air.fogStart = 4.0f;
    air.fogEnd = 20.0f;
    air.rim = 0.3f;
    world.Tick(0.5f);  // a loop's particles are born over its first cycle
    renderer->Render(world, kSize);
    renderer->Render(world, kSize);
    AllocationScope scope;
    for (int frame = 0; frame < 5; ++frame) renderer->Render(world, kSize);
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GT(renderer->Scene().ParticleCount(), 0u);
    EXPECT_EQ(renderer->Scene().ShadowCount(), 1u);
    Read("steady-scene");
}

// The sky fills what the world leaves: its horizon colour at and below the horizon, deepening to
// its top colour at the elevation set for it; what stands in front of it is drawn as before.
TEST_F(Gles3RenderBackendTest, the_sky_deepens_from_its_horizon_behind_the_world) {
    ScenePass::Air& air = renderer->Scene().air;
    air.sky = true;
    air.skyHorizon = {1.0f, 1.0f, 0.0f};
    air.skyTop = {0.0f, 0.0f, 1.0f};
    air.skyTopElevation = 0.5f;  // the top edge of a 60 degree view from a level camera
    AddMesh(MeshKind::Box, {0.0f, 0.0f, 8.0f}, glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f})->lit =
        false;
    RenderAndRead("sky");
    EXPECT_TRUE(Near(At(kSize.x / 2, kSize.y / 2), {255, 0, 0, 255}));  // the box
    EXPECT_TRUE(Near(At(10, kSize.y / 2), {255, 255, 0, 255}, 4));      // the horizon
    EXPECT_TRUE(Near(At(10, kSize.y - 10), {255, 255, 0, 255}));        // below it
    const Rgba top = At(10, 0);
    EXPECT_LT(top.r, 30);
    EXPECT_GT(top.b, 225);
    // Half way up it is well on the way (the gradient is steeper near the horizon).
    const Rgba middle = At(10, kSize.y / 4);
    EXPECT_GT(middle.b, 140);
    EXPECT_LT(middle.b, 225);
    EXPECT_EQ(renderer->Scene().ProgramSwitches(), 2);  // the box's program and the sky's
}

// Fog draws lit and unlit meshes toward its colour by their view depth: none before it starts,
// all of it past its end, in proportion between, whatever the size of the triangle.
TEST_F(Gles3RenderBackendTest, fog_fades_far_meshes_into_its_colour) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ScenePass::Air& air = renderer->Scene().air;
    air.fogColor = {0.0f, 1.0f, 1.0f};
    air.fogStart = 10.0f;
    air.fogEnd = 30.0f;
    const glm::vec4 colour{1.0f, 0.0f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        float ndcX;  // where it stands across the screen
        float depth;
        bool lit;
        float fog;
    };
    const Case cases[] = {
        {"near", -0.6f, 6.0f, false, 0.0f},
        {"half way", -0.2f, 20.0f, false, 0.5f},
        {"far", 0.2f, 45.0f, false, 1.0f},
        {"far and lit", 0.6f, 45.0f, true, 1.0f},
    };
    const float halfWidth = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    for (const Case& c : cases) {
        // Quads facing the camera: every fragment at the same depth, the same size on screen.
        AddMesh(MeshKind::Quad, {c.ndcX * halfWidth * c.depth, 0.0f, c.depth},
                glm::vec3(0.3f * halfWidth * c.depth), colour)
            ->lit = c.lit;
    }
    renderer->Scene().lightDirection = {0.0f, 0.0f, -1.0f};  // full light on the lit quad
    RenderAndRead("fog");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = static_cast<int>((c.ndcX * 0.5f + 0.5f) * kSize.x);
        const Rgba want{static_cast<int>(std::lround(255.0f * (1.0f - c.fog))),
                        static_cast<int>(std::lround(255.0f * c.fog)),
                        static_cast<int>(std::lround(255.0f * c.fog)), 255};
        const Rgba got = At(x, kSize.y / 2);
        EXPECT_TRUE(Near(got, want, 4)) << got.r << " " << got.g << " " << got.b;
    }
    EXPECT_NEAR(renderer->Scene().FogAt(20.0f), 0.5f, 1e-6f);
    air.fogEnd = air.fogStart;  // no fog
    EXPECT_EQ(renderer->Scene().FogAt(100.0f), 0.0f);
}

// The rim lights a lit mesh where it turns away from the eye: its silhouette brightens, the face
// that looks at the camera stays as it was.
TEST_F(Gles3RenderBackendTest, the_rim_light_brightens_only_the_edges) {
    renderer->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    AddMesh(MeshKind::Sphere, {0.0f, 0.0f, 6.0f}, glm::vec3(3.0f), {0.2f, 0.3f, 0.8f, 1.0f});
    const glm::vec3 edgeAt = camera->WorldToScreenPoint({1.35f, 0.0f, 6.0f}, glm::vec2(kSize));
    const int edgeX = static_cast<int>(edgeAt.x);
    RenderAndRead("rim-off");
    const Rgba centreOff = At(kSize.x / 2, kSize.y / 2);
    const Rgba edgeOff = At(edgeX, kSize.y / 2);
    renderer->Scene().air.rim = 0.8f;
    RenderAndRead("rim-on");
    EXPECT_TRUE(Near(At(kSize.x / 2, kSize.y / 2), centreOff, 2));
    const Rgba edgeOn = At(edgeX, kSize.y / 2);
    EXPECT_GT(edgeOn.r, edgeOff.r + 25);
    EXPECT_GT(edgeOn.g, edgeOff.g + 25);
}

// A blob shadow is a soft dark disc on the ground under its object: darkest in its middle by its
// opacity, nothing past its radius, fading out as the object rises; every one in a single draw.
TEST_F(Gles3RenderBackendTest, blob_shadows_are_soft_discs_on_the_ground) {
    camera->transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    camera->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    const glm::vec4 ground{0.6f, 0.6f, 0.6f, 1.0f};
    AddMesh(MeshKind::Plane, glm::vec3(0.0f), {30.0f, 0.02f, 30.0f}, ground)->lit = false;
    GameObject* caster = GameObject::Create("Caster");
    auto* shadow = caster->AddComponent<BlobShadow>();
    shadow->radius = 2.0f;
    shadow->opacity = 0.5f;
    for (float x : {-4.0f, 4.0f}) {  // two more, drawn with it
        GameObject* other = GameObject::Create("Other");
        other->transform().SetLocalPosition({x, 0.0f, 0.0f});
        other->AddComponent<BlobShadow>();
    }
    const auto pixelAt = [&](glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(kSize));
        return At(static_cast<int>(p.x), kSize.y - 1 - static_cast<int>(p.y));
    };
    RenderAndRead("blob-shadow");
    EXPECT_EQ(renderer->Scene().ShadowCount(), 3u);
    const int plain = static_cast<int>(std::lround(ground.r * 255.0f));
    const int dark = static_cast<int>(std::lround(ground.r * 0.5f * 255.0f));
    EXPECT_NEAR(pixelAt({0.0f, 0.0f, 0.0f}).r, dark, 3);
    EXPECT_NEAR(pixelAt({0.0f, 0.0f, 0.5f}).r, dark, 3);
    const int soft = pixelAt({0.0f, 0.0f, 1.4f}).r;  // on its way out
    EXPECT_GT(soft, dark + 10);
    EXPECT_LT(soft, plain - 10);
    EXPECT_NEAR(pixelAt({0.0f, 0.0f, 2.2f}).r, plain, 2);
    EXPECT_NEAR(pixelAt({2.0f, 0.0f, 0.0f}).r, plain, 2);

    caster->transform().SetLocalPosition({0.0f, shadow->fadeHeight * 0.5f, 0.0f});
    RenderAndRead("blob-shadow-risen");
    const int risen = pixelAt({0.0f, 0.0f, 0.0f}).r;
    EXPECT_GT(risen, dark + 10);
    EXPECT_LT(risen, plain - 5);
    caster->transform().SetLocalPosition({0.0f, shadow->fadeHeight, 0.0f});
    RenderAndRead("blob-shadow-gone");
    EXPECT_EQ(renderer->Scene().ShadowCount(), 2u);
    EXPECT_NEAR(pixelAt({0.0f, 0.0f, 0.0f}).r, plain, 2);
}

TEST_F(Gles3RenderBackendTest, the_world_looks_like_a_run) {
    camera->transform().SetLocalPosition({0.0f, 5.2f, -7.0f});
    camera->transform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    renderer->clearColor = {0.55f, 0.78f, 0.95f, 1.0f};
    AddMesh(MeshKind::Plane, {0.0f, 0.0f, 20.0f}, {5.0f, 0.02f, 60.0f}, {0.35f, 0.35f, 0.4f, 1.0f});
    AddMesh(MeshKind::Capsule, {0.0f, 1.0f, 0.0f}, {0.9f, 2.0f, 0.9f}, {0.2f, 0.6f, 1.0f, 1.0f});
    AddMesh(MeshKind::Box, {-1.4f, 1.1f, 8.0f}, {2.6f, 2.2f, 0.1f}, {0.2f, 0.8f, 0.3f, 0.7f});
    AddMesh(MeshKind::Box, {1.4f, 1.1f, 8.0f}, {2.6f, 2.2f, 0.1f}, {0.9f, 0.2f, 0.2f, 0.7f});
    AddMesh(MeshKind::Sphere, {1.5f, 0.4f, 4.0f}, glm::vec3(0.6f), {1.0f, 0.85f, 0.2f, 1.0f});
    AddMesh(MeshKind::Cylinder, {-1.5f, 0.4f, 4.0f}, {0.6f, 0.1f, 0.6f}, {1.0f, 0.85f, 0.2f, 1.0f});
    for (float x : {-1.4f, 1.4f}) {
        GameObject* label = GameObject::Create("Label");
        label->transform().SetLocalPosition({x, 1.4f, 7.9f});
        label->AddComponent<TextMesh>()->text = x < 0 ? "200$" : "100$";
    }
    GameObject* fx = GameObject::Create("Fx");
    fx->transform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->kind = "main_fx_tien";
    effect->Play();
    // The game's air: a sky, fog toward its horizon, a rim light and shadows on the road.
    ScenePass::Air& air = renderer->Scene().air;
    air.sky = true;
    air.fogColor = air.skyHorizon;
    air.fogStart = 20.0f;
    air.fogEnd = 50.0f;
    air.rim = 0.25f;
    GameObject* runnerShadow = GameObject::Create("Shadow");
    runnerShadow->AddComponent<BlobShadow>()->radius = 0.7f;
    GameObject* coinShadow = GameObject::Create("Shadow");
    coinShadow->transform().SetLocalPosition({1.5f, 0.0f, 4.0f});
    coinShadow->AddComponent<BlobShadow>()->radius = 0.45f;
    world.Tick(0.15f);
    RenderAndRead("run");
    EXPECT_FALSE(Near(At(kSize.x / 2, kSize.y - 20), Clear()));  // the road
}

}  // namespace
}  // namespace engine
