#pragma once
// What the physics tests watch: every trigger contact a recorder's object gets, in order, as
// "<object> enter <other>" and "<object> exit <other>". Tests clear the log in SetUp.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace physics_test {

inline std::vector<std::string> g_log;

class ContactRecorder : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override {
        g_log.push_back(gameObject().Name() + " enter " + other.gameObject().Name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        g_log.push_back(gameObject().Name() + " exit " + other.gameObject().Name());
    }
};

}  // namespace physics_test
