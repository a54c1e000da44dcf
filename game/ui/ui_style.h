#pragma once
// The game's one look for its screens: gold, green and purple on rounded panels, bold white text
// with a dark outline. Sizes are units of the 1080x1920 reference canvas; buttons are at least
// a thumb wide and tall.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Harbix::Gildrun::UIStyle {

inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGoldDark{0.80f, 0.52f, 0.05f, 1.0f};
inline constexpr glm::vec4 kGreen{0.22f, 0.78f, 0.33f, 1.0f};
inline constexpr glm::vec4 kPurple{0.50f, 0.27f, 0.86f, 1.0f};
inline constexpr glm::vec4 kPurpleDark{0.23f, 0.12f, 0.42f, 0.96f};
inline constexpr glm::vec4 kPanel{0.31f, 0.17f, 0.56f, 1.0f};
inline constexpr glm::vec4 kCard{0.42f, 0.26f, 0.70f, 1.0f};
inline constexpr glm::vec4 kRed{0.91f, 0.30f, 0.30f, 1.0f};
inline constexpr glm::vec4 kGrey{0.55f, 0.53f, 0.62f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kOutline{0.15f, 0.06f, 0.28f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

inline constexpr float kTitleSize = 76.0f;
inline constexpr float kBodySize = 50.0f;
inline constexpr float kButtonSize = 56.0f;
inline constexpr float kSmallSize = 40.0f;
inline constexpr float kOutlineWidth = 5.0f;
inline constexpr float kPanelRadius = 56.0f;
inline constexpr float kButtonRadius = 36.0f;
inline constexpr glm::vec2 kButtonMin{160.0f, 120.0f};

// A root canvas on `object`, scaled so that the whole reference resolution fits the screen.
void MakeCanvas(engine::GameObject& object, int sortingOrder);

// A rounded rectangle on `object` (which has no Image yet). Taps stop on it.
engine::ui::Image* Panel(engine::GameObject& object, glm::vec2 size, glm::vec4 color,
                         float radius = kPanelRadius);
// The same on a new child at `local`.
engine::ui::Image* PanelChild(engine::GameObject* parent, std::string name, glm::vec3 local,
                              glm::vec2 size, glm::vec4 color, float radius = kPanelRadius);

// Bold outlined text on `object`; it lets taps through to what is under it.
engine::ui::Text* Style(engine::ui::Text& text, float fontSize, glm::vec4 color = kWhite);
// The same on a new child at `local`.
engine::ui::Text* Label(engine::GameObject* parent, std::string name, std::string_view text,
                        glm::vec3 local, float fontSize, glm::vec4 color = kWhite);
// A popup's heading near the top of a panel of `panelHeight`.
engine::ui::Text* Title(engine::GameObject* parent, std::string_view text, float panelHeight);

// Dresses an existing button object: a rounded face of at least thumb size that takes the tap,
// a pressed tint, and a centred caption (child "Label"; none when `caption` is empty).
engine::ui::Text* DressButton(engine::GameObject& button, glm::vec3 local, glm::vec2 size,
                              glm::vec4 color, std::string_view caption,
                              float fontSize = kButtonSize);
// A red "X" sitting on the top right corner of a panel of `panelSize` centred on its parent.
void DressCloseButton(engine::GameObject& button, glm::vec2 panelSize);

// A gear, `diameter` wide, centred at `local` under `parent`: a ring with eight teeth around a
// hole of `holeColor`. Lets taps through to the button it sits on.
engine::GameObject* GearIcon(engine::GameObject* parent, std::string name, glm::vec3 local,
                             float diameter, glm::vec4 color, glm::vec4 holeColor);
// The one settings button: a purple square face with the gear on it.
void DressSettingsButton(engine::GameObject& button, glm::vec3 local);
// The one back button of every screen: a purple face with a white arrow pointing left.
void DressBackButton(engine::GameObject& button, glm::vec3 local);
inline constexpr glm::vec2 kBackButtonSize{190.0f, 130.0f};
inline constexpr glm::vec2 kSettingsButtonSize{150.0f, 130.0f};

}  // namespace Harbix::Gildrun::UIStyle
