#include "game/ui/coin_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "game/base/format_string.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

// Advances of the bold UI face (DejaVu Sans Bold) as fractions of the font size, rounded up.
float Advance(char c) {
    switch (c) {
        case '.':
        case ',':
            return 0.40f;
        case '-':
            return 0.44f;
        case '+':
            return 0.84f;
        case 'K':
            return 0.80f;
        case 'M':
            return 1.0f;
        case 'B':
            return 0.77f;
        case 'T':
            return 0.69f;
        case ' ':
            return 0.35f;
        default:
            // Digits are 0.70; anything else counts as a wide glyph.
            return (c >= '0' && c <= '9') ? 0.71f : 0.85f;
    }
}

// Counts never go below this; a tiny count reads worse than a shortened one.
constexpr float kMinFontSize = 20.0f;
// Padding inside the pill, each side of the count and beside the icon.
constexpr float kPillPadding = 14.0f;
constexpr float kIconShare = 0.74f;  // icon diameter over pill height

// A text's width is em * fontSize + fixed.
struct Measure {
    float em = 0.0f;
    float fixed = 0.0f;
};

Measure MeasureOf(std::string_view text, float outlineWidth) {
    // The first and last glyphs' side bearings, and a pixel of rounding each side.
    constexpr float kBearings = 0.1f;
    Measure m{kBearings, 2.0f * std::max(0.0f, outlineWidth) + 2.0f};
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) == 0x80u) continue;  // UTF-8 trail bytes
        m.em += Advance(c);
    }
    return m;
}

}  // namespace

float CounterTextWidth(std::string_view text, float fontSize, float outlineWidth) {
    const Measure m = MeasureOf(text, outlineWidth);
    return m.em * fontSize + m.fixed;
}

float FitFontSize(std::string_view text, float fontSize, float room, float outlineWidth) {
    if (!(room > 0.0f) || text.empty()) return fontSize;
    const Measure m = MeasureOf(text, outlineWidth);
    if (m.em * fontSize + m.fixed <= room) return fontSize;
    const float fitted = std::floor((room - m.fixed) / m.em);
    return std::clamp(fitted, std::min(kMinFontSize, fontSize), fontSize);
}

void CoinCounter::SetCount(long long coins) {
    engine::ui::Text* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    text->text = FormatCount(coins);
    text->fontSize = FitFontSize(text->text, m_fontSize, m_room, text->outlineWidth);
}

void ShowCoins(engine::ui::Text* text, long long coins) {
    if (!text) return;
    if (auto* counter = text->GetComponent<CoinCounter>()) {
        counter->SetCount(coins);
        return;
    }
    text->text = FormatCount(coins);
}

namespace UIStyle {

engine::ui::Image* CoinIcon(engine::GameObject* parent, std::string name, glm::vec3 local,
                            float diameter) {
    engine::ui::Image* icon =
        PanelChild(parent, std::move(name), local, {diameter, diameter}, kGold, 0.5f * diameter);
    icon->sprite = "ui_coin";
    icon->raycastTarget = false;
    engine::ui::Text* glyph =
        Label(&icon->gameObject(), "Glyph", "$", glm::vec3(0.0f), 0.62f * diameter, kGoldDark);
    glyph->outlineWidth = 0.0f;
    return icon;
}

float CoinPillRoom(glm::vec2 size) {
    return std::max(0.0f,
                    size.x - 0.5f * size.y - 0.5f * kIconShare * size.y - 2.0f * kPillPadding);
}

engine::ui::Text* CoinPill(engine::GameObject* parent, glm::vec3 local, glm::vec2 size,
                           float fontSize, glm::vec4 barColor, glm::vec4 textColor,
                           const CoinPillNames& names) {
    if (!names.pill.empty()) {
        PanelChild(parent, names.pill, local, size, barColor, 0.5f * size.y)->raycastTarget = false;
    }
    const float icon = kIconShare * size.y;
    const float left = local.x - 0.5f * size.x;
    const float iconCentre = left + 0.5f * size.y;
    CoinIcon(parent, names.icon, {iconCentre, local.y, local.z}, icon);
    // The count fills what is right of the icon.
    const float textLeft = iconCentre + 0.5f * icon + kPillPadding;
    const float room = CoinPillRoom(size);
    const float textRight = textLeft + room;
    engine::ui::Text* text =
        Label(parent, names.text, "0", {0.5f * (textLeft + textRight), local.y, local.z}, fontSize,
              textColor);
    text->size = {room, 1.25f * fontSize};
    auto* counter = text->gameObject().AddComponent<CoinCounter>();
    counter->m_room = room;
    counter->m_fontSize = fontSize;
    return text;
}

}  // namespace UIStyle
}  // namespace Harbix::Gildrun
