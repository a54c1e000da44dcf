/*
 * Exercises an event bus on which callbacks are registered under string or enum identifiers and a
 * post runs them at once, in order of registration. Handlers append "label:value" to one shared
 * list, so comparing that list shows who ran, with which value and in what order. The fixture
 * clears the list before each test and supplies the World in which the listeners and the
 * dispatcher live. A separate test covers the typed payload that a post hands to its handlers.
 */
#include "game/base/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher_extension.h"
#include "tests/support/log_capture.h"

namespace {

using engine::GameObject;
using engine::World;

// Shared by the listeners so that the order of calls across them is kept. It outlives a single
// test, which is why SetUp clears it.
std::vector<std::string> g_calls;

class Listener : public engine::Component {
  public:
    std::string label = "l";
    std::function<void(const EventPayload&)> onScore;  // extra behaviour inside the handler

    void OnScore(const EventPayload& payload) {
        // Recorded before the extra behaviour runs, so a handler that posts again or throws has
        // already left its own entry ahead of what follows.
        g_calls.push_back(label + ":" + std::to_string(payload.GetInt()));
        if (onScore) onScore(payload);
    }
    void OnCoin() { g_calls.push_back(label + ":coin"); }

    // Builds a new callback on each call. Removal with such a fresh one still works because
    // callbacks are compared by receiver and handler.
    EventCallback Score() { return MakeCallback(this, &Listener::OnScore); }
    EventCallback Coin() { return MakeCallback(this, &Listener::OnCoin); }
};

class EventDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }

    // Each listener gets a game object of its own, so a test can destroy one receiver and leave
    // the others alive.
    Listener* Make(const std::string& label) {
        auto* l = GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        return l;
    }

    // Must stay declared before bus: members are initialised in order of declaration, and the
    // dispatcher is fetched when the world already exists.
    World world;
    EventDispatcher& bus = EventDispatcher::Instance();
};

TEST_F(EventDispatcherTest, callbacks_for_the_same_receiver_and_handler_compare_equal) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EXPECT_EQ(MakeCallback(a, &Listener::OnScore), MakeCallback(a, &Listener::OnScore));
    EXPECT_FALSE(MakeCallback(a, &Listener::OnScore) == MakeCallback(b, &Listener::OnScore));
    EXPECT_FALSE(MakeCallback(a, &Listener::OnScore) == MakeCallback(a, &Listener::OnCoin));
    // With a lambda, the key stands in for the handler. The two lambdas have different types, yet
    // the callbacks are equal because receiver and key match.
    EXPECT_EQ(MakeCallback(a, 7, [](const EventPayload&) {}),
              MakeCallback(a, 7, [](const EventPayload&) {}));
    // The type of the key counts as well as its value: int 7 and unsigned 7u do not match.
    EXPECT_FALSE(MakeCallback(a, 7, [](const EventPayload&) {}) ==
                 MakeCallback(a, 7u, [](const EventPayload&) {}));
}

TEST_F(EventDispatcherTest, registered_twice_runs_twice_and_one_removal_leaves_one) {
    Listener* a = Make("a");
    bus.RegisterListener("OnUpdateScore", a->Score());
    // Duplicates are not merged, so this adds a second entry and the post below reaches the
    // listener twice.
    bus.RegisterListener("OnUpdateScore", a->Score());
    bus.PostEvent("OnUpdateScore", 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:5", "a:5"}));

    g_calls.clear();
    bus.RemoveListener("OnUpdateScore", a->Score());
    bus.PostEvent("OnUpdateScore", 6);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:6"}));
}

TEST_F(EventDispatcherTest, removal_takes_the_last_occurrence_only) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    bus.RegisterListener("e", a->Score());
    bus.RegisterListener("e", b->Score());
    bus.RegisterListener("e", a->Score());
    // The entries are a, b, a. Taking out the last match leaves a, b; taking out the first would
    // leave b, a and change the order of the calls.
    bus.RemoveListener("e", a->Score());
    // This callback was never registered, so its removal has to leave the other entries alone.
    bus.RemoveListener("e", Make("never")->Score());
    bus.PostEvent("e", 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventDispatcherTest, removals_during_a_post_apply_from_the_next_post) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    // Both removals happen while the first post is running. That post still calls b, since it
    // keeps to the listeners it started with; the second post finds none.
    a->onScore = [&](const EventPayload&) {
        bus.RemoveListener("e", b->Score());  // not reached yet
        bus.RemoveListener("e", a->Score());  // itself
    };
    bus.RegisterListener("e", a->Score());
    bus.RegisterListener("e", b->Score());

    bus.PostEvent("e", 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1"}));
    g_calls.clear();
    bus.PostEvent("e", 2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventDispatcherTest, a_listener_added_during_a_post_is_first_called_by_the_next) {
    Listener* a = Make("a");
    Listener* late = Make("late");
    bool added = false;
    a->onScore = [&](const EventPayload&) {
        // std::exchange returns the old value and sets the flag, so only the first call registers.
        // Without it the second post would add another entry for late.
        if (std::exchange(added, true)) return;
        bus.RegisterListener("e", late->Score());
    };
    bus.RegisterListener("e", a->Score());
    bus.PostEvent("e", 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1"}));
    bus.PostEvent("e", 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
}

TEST_F(EventDispatcherTest, enum_and_string_identifiers_never_interfere) {
    Listener* hx = Make("hx");
    Listener* text = Make("text");
    bus.RegisterListener(HxEventID::CoinChanged, hx->Coin());
    bus.RegisterListener("CoinChanged", text->Coin());
    // A string of digits is still a string identifier, so a post with an enum value must not reach
    // it.
    bus.RegisterListener("28", text->Coin());

    bus.PostEvent(HxEventID::CoinChanged);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hx:coin"}));
    g_calls.clear();
    bus.PostEvent("CoinChanged");
    bus.PostEvent("coinchanged");  // exact, case-sensitive match
    EXPECT_EQ(g_calls, (std::vector<std::string>{"text:coin"}));
    g_calls.clear();
    // The two removals are crossed: each names a handler registered only under the other
    // identifier. Neither finds a match, so both handlers still run below.
    bus.RemoveListener(HxEventID::CoinChanged, text->Coin());
    bus.RemoveListener("CoinChanged", hx->Coin());
    bus.PostEvent(HxEventID::CoinChanged);
    bus.PostEvent("CoinChanged");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hx:coin", "text:coin"}));
}

TEST_F(EventDispatcherTest, nested_posts_keep_the_outer_post_intact) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* inner = Make("inner");
    int depth = 0;
    a->onScore = [&](const EventPayload& payload) {
        // The old depth is 0 for the outer post and 1 for the nested one. Without this return,
        // each post of "e" would start another and never end.
        if (depth++ > 0) return;
        bus.PostEvent("other", payload.GetInt() * 10);
        bus.PostEvent("e", payload.GetInt() + 1);  // the same event, one level down
    };
    bus.RegisterListener("e", a->Score());
    bus.RegisterListener("e", b->Score());
    bus.RegisterListener("other", inner->Score());

    bus.PostEvent("e", 1);
    // Nested posts run to their end at once instead of being queued. a:1 is recorded, "other" gets
    // 1 * 10, then "e" with 2 runs through a and b, and only then does the outer post go on to b
    // with its own value, 1.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "inner:10", "a:2", "b:2", "b:1"}));
}

TEST_F(EventDispatcherTest, a_throwing_callback_ends_the_post_and_reaches_the_poster) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->onScore = [](const EventPayload&) { throw std::runtime_error("boom"); };
    bus.RegisterListener("e", a->Score());
    bus.RegisterListener("e", b->Score());

    EXPECT_THROW(bus.PostEvent("e", 1), std::runtime_error);
    // a was recorded before it threw, and b was not reached.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1"}));

    // With the throwing behaviour gone, the next post shows that both registrations survived the
    // exception.
    a->onScore = nullptr;
    bus.PostEvent("e", 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

TEST_F(EventDispatcherTest, posting_to_an_emptied_entry_removes_it_and_unknown_ids_are_silent) {
    LogCapture log;
    Listener* a = Make("a");
    bus.RegisterListener(HxEventID::LoadSongSuccess, a->Coin());
    bus.RemoveListener(HxEventID::LoadSongSuccess, a->Coin());
    // Removing the last listener leaves an empty entry behind; it is the next post that drops it.
    EXPECT_TRUE(bus.HasEntry(HxEventID::LoadSongSuccess));
    bus.PostEvent(HxEventID::LoadSongSuccess);
    EXPECT_FALSE(bus.HasEntry(HxEventID::LoadSongSuccess));

    // Posting to or removing from an identifier without an entry neither fails nor logs.
    bus.PostEvent("nobody");
    bus.RemoveListener("nobody", a->Coin());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(EventDispatcherTest, callbacks_of_a_destroyed_receiver_are_skipped) {
    Listener* gone = Make("gone");
    Listener* kept = Make("kept");
    bus.RegisterListener("e", gone->Score());
    bus.RegisterListener("e", kept->Score());
    GameObject::Destroy(&gone->gameObject());
    // The tick lets the destruction go through before the post. The callback was not unregistered,
    // so the bus itself has to skip it.
    world.Tick(1.0f / 60);

    bus.PostEvent("e", 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"kept:3"}));
}

TEST_F(EventDispatcherTest, extension_forwards_and_removal_never_creates_a_dispatcher) {
    Listener* a = Make("a");
    // The free functions take the component first and reach the same bus that the fixture refers
    // to.
    RegisterListener(a, "e", a->Score());
    PostEvent(a, "e", 4);
    RemoveListener(a, "e", a->Score());
    PostEvent(a, "e", 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:4"}));

    // After the tick below, bus refers to a destroyed object and must not be used in the rest of
    // this test.
    GameObject::Destroy(&bus.gameObject());
    world.Tick(1.0f / 60);
    ASSERT_EQ(EventDispatcher::InstanceIfExists(), nullptr);
    // Removal has to look for an existing dispatcher only. Going through Instance() could bring a
    // new one to life just to remove nothing from it.
    RemoveListener(a, HxEventID::CoinChanged, a->Coin());
    EXPECT_EQ(EventDispatcher::InstanceIfExists(), nullptr);
    EXPECT_EQ(world.Find("EventDispatcher"), nullptr);
}

TEST(EventPayloadTest, reading_the_wrong_type_logs_and_returns_the_default) {
    World world;
    GameObject* object = GameObject::Create("O");
    auto* listener = object->AddComponent<Listener>();

    EXPECT_EQ(EventPayload(7).GetInt(), 7);
    EXPECT_TRUE(EventPayload(true).GetBool());
    EXPECT_FLOAT_EQ(EventPayload(0.5f).GetFloat(), 0.5f);
    EXPECT_EQ(EventPayload(glm::vec3(1, 2, 3)).GetVector3(), glm::vec3(1, 2, 3));
    EXPECT_EQ(EventPayload("text").GetString(), "text");
    EXPECT_EQ(EventPayload(object).GetGameObject(), object);
    EXPECT_EQ(EventPayload(&object->transform()).GetTransform(), &object->transform());
    EXPECT_EQ(EventPayload(listener).GetComponent<Listener>(), listener);
    EXPECT_EQ(EventPayload(HxEventID::CoinChanged).GetEnum<HxEventID>(), HxEventID::CoinChanged);
    EXPECT_TRUE(EventPayload().IsEmpty());

    // Starts after the valid reads, so the count of five below belongs to the mismatched reads
    // alone.
    LogCapture log;
    // Types are not converted: 1.5f is not cut to 1, and in the next line the integer 1 does not
    // count as true.
    EXPECT_EQ(EventPayload(1.5f).GetInt(), 0);
    EXPECT_FALSE(EventPayload(1).GetBool());
    EXPECT_EQ(EventPayload().GetString(), "");
    EXPECT_EQ(EventPayload(3).GetGameObject(), nullptr);
    // The object does carry a Listener, but a payload holding a game object is not searched for
    // its components.
    EXPECT_EQ(EventPayload(object).GetComponent<Listener>(), nullptr);
    EXPECT_EQ(log.lines.size(), 5u);
    for (const auto& [level, text] : log.lines) EXPECT_EQ(level, engine::LogLevel::Error) << text;
}

}  // namespace
