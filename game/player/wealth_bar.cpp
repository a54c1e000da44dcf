/*
 * Keeps the wealth bar in step with the score. The listeners added on enable all lead to Refresh,
 * except the end of the run, which just hides the view. Refresh takes band, thresholds and score
 * from the score manager, sets the fill on each call, and rewrites caption, glyphs and colours
 * only when the shown band changes.
 */
#include "game/player/wealth_bar.h"

#include <algorithm>
#include <cstddef>

#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {
namespace {

// Indexed by band number, so the order here must match the bands' order, as must the glyphs below.
constexpr std::array<std::string_view, PlayerStateCount> kBandNames = {"BROKE", "DECENT", "WEALTHY",
                                                                       "BILLIONAIRE"};
// A letter on each look's icon, so the icons tell apart without their colours.
constexpr std::array<std::string_view, PlayerStateCount> kBandGlyphs = {"B", "D", "W", "$"};

int LastBand() {
    return static_cast<int>(PlayerStateCount) - 1;
}

std::string_view Glyph(int band) {
    // Clamped, so a band above the last one reads the last entry instead of running past the
    // table.
    return kBandGlyphs[static_cast<std::size_t>(std::clamp(band, 0, LastBand()))];
}

}  // namespace

std::string_view WealthBar::BandName(int band) {
    return kBandNames[static_cast<std::size_t>(std::clamp(band, 0, LastBand()))];
}

// OnDisable takes back these same registrations; a listener added here needs its counterpart
// there.
void WealthBar::OnEnable() {
    PlayerScoreManager::FollowScore(MakeCallback(this, &WealthBar::OnScore));
    RegisterListener(this, EventInGameConfig::OndisableHandTutorial,
                     MakeCallback(this, &WealthBar::OnStartRun));
    RegisterListener(this, EventInGameConfig::OnSetCameraEndGame,
                     MakeCallback(this, &WealthBar::OnEndRun));
}

void WealthBar::OnDisable() {
    PlayerScoreManager::UnfollowScore(MakeCallback(this, &WealthBar::OnScore));
    RemoveListener(this, EventInGameConfig::OndisableHandTutorial,
                   MakeCallback(this, &WealthBar::OnStartRun));
    RemoveListener(this, EventInGameConfig::OnSetCameraEndGame,
                   MakeCallback(this, &WealthBar::OnEndRun));
}

// Fills in the bar once without waiting for a first score event.
void WealthBar::Start() {
    Refresh();
}

// The payload is not needed, as Refresh reads the current score itself.
void WealthBar::OnScore(const EventPayload& /*payload*/) {
    Refresh();
}

void WealthBar::OnStartRun(const EventPayload& /*payload*/) {
    if (engine::GameObject* view = m_view.Get()) view->SetActive(true);
    Refresh();
}

void WealthBar::OnEndRun(const EventPayload& /*payload*/) {
    if (engine::GameObject* view = m_view.Get()) view->SetActive(false);
}

void WealthBar::Refresh() {
    const PlayerScoreManager* score = m_score.Get();
    if (!score) return;
    const std::vector<int>& thresholds = score->m_valueOfListPoint;
    const int band = static_cast<int>(score->GetPlayerStar());
    const int last = LastBand();
    // Above the last threshold the bar is full and leads nowhere further.
    const bool top = band > last || thresholds.size() < PlayerStateCount + 1;
    // Stays at full for the top band, and also when the list lacks the extra threshold that closes
    // the last band.
    float progress = 1.0f;
    if (!top) {
        const int from = thresholds[static_cast<std::size_t>(band)];
        const int to = thresholds[static_cast<std::size_t>(band) + 1];
        // With thresholds 50 and 120, a score of 85 gives 35 / 70 = 0.5. Two equal thresholds
        // count as a full band, which avoids dividing by zero.
        const float share = to > from ? static_cast<float>(PlayerScoreManager::PlayerScore - from) /
                                            static_cast<float>(to - from)
                                      : 1.0f;
        progress = std::clamp(share, 0.0f, 1.0f);
    }
    m_progress = progress;
    if (engine::ui::Image* fill = m_fill.Get()) fill->SetFillAmount(progress);

    // All bands past the last count as one. The shown band starts at -1, so the first Refresh
    // always gets past the check below.
    const int shownBand = std::min(band, last + 1);
    if (shownBand == m_shownBand) return;
    m_shownBand = shownBand;
    const int fromBand = std::min(band, last);
    // In the last band both ends are the same, so the caption is a single name and both icons look
    // alike. One band earlier it still names two.
    const int toBand = std::min(band + 1, last);
    if (engine::ui::Text* caption = m_caption.Get()) {
        caption->text = std::string(BandName(fromBand));
        if (!top && toBand != fromBand) {
            caption->text += " > ";
            caption->text += BandName(toBand);
        }
    }
    const auto colour = [this](int b) {
        return m_lookColors[static_cast<std::size_t>(std::clamp(b, 0, LastBand()))];
    };
    if (engine::ui::Image* icon = m_fromIcon.Get()) icon->color = colour(fromBand);
    if (engine::ui::Text* glyph = m_fromGlyph.Get()) glyph->text = std::string(Glyph(fromBand));
    if (engine::ui::Image* icon = m_toIcon.Get()) icon->color = colour(toBand);
    if (engine::ui::Text* glyph = m_toGlyph.Get()) glyph->text = std::string(Glyph(toBand));
}

}  // namespace Harbix::Gildrun
