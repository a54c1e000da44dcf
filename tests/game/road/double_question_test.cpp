/*
 * Checks how a gate turns its theme into a value, one visible look and a signed label, and what
 * passing it causes. MakeGate builds a gate from a value table, SetUp picks the theme, and Touch
 * sets off the pass, whose scores, sounds, effects and events the track fixture gathers. A value
 * of 1 or more counts as a gain, and zero or less as a loss. The edge cases are a zero value, a
 * theme outside the enumeration and a content list shorter than the list of themes.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/gildrun_sound_path.h"
#include "game/road/double_question.h"
#include "game/road/gate_tuning.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun {
namespace {

class DoubleQuestionTest : public testing::TrackFixture {
  protected:
    // A gate with one look object per theme and a label.
    DoubleQuestion* MakeGate(const std::array<int, GateTypesCount>& values, float z = 10.0f) {
        // Looks and label are children of the gate, in the same order as the value table, so an
        // index into m_arrayGateContents is also the theme's number.
        auto* gate = MakeModule<DoubleQuestion>("Modul_True", z);
        gate->m_arrayGateContents = MakeGateContents(values);
        for (GateData& entry : gate->m_arrayGateContents) {
            entry.Prefabs = engine::GameObject::Create(entry.Name, &gate->gameObject());
        }
        gate->m_txtGateValue =
            engine::GameObject::Create("Label", &gate->gameObject())->AddComponent<TextMesh>();
        return gate;
    }
};

TEST_F(DoubleQuestionTest, theme_picks_value_look_and_signed_label_for_every_gate_type) {
    struct Template {
        const char* name;
        const std::array<int, GateTypesCount>& values;
        bool gains;
    };
    // One gate per template goes through all themes in turn, so each SetUp must also undo what the
    // previous theme left switched on.
    for (const Template& t : {Template{"Modul_True", GateTuning::TrueGateValues, true},
                              Template{"Modul_False", GateTuning::FalseGateValues, false}}) {
        DoubleQuestion* gate = MakeGate(t.values);
        for (std::size_t type = 0; type < GateTypesCount; ++type) {
            SCOPED_TRACE(std::string(t.name) + " " +
                         std::string(GateTypeName(static_cast<GateTypes>(type))));
            gate->SetUp(static_cast<GateTypes>(type), t.gains ? 2 : -2);
            EXPECT_EQ(gate->m_gateType, static_cast<GateTypes>(type));
            EXPECT_EQ(gate->m_value, t.values[type]);
            // A true gate must gain and a false one must not, or it shows the other's effect.
            EXPECT_EQ(gate->m_value >= 1, t.gains);
            // The expected text is the value times 100 written in full, so 3 on a true gate reads
            // "+300$". This holds only while the table values are small enough that the label is
            // not shortened to the K form.
            EXPECT_EQ(gate->m_txtGateValue->text,
                      (t.gains ? "+" : "-") + std::to_string(std::abs(t.values[type]) * 100) + "$");
            // Exactly one look may be active, the one at the theme's own index.
            for (std::size_t look = 0; look < GateTypesCount; ++look) {
                EXPECT_EQ(gate->m_arrayGateContents[look].Prefabs->ActiveSelf(), look == type);
            }
        }
    }
}

TEST_F(DoubleQuestionTest, label_carries_the_sign_and_zero_reads_zero) {
    struct Case {
        int value;
        const char* label;
    };
    // The label is the value times 100: 12 gives "+1200$", while -150 gives 15000, which is
    // shortened to "-15K$". Zero carries no sign.
    const Case cases[] = {{-5, "-500$"}, {12, "+1200$"}, {0, "0$"}, {-150, "-15K$"}};
    std::array<int, GateTypesCount> values{};
    DoubleQuestion* gate = MakeGate(values);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is changed in the content list between calls, so this also needs SetUp to read
        // the list afresh each time.
        gate->m_arrayGateContents[ToIndex(GateTypes::Study)].GateValue = c.value;
        gate->SetUp(GateTypes::Study, 2);
        EXPECT_EQ(gate->m_txtGateValue->text, c.label);
    }
}

TEST_F(DoubleQuestionTest, passed_gate_posts_its_value_once_then_goes_with_the_true_effect) {
    DoubleQuestion* gate = MakeGate(GateTuning::TrueGateValues);
    gate->SetUp(GateTypes::Working, 2);
    const glm::vec3 gatePosition = gate->transform().Position();

    Touch(*gate);
    // Several ticks pass after the touch, so a gate that posted again on a later tick would add a
    // second score and fail the comparison below.
    for (int i = 0; i < 5; ++i) world.Tick(kStep);

    EXPECT_EQ(scores, std::vector<int>{GateTuning::TrueGateValues[ToIndex(GateTypes::Working)]});
    EXPECT_FALSE(gate->gameObject().ActiveSelf());
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{std::string(GildrunSoundPath::Gate_True)});
    const auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->name, GildrunConfig::FxCollectPortTrue);
    // The effect hangs from the road and not from the gate, which has just been switched off and
    // would hide its children with it.
    EXPECT_EQ(effects[0]->transform().Parent(), &road->transform());
    EXPECT_FLOAT_EQ(effects[0]->transform().Position().y, gatePosition.y + 1.0f);
}

// SetUp gets the same second argument, 2, as the true gates do, yet the false sound and effect
// follow: the gate's value decides, not that argument.
TEST_F(DoubleQuestionTest, zero_gate_counts_as_false) {
    std::array<int, GateTypesCount> values{};
    DoubleQuestion* gate = MakeGate(values);
    gate->SetUp(GateTypes::Tinder, 2);
    Touch(*gate);
    EXPECT_EQ(scores, std::vector<int>{0});
    EXPECT_EQ(Sounds(), std::vector<std::string>{std::string(GildrunSoundPath::Gates_False)});
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->name, GildrunConfig::FxCollectPortFalse);
}

TEST_F(DoubleQuestionTest, look_themes_switch_the_runner_only_in_the_newer_gameplay) {
    struct Case {
        int version;
        GateTypes type;
        std::vector<std::string> events;
    };
    const int v3 = GateTuning::TrueGateValues[ToIndex(GateTypes::player3)];
    const int v10 = GateTuning::TrueGateValues[ToIndex(GateTypes::player10)];
    const int vTik = GateTuning::TrueGateValues[ToIndex(GateTypes::Tiktok)];
    // Versions 1 and 2 switch the look, 0 and -1 do not. The look number is one below the number
    // in the theme's name (player3 gives look 2), and the look event comes before the score.
    // Tiktok has no look to switch to, so it only scores.
    const Case cases[] = {
        {1, GateTypes::player3, {"look 2", "score " + std::to_string(v3)}},
        {2, GateTypes::player10, {"look 9", "score " + std::to_string(v10)}},
        {0, GateTypes::player3, {"score " + std::to_string(v3)}},
        {-1, GateTypes::player10, {"score " + std::to_string(v10)}},
        {1, GateTypes::Tiktok, {"score " + std::to_string(vTik)}},
        // A theme outside the enumeration (bad note data) is worth nothing and changes no look.
        {1, static_cast<GateTypes>(25), {"score 0"}},
    };
    DoubleQuestion* gate = MakeGate(GateTuning::TrueGateValues);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::string(GateTypeName(c.type)));
        // The pool hands the gate out again: activation reads the version, then the spawner
        // sets the theme.
        RemoteConfig::Current().IDGamePlayVerion = c.version;
        gate->gameObject().SetActive(true);
        gate->SetUp(c.type, 2);
        // Cleared after SetUp, so that only what the touch causes is compared.
        events.clear();
        Touch(*gate);
        EXPECT_EQ(events, c.events);
        // The same gate serves every case, so the contact is ended before the next pass touches it
        // again.
        Leave();
    }
}

TEST_F(DoubleQuestionTest, short_content_list_is_logged_and_worth_nothing) {
    // Built without MakeGate, so this test gives the gate no look objects and no label; SetUp has
    // to manage without them.
    auto* gate = MakeModule<DoubleQuestion>("Modul_False");
    gate->m_arrayGateContents = MakeGateContents(GateTuning::FalseGateValues);
    // Keeps entries 0 to 4. player1 lies past that end and is worth 0, while Shopping lies inside
    // it and keeps its table value.
    gate->m_arrayGateContents.resize(5);
    gate->SetUp(GateTypes::player1, -2);
    EXPECT_EQ(gate->m_value, 0);
    gate->SetUp(GateTypes::Shopping, -2);
    EXPECT_EQ(gate->m_value, GateTuning::FalseGateValues[ToIndex(GateTypes::Shopping)]);
}

}  // namespace
}  // namespace Harbix::Gildrun
