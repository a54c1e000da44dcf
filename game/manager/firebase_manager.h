#pragma once
// The analytics and remote configuration service as the game uses it: the dependency check at
// start-up, fetch-and-activate of the remote configuration, and applying its values field by
// field onto the configuration in effect. A parameter the service does not hold leaves its field
// as it was. Main thread only; the service's answers arrive through Update.
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/base/singleton_mono.h"

namespace Harbix {

class FirebaseManager : public SingletonMono<FirebaseManager> {
  public:
    static constexpr std::string_view kTypeName = "FirebaseManager";
    static constexpr std::string_view AB_SEGMENT = "absegment";

    // Process-wide: the service is usable. Reset on a process restart.
    static bool IsInitSuccess();

    void Initialize();
    void InitializeRemoteConfig();
    void HandleRemoteConfigData();
    bool IsNetworkAvaiable() const;
    void SetCurrentScreen(std::string_view /*screenName*/) {}  // nothing to do here
    void SetUserProperti(std::string_view segmentValue);

    bool IsLoadRemoteCompleted = false;
    bool m_isInit = false;

  protected:
    void Start() override { Initialize(); }
    void Update() override;  // polls the service

  private:
    engine::Routine IESetUserProperti(std::string value);
};

}  // namespace Harbix
