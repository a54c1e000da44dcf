/*
 * Checks that a module coming into view ahead of the runner gets its kind's caption once, one
 * caption at a time, and that the preference store remembers this across launches. Each Launch
 * opens the store, builds a small world and closes the store when its scope ends, so two in a row
 * on one file act as a restart. The last test checks the mapping from module templates to kinds,
 * preference keys and captions.
 */
#include "game/road/first_time_hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/road/module_hint.h"
#include "tests/engine/io/io_test_support.h"

namespace Harbix::Gildrun {
namespace {

// Also the unit for Run: Run(kStep) makes exactly one tick.
constexpr float kStep = 1.0f / 60.0f;

// One launch of the game: a world with a runner at z 0 and the hint view.
struct Launch {
    explicit Launch(const std::filesystem::path& prefs) {
        // The store is opened before the hint view is built, so what earlier launches saved is
        // there from the view's first tick.
        engine::PlayerPrefs::Open(prefs);
        Build();
        world.Tick(kStep);
    }
    void Build() {
        engine::World::BuildScope scope;
        runner = engine::GameObject::Create("Player");
        engine::GameObject* view = engine::GameObject::Create("FirstTimeHints");
        hints = view->AddComponent<FirstTimeHints>();
        engine::GameObject* panel = engine::GameObject::Create("FirstTimeHint", view);
        panel->AddComponent<engine::ui::Image>();
        // The caption is a child of the panel, so hiding the panel hides it too; Showing relies on
        // this by asking for the state in the hierarchy.
        caption = engine::GameObject::Create("Txt", panel)->AddComponent<engine::ui::Text>();
        hints->m_runner = runner;
        hints->m_panel = panel;
        hints->m_caption = caption;
    }
    // This body runs before the members are destroyed, so the store closes while the world still
    // exists. Only then can the next Launch open the same file.
    ~Launch() { engine::PlayerPrefs::Close(); }

    // The runner stays at z 0, so z is the distance ahead of it, and a negative z means already
    // passed.
    ModuleHint* Module(ModuleHintKind kind, float z) {
        engine::World::BuildScope scope;
        engine::GameObject* module = engine::GameObject::Create("Module");
        module->transform().SetLocalPosition({0.0f, 0.0f, z});
        auto* hint = module->AddComponent<ModuleHint>();
        hint->m_kind = kind;
        return hint;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) world.Tick(kStep);
    }
    bool Showing() const { return caption->gameObject().ActiveInHierarchy(); }

    // The pointers below refer to objects in this world, so they must not be used once the Launch
    // has ended.
    engine::World world;
    engine::GameObject* runner = nullptr;
    FirstTimeHints* hints = nullptr;
    engine::ui::Text* caption = nullptr;
};

class FirstTimeHintsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::AppPaths::SetDataDir(dir / "data"); }
    void TearDown() override { engine::AppPaths::SetDataDir({}); }
    // Launches within one test share this file; the next test has a new fixture and so a new
    // folder.
    std::filesystem::path Prefs() const { return dir / "prefs.sqlite"; }

    engine::testing::TempDir dir;
};

TEST_F(FirstTimeHintsTest, each_kind_is_explained_once_when_it_comes_into_view_and_never_again) {
    {
        Launch first(Prefs());
        EXPECT_FALSE(first.Showing());
        // Far down the road and already passed: not in view yet, or any more.
        ModuleHint* gate = first.Module(ModuleHintKind::Gate, FirstTimeHints::kViewDistance + 20);
        first.Module(ModuleHintKind::Gate, -3.0f);
        first.Run(0.2f);
        EXPECT_FALSE(first.Showing());

        // The gate moves from beyond the view distance to 20, which must lie within kViewDistance,
        // as must the saw's 30 further down. One tick is then enough to show the caption.
        gate->transform().SetLocalPosition({0.0f, 0.0f, 20.0f});
        first.Run(kStep);
        ASSERT_TRUE(first.Showing());
        EXPECT_EQ(first.caption->text, ModuleHintCaption(ModuleHintKind::Gate));
        EXPECT_NE(first.caption->text.find("Gates"), std::string::npos);
        // The kind is already marked as seen while its caption is still up, not when the caption
        // ends.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("hint_seen_gate", 0), 1);

        // A thief in view while the gate's caption is up waits its turn, then gets its own.
        first.Module(ModuleHintKind::Thief, 10.0f);
        // One second must be shorter than kShowSeconds, or the gate's caption would be gone before
        // the check. The next Run takes the total past kShowSeconds, which ends it and gives the
        // thief its turn.
        first.Run(1.0f);
        EXPECT_EQ(first.caption->text, ModuleHintCaption(ModuleHintKind::Gate));
        first.Run(FirstTimeHints::kShowSeconds);
        ASSERT_TRUE(first.Showing());
        EXPECT_EQ(first.caption->text, ModuleHintCaption(ModuleHintKind::Thief));
        first.Run(FirstTimeHints::kShowSeconds + 0.1f);
        EXPECT_FALSE(first.Showing());

        // A second gate in the same run says nothing.
        first.Module(ModuleHintKind::Gate, 15.0f);
        first.Run(0.5f);
        EXPECT_FALSE(first.Showing());
    }
    {
        // After a restart the gate and thief stay explained; a saw still gets its caption.
        Launch second(Prefs());
        second.Module(ModuleHintKind::Gate, 10.0f);
        second.Module(ModuleHintKind::Thief, 12.0f);
        second.Run(0.5f);
        EXPECT_FALSE(second.Showing());
        second.Module(ModuleHintKind::Saw, 30.0f);
        second.Run(kStep);
        ASSERT_TRUE(second.Showing());
        EXPECT_EQ(second.caption->text, ModuleHintCaption(ModuleHintKind::Saw));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("hint_seen_saw", 0), 1);
        // No springs module was met, so its key still reads the default: each kind is remembered
        // separately.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("hint_seen_springs", 0), 0);
    }
}

TEST_F(FirstTimeHintsTest, every_hinted_module_template_names_a_kind_with_a_caption) {
    struct Case {
        const char* templateName;
        ModuleHintKind kind;
        const char* key;
    };
    // True and false gates share one kind and one key, so meeting either explains both.
    const Case cases[] = {
        {"Modul_True", ModuleHintKind::Gate, "hint_seen_gate"},
        {"Modul_False", ModuleHintKind::Gate, "hint_seen_gate"},
        {"Modul_Funny_Road", ModuleHintKind::DanceFloor, "hint_seen_dance_floor"},
        {"Modul_Dirty_Road", ModuleHintKind::DirtyFloor, "hint_seen_dirty_floor"},
        {"Modul_Thief", ModuleHintKind::Thief, "hint_seen_thief"},
        {"Modul_Saw", ModuleHintKind::Saw, "hint_seen_saw"},
        {"Modul_Jump", ModuleHintKind::Springs, "hint_seen_springs"},
        {"Modul_Swing", ModuleHintKind::Swing, "hint_seen_swing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        ASSERT_EQ(ModuleHintFor(c.templateName), c.kind);
        EXPECT_EQ(ModuleHintPrefKey(c.kind), c.key);
        EXPECT_FALSE(ModuleHintCaption(c.kind).empty());
    }
    // A module without a hint and an empty name both give no kind, not a default one.
    EXPECT_EQ(ModuleHintFor("Modul_Money"), std::nullopt);
    EXPECT_EQ(ModuleHintFor(""), std::nullopt);
}

}  // namespace
}  // namespace Harbix::Gildrun
