#pragma once
// The game's outside services, one port each, owned here. Every port starts as its stand-in
// (stand_ins.h) and goes back to it on a process restart; the game's start-up installs the real
// implementations in one place (ConnectGameServices). Tests swap one with a ScopedPort.
//
//   Ports::Analytics().LogEvent("popup_update_game_show");
//   ScopedPort<IAds> ads(std::make_shared<RecordingAds>());
#include <memory>
#include <utility>

#include "game/ports/ads.h"
#include "game/ports/analytics.h"
#include "game/ports/device.h"
#include "game/ports/localization.h"
#include "game/ports/review.h"
#include "game/ports/scene_loader.h"

namespace Harbix::Gildrun {

class Ports {
  public:
    static IAnalytics& Analytics() { return Get<IAnalytics>(); }
    static IAds& Ads() { return Get<IAds>(); }
    static IDevice& Device() { return Get<IDevice>(); }
    static ILocalization& Localization() { return Get<ILocalization>(); }
    static IReview& Review() { return Get<IReview>(); }
    static ISceneLoader& Scenes() { return Get<ISceneLoader>(); }

    // Puts `port` in place (null puts the stand-in back) and returns the one it replaces.
    template <class Port>
    static std::shared_ptr<Port> Install(std::shared_ptr<Port> port);
    // Every port back to its stand-in.
    static void UseStandIns();

  private:
    template <class Port>
    static Port& Get();
};

// Installs a port for the lifetime of a scope, then puts the previous one back. The scope
// shares the port, so a process restart in between (back to the stand-ins) leaves it alive.
template <class Port, class Impl = Port>
class ScopedPort {
  public:
    explicit ScopedPort(std::shared_ptr<Impl> port = std::make_shared<Impl>())
        : m_port(std::move(port)), m_previous(Ports::Install<Port>(m_port)) {}
    ~ScopedPort() { Ports::Install<Port>(std::move(m_previous)); }
    ScopedPort(const ScopedPort&) = delete;
    ScopedPort& operator=(const ScopedPort&) = delete;

    Impl& operator*() const { return *m_port; }
    Impl* operator->() const { return m_port.get(); }
    // In place again after a process restart put the stand-in back.
    void Reinstall() const { Ports::Install<Port>(m_port); }

  private:
    std::shared_ptr<Impl> m_port;
    std::shared_ptr<Port> m_previous;
};

}  // namespace Harbix::Gildrun
