#pragma once
// A road piece to touch: a world, a runner tagged "Player" on a kinematic body, modules with
// trigger volumes, effect templates in the pool, and records of what the modules posted,
// played and pulsed.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptics.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "tests/engine/io/io_test_support.h"

namespace Harbix::Gildrun::testing {

// Put on every effect the pool hands out, so a test can find them.
class EffectMarker : public engine::Component {
  public:
    std::string name;
    std::size_t soundsAtSpawn = 0;  // effect sounds already played when it appeared
    void OnEnable() override { soundsAtSpawn = engine::Audio::Backend().EventLog().size(); }
};

class TrackFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -50.0f};

    void SetUp() override {
        engine::AppPaths::SetDataDir(dir / "data");
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        engine::Audio::SetBackend(nullptr);
        for (std::string_view name :
             {GildrunConfig::FxCollectMoney, GildrunConfig::FxSubMoney,
              GildrunConfig::FxCollectPortTrue, GildrunConfig::FxCollectPortFalse}) {
            RegisterEffect(name);
        }
        engine::Haptics::ResetCounts();
        RemoteConfig::Current().IDGamePlayVerion = 1;
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener(EventInGameConfig::OnUpdateScore,
                             EventCallback::Make(this, 1, [this](const EventPayload& p) {
                                 scores.push_back(p.GetInt());
                                 events.push_back("score " + std::to_string(p.GetInt()));
                             }));
        bus.RegisterListener(EventInGameConfig::OnPlayerChangeState,
                             EventCallback::Make(this, 2, [this](const EventPayload& p) {
                                 looks.push_back(p.GetInt());
                                 events.push_back("look " + std::to_string(p.GetInt()));
                             }));
        player = MakePlayer(GildrunConfig::TagPlayer);
        road = engine::GameObject::Create("Road");
        world.Tick(kStep);  // singletons wake before the first contact
        engine::Audio::Backend().ClearEventLog();
    }

    void TearDown() override {
        RemoteConfig::Reset();
        engine::Haptics::ResetCounts();
        engine::PlayerPrefs::Close();
        engine::AppPaths::SetDataDir({});
    }

    static void RegisterEffect(std::string_view name) {
        if (engine::Templates::Exists(name)) return;
        std::string owned(name);
        engine::Templates::Register(owned, [owned](engine::GameObject* parent) {
            engine::GameObject* fx = engine::GameObject::Create(owned, parent);
            fx->AddComponent<EffectMarker>()->name = owned;
            return fx;
        });
    }

    engine::GameObject* MakePlayer(std::string_view tag) {
        engine::GameObject* go = engine::GameObject::Create(std::string(tag) + "Runner");
        go->SetTag(std::string(tag));
        go->transform().SetPosition(kAway);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }

    // A module on the road at z, with a trigger volume.
    template <class T>
    T* MakeModule(std::string name, float z = 10.0f) {
        engine::World::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create(std::move(name), road);
        go->transform().SetLocalPosition({0.0f, 0.0f, z});
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return go->AddComponent<T>();
    }

    // Moves the runner into the module and steps one frame.
    void Touch(engine::Component& module, engine::GameObject* who = nullptr) {
        (who ? who : player)->transform().SetPosition(module.transform().Position());
        world.Tick(kStep);
    }
    void Leave(engine::GameObject* who = nullptr) {
        (who ? who : player)->transform().SetPosition(kAway);
        world.Tick(kStep);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& record : engine::Audio::Backend().EventLog()) out.push_back(record.path);
        return out;
    }
    std::vector<EffectMarker*> Effects() const {
        std::vector<EffectMarker*> out;
        world.FindObjectsOfType(out);
        return out;
    }

    engine::testing::TempDir dir;
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::GameObject* road = nullptr;
    // Light pulses the road asked of the phone (vibration is on in a fresh profile).
    static int Pulses() { return engine::Haptics::Count(engine::HapticImpact::Light); }
    std::vector<int> scores;
    std::vector<int> looks;
    std::vector<std::string> events;  // score and look posts, in order
};

}  // namespace Harbix::Gildrun::testing
