/*
 * Checks that a registered builder is run to make an object tree under a given parent, and that an
 * unknown name or a builder that throws gives null and an error in the log. Templates and log
 * sinks are static, so the fixture sets them up and clears them around each test.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Templates;

class Badge : public engine::Component {
  public:
    int value = 0;
    // Stays -1 if Awake never ran, which tells that apart from an Awake that saw the default 0.
    int valueSeenInAwake = -1;
    void Awake() override { valueSeenInAwake = value; }
};

class TemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Templates::Clear();
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(m_sink);
        Templates::Clear();
    }

    engine::World world;
    std::vector<std::string> errors;

  private:
    int m_sink = 0;
};

TEST_F(TemplatesTest, instantiate_builds_the_tree_and_awake_sees_builder_fields) {
    Templates::Register("UI/UI_PopUp_Revive", [](GameObject* parent) {
        GameObject* root = GameObject::Create("UI_PopUp_Revive", parent);
        GameObject* button = GameObject::Create("Button", root);
        // Set after the component has been added, so 42 is seen only if Awake runs later than
        // AddComponent.
        button->AddComponent<Badge>()->value = 42;
        return root;
    });
    ASSERT_TRUE(Templates::Exists("UI/UI_PopUp_Revive"));
    GameObject* canvas = GameObject::Create("Canvas");

    GameObject* popup = Templates::Instantiate("UI/UI_PopUp_Revive", canvas);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().Parent(), &canvas->transform());
    Badge* badge = world.Find("Canvas/UI_PopUp_Revive/Button")->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->valueSeenInAwake, 42);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TemplatesTest, unknown_or_failing_template_gives_null_and_an_error) {
    Templates::Register("Modul_Broken", [](GameObject* parent) -> GameObject* {
        // Puts objects into the world before it throws, so the failed build has something to clean
        // up.
        GameObject::Create("half built", parent)->AddComponent<Badge>();
        throw std::runtime_error("missing piece");
    });
    const std::size_t objectsBefore = world.ObjectCount();

    EXPECT_FALSE(Templates::Exists("Modul_Money"));
    EXPECT_EQ(Templates::Instantiate("Modul_Money"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Modul_Broken"), nullptr);
    // Stops here if an error is missing, as the lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Modul_Money"), std::string::npos);
    EXPECT_NE(errors[1].find("missing piece"), std::string::npos);
    // The tick lets the destruction of the half-built tree finish before the objects are counted.
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.ObjectCount(), objectsBefore) << "a failed build leaves nothing behind";

    Templates::Clear();
    EXPECT_FALSE(Templates::Exists("Modul_Broken"));
}

}  // namespace
