#pragma once
// `--open SCREEN`: once the home panel shows, taps its button for SCREEN (the shop, the song list
// or the settings) as a player would, once; "home" just stays there. Lets screenshots reach the
// menus without scripting the mouse.
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace gildrun::app {

class WindowOpener {
  public:
    static constexpr std::string_view kHome = "MainGame/PopupCanvas/PopUpParent/UI_PopUp_Upgrade";
    // The home panel's entry animation is over by then.
    static constexpr double kSettle = 0.6;

    explicit WindowOpener(std::string screen) : m_screen(std::move(screen)) {}

    // Between two frames.
    void BeforeFrame(engine::World& world, float dt);
    bool Done() const { return m_done; }

  private:
    std::string m_screen;
    double m_homeShown = 0.0;
    bool m_done = false;
};

}  // namespace gildrun::app
