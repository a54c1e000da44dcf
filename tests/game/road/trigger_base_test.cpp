/*
 * Moves tagged runners into road modules and checks what each contact posts, plays and pulses.
 * Each test builds its modules through the fixture, then pairs a touch with a leave, one world
 * tick each, because the modules react to entering and leaving and not to staying. The assertions
 * read the fixture's records.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/finale/trigger_tut.h"
#include "game/road/double_question.h"
#include "game/road/gate_tuning.h"
#include "game/road/random_question.h"
#include "game/road/single_question.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun {
namespace {

using TriggerBaseTest = testing::TrackFixture;

TEST_F(TriggerBaseTest, contact_by_anything_but_the_player_does_nothing) {
    auto* money = MakeModule<SingleQuestion>("Modul_Money", 10.0f);
    money->m_questionValue = 5;
    money->m_typeOfModul = SoundType::Monney;
    auto* gate = MakeModule<DoubleQuestion>("Modul_True", 20.0f);
    gate->m_arrayGateContents = MakeGateContents(GateTuning::TrueGateValues);
    gate->SetUp(GateTypes::player1, 2);
    auto* casino = MakeModule<RandomQuestion>("Modul_Casino", 30.0f);
    casino->m_optionsRewards = {{10.0f, 3}};
    // This tick runs the new modules' first frame before the log is cleared, so the sounds checked
    // below can come only from contacts.
    world.Tick(kStep);
    engine::Audio::Backend().ClearEventLog();

    for (std::string_view tag : {std::string_view("Untagged"), GildrunConfig::TagWeapon}) {
        engine::GameObject* other = MakePlayer(tag);
        for (engine::Component* module : std::vector<engine::Component*>{money, gate, casino}) {
            Touch(*module, other);
            Leave(other);
            EXPECT_TRUE(module->gameObject().ActiveSelf()) << tag << " " << module->TypeName();
        }
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Pulses(), 0);
}

TEST_F(TriggerBaseTest, tutorial_marker_goes_on_any_contact) {
    auto* marker = MakeModule<Trigger_Tut>(std::string(GildrunConfig::TutInGame));
    // The weapon tag, ignored by the modules in the test above, is enough to switch this marker
    // off.
    Touch(*marker, MakePlayer(GildrunConfig::TagWeapon));
    EXPECT_FALSE(marker->gameObject().ActiveSelf());
    EXPECT_EQ(Pulses(), 0);
}

TEST_F(TriggerBaseTest,
       own_handling_then_template_actions_once_per_entry_and_exit_action_on_leave) {
    auto* item = MakeModule<SingleQuestion>("Modul_Books");
    item->m_questionValue = 2;
    item->m_dontDestroyWhenTriger = true;
    std::vector<std::string> log;
    // The empty middle action must be skipped without stopping the one after it. The first action
    // records how many scores exist when it runs, so "after 1 posts" proves the score was posted
    // before the actions.
    item->m_eventOnTrigerPlayer = {
        [&] { log.push_back("first after " + std::to_string(scores.size()) + " posts"); },
        {},
        [&] { log.push_back("second"); },
    };
    item->m_eventOnTrigerExitPlayer = [&] { log.push_back("exit"); };

    Touch(*item);
    for (int i = 0; i < 5; ++i) world.Tick(kStep);  // staying in contact
    EXPECT_EQ(log, (std::vector<std::string>{"first after 1 posts", "second"}));
    EXPECT_EQ(Pulses(), 1);

    Leave();
    Touch(*item);
    EXPECT_EQ(log, (std::vector<std::string>{"first after 1 posts", "second", "exit",
                                             "first after 2 posts", "second"}));
    EXPECT_EQ(Pulses(), 2);
}

}  // namespace
}  // namespace Harbix::Gildrun
