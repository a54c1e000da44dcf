#pragma once
// The one coin counter of every screen: a rounded pill with the coin icon at its left end and
// the count to its right, written with FormatCount and shrunk to fit the pill when it is still
// too wide. Text, icon and pill are siblings under the caller's parent, so each screen keeps
// the object names its code and checks know.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Harbix::Gildrun {

// How wide a line of the UI font (bold) is, outline included, in the units of fontSize. It errs
// on the wide side, so text fitted with it never spills out of its room.
float CounterTextWidth(std::string_view text, float fontSize, float outlineWidth);

// The largest size up to fontSize at which text fits `room` units wide.
float FitFontSize(std::string_view text, float fontSize, float room, float outlineWidth);

// On a count's text object: the room it has and its full size; the count shrinks from there.
class CoinCounter : public engine::Component {
  public:
    float m_room = 0.0f;       // canvas units; 0 never shrinks
    float m_fontSize = 54.0f;  // the size a short count is written at

    void SetCount(long long coins);
    std::string_view TypeName() const override { return "CoinCounter"; }
};

// Writes a coin count into a text: FormatCount ("0", "9999", "12.3K"), fitted to its pill when
// the text carries a CoinCounter. A null text is skipped.
void ShowCoins(engine::ui::Text* text, long long coins);

namespace UIStyle {

// The coin: a gold disc with a dark "$", `diameter` wide, letting taps through.
engine::ui::Image* CoinIcon(engine::GameObject* parent, std::string name, glm::vec3 local,
                            float diameter);

// The width a pill of `size` leaves its count.
float CoinPillRoom(glm::vec2 size);

struct CoinPillNames {
    std::string pill = "CoinBar";
    std::string icon = "CoinIcon";
    std::string text = "TxtCoin";
};

// A coin pill of `size` centred at `local` under `parent`: the bar, the icon inside its left
// end and the count (shown as "0") filling the rest. Returns the count's text. With no pill
// name the parent is the bar and only the icon and the count are made.
engine::ui::Text* CoinPill(engine::GameObject* parent, glm::vec3 local, glm::vec2 size,
                           float fontSize, glm::vec4 barColor, glm::vec4 textColor,
                           const CoinPillNames& names = {});

}  // namespace UIStyle
}  // namespace Harbix::Gildrun
