#pragma once
// The runner's figure and its outfits: one outfit per wealth look and per gate look, each a set
// of colours and accessories. Every figure is built with all accessories; an outfit shows the
// ones it names, so a look is told apart at a glance and changing looks builds nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun {
class RunnerFigure;
}  // namespace Harbix::Gildrun

namespace Harbix::Gildrun::SceneLooks {

enum class Hat : std::uint8_t { None, Cap, TopHat, Crown, Cowboy, Beanie };
inline constexpr std::size_t kHatCount = 6;
// The accessory objects' names, by Hat (None has no object).
inline constexpr std::array<std::string_view, kHatCount> kHatNames = {
    "", "HatCap", "HatTopHat", "HatCrown", "HatCowboy", "HatBeanie"};
inline constexpr std::string_view kTieName = "Tie";
inline constexpr std::string_view kChainName = "Chain";
inline constexpr std::string_view kWingAnchorName = "WingAnchor";

struct Outfit {
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 shoes;
    glm::vec4 skin;
    glm::vec4 hair;
    Hat hat = Hat::None;
    glm::vec4 hatColor{1.0f};
    bool tie = false;
    glm::vec4 tieColor{1.0f};
    bool chain = false;
    // Shoulder width; richer looks stand broader.
    float build = 1.0f;
};

// A wealth look (0 Broke .. 3 Billionnaire) of the classic gameplay; `newCharacter` is the
// remote configuration's other character: the same outfits on another person.
Outfit WealthOutfit(std::size_t look, bool newCharacter);
// A look of the newer gameplay, one per "player" gate (0-9).
Outfit GateOutfit(std::size_t look);

// Builds the figure under a look whose origin is at the middle of its `height`, with its
// animation on the look (driven by `look`'s animator), and dresses it.
RunnerFigure* BuildRunnerFigure(engine::GameObject& look, float height, const Outfit& outfit);

}  // namespace Harbix::Gildrun::SceneLooks
