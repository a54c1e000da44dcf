/*
 * Counts the run's score up on a gauge, one step per frame, and then posts the events that lead to
 * either the lose popup or the mini game. SetUpScore puts the target into m_value and has to run
 * before the first Update after opening, because a value of 0 means the count is over. Step raises
 * m_index towards that target and sets m_value to 0 on arrival, which makes Finish run in the same
 * frame. From then on m_index alone holds the result.
 */
#include "game/endgame/ui_pop_up_select_weapon.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;
namespace Tuning = SideGameTuning;

constexpr std::string_view kTag = "[SelectWeapon] ";
constexpr glm::vec4 kShadow{0.05f, 0.02f, 0.12f, 0.85f};
constexpr glm::vec4 kBill{0.45f, 0.74f, 0.36f, 0.9f};

// A panel with a long gauge filling from the left; above it the three weapon levels, each
// under a dark shadow until the count passes its mark, with a tick below it once it has. The
// money bills fly up from the bottom of the panel into the gauge.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{920.0f, 1000.0f};
    constexpr glm::vec2 kGauge{760.0f, 80.0f};
    GameObject* root = GameObject::Create(
        std::string(
            UIPopUpManager::PopUpName(UIPopUpSelectWeapon::ResourcePathUIPopUpSelectWeapon)),
        parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpSelectWeapon>();
    Style::Title(root, "WEAPON LEVEL", kPanel.y);

    GameObject* gauge = GameObject::Create("Gauge", root);
    gauge->transform().SetLocalPosition({0.0f, -40.0f, 0.0f});
    Style::PanelChild(gauge, "Back", glm::vec3(0.0f), kGauge, Style::kPurpleDark, 40.0f)
        ->raycastTarget = false;
    engine::ui::Image* fill =
        Style::PanelChild(gauge, "Fill", glm::vec3(0.0f), kGauge, Style::kGold, 40.0f);
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->SetFillAmount(0.0f);
    popup->m_imgFill = fill;

    constexpr std::array<std::string_view, 3> kNames = {"BROKE", "DECENT", "WEALTHY"};
    constexpr std::array<glm::vec4, 3> kColors = {Style::kGrey, Style::kGreen, Style::kPurple};
    for (std::size_t i = 0; i < 3; ++i) {
        const float mark =
            static_cast<float>(Tuning::kTickMarks[i]) / static_cast<float>(Tuning::kWeaponCountTop);
        // Maps a mark's share of the top count to a position along the gauge, whose left end is at
        // -380. A mark at a quarter of the top lands at -380 + 760 * 0.25 = -190. Step fills the
        // gauge by the same ratio, so the fill reaches the line just as the count reaches the
        // mark.
        const float x = -0.5f * kGauge.x + kGauge.x * mark;
        const std::string n = std::to_string(i);
        Style::PanelChild(gauge, "Mark" + n, {x, 0.0f, 0.0f}, {8.0f, kGauge.y + 20.0f},
                          Style::kWhite, 4.0f)
            ->raycastTarget = false;
        // The level pictures are spaced evenly at -260, 0 and 260, independent of where their
        // marks lie on the gauge.
        const glm::vec3 levelAt{-260.0f + 260.0f * static_cast<float>(i), 220.0f, 0.0f};
        GameObject* level =
            &Style::PanelChild(gauge, "Level" + n, levelAt, {220.0f, 220.0f}, kColors[i], 40.0f)
                 ->gameObject();
        Style::Label(level, "TxtName", kNames[i], glm::vec3(0.0f), Style::kSmallSize);
        // Created after the level at the same place and size, so it covers it. Step fades it out
        // when the mark is reached.
        engine::ui::Image* shadow =
            Style::PanelChild(gauge, "Shadow" + n, levelAt, {220.0f, 220.0f}, kShadow, 40.0f);
        shadow->raycastTarget = false;
        popup->m_listShadow[i] = shadow;
        GameObject* tick = &Style::PanelChild(gauge, "Tick" + n, levelAt + glm::vec3(0, -150, 0),
                                              {70.0f, 70.0f}, Style::kGreen, 35.0f)
                                ->gameObject();
        Style::Label(tick, "TxtTick", "OK", glm::vec3(0.0f), 30.0f);
        tick->SetActive(false);
        popup->m_gobjTick_true[i] = tick;
    }

    GameObject* money = GameObject::Create("Money", root);
    money->transform().ReserveChildren(Tuning::kMoneyImages);
    popup->m_gobjMoney.reserve(Tuning::kMoneyImages);
    // A fixed pool of bills that FlyMoney reuses; an inactive bill is a free one. The tilt comes
    // from the index, not from chance: bills 0, 1 and 2 get -25, 12 and -1 degrees, and the range
    // is -25 to 24.
    for (int i = 0; i < Tuning::kMoneyImages; ++i) {
        GameObject* bill = GameObject::Create("Money" + std::to_string(i), money);
        Style::Panel(*bill, {72.0f, 40.0f}, kBill, 6.0f)->raycastTarget = false;
        // Tilted every which way, so a stream of them reads as flying notes.
        bill->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(i * 37 % 50 - 25)});
        bill->SetActive(false);
        popup->m_gobjMoney.emplace_back(bill);
    }
    // Flights start at -0.5 * 1000 + 80 = -420 and end at -40, the gauge's own height. Both are in
    // the space of the Money object, which sits unmoved under the root.
    popup->m_vtstartPosition = {0.0f, -0.5f * kPanel.y + 80.0f, 0.0f};
    popup->m_vtendPosition = {0.0f, -40.0f, 0.0f};
    return root;
}

}  // namespace

void UIPopUpSelectWeapon::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpSelectWeapon), Build);
}

// Turns the final count into 0, 1 or 2, in the order of the three level pictures. A count equal to
// a threshold already belongs to the higher class.
int UIPopUpSelectWeapon::WeaponClassForCount(int index) {
    if (index < Tuning::kWeaponClassDecent) return 0;
    // Short of the top the weapon stays Decent; only a full gauge is Wealthy.
    if (index < Tuning::kWeaponCountTop) return 1;
    return 2;
}

void UIPopUpSelectWeapon::OnEnable() {
    UIPopUp::OnEnable();
    ResetView();
}

// Brings the view back to an empty gauge and starts counting anew. It leaves m_value alone, so the
// target comes from SetUpScore only.
void UIPopUpSelectWeapon::ResetView() {
    m_index = 0;
    count = 0;
    m_isUpdate = true;
    if (engine::ui::Image* fill = m_imgFill.Get()) fill->SetFillAmount(0.0f);
    for (const Handle<engine::ui::Image>& shadow : m_listShadow) {
        if (engine::ui::Image* image = shadow.Get()) {
            // A fade still running from the last opening would go on lowering the alpha after it
            // is restored here.
            engine::Tweens::KillTweensOf(image);
            image->color.a = kShadow.a;
        }
    }
    for (const Handle<GameObject>& tick : m_gobjTick_true) {
        if (GameObject* object = tick.Get()) object->SetActive(false);
    }
    for (const Handle<GameObject>& bill : m_gobjMoney) {
        if (GameObject* object = bill.Get()) {
            engine::Tweens::KillTweensOf(object);
            // Frees a bill stopped in mid-flight; left active, it would be passed over by
            // FlyMoney.
            object->SetActive(false);
        }
    }
}

void UIPopUpSelectWeapon::SetUpScore(int score, int star) {
    // A run that lost money counts nothing; counting towards it would run to the top.
    m_value = std::max(0, score);
    if (score < 0) {
        engine::Log::Warning(std::string(kTag) + "run score " + std::to_string(score) +
                             " counted as 0");
    }
    SongScoreDataModel record;
    record.ID = GameManager::Instance().CurrentSong.ID;
    // The record keeps the score as it came in: for -30 the gauge counts to 0 but -30 is handed
    // over to be saved.
    record.Score = score;
    // The star is stored one higher than the argument, so 0 becomes 1.
    record.Star = star + 1;
    ProfileManager::Instance().SaveSongScore(record);
}

void UIPopUpSelectWeapon::Update() {
    if (!m_isUpdate) return;
    // The two checks are not exclusive, as Step may clear m_value. With a score of 3 the third
    // Update counts to 3, clears m_value and finishes at once.
    if (m_value != 0) Step();
    if (m_value == 0) Finish();
}

void UIPopUpSelectWeapon::Step() {
    if (m_index != m_value && m_index != Tuning::kWeaponCountTop) {
        // One step per call, so the length of the count depends on the frame rate as well as on
        // the score.
        ++m_index;
        // The count of launched bills stays within the score, so a score of 3 sends up three at
        // most. For large scores the limit ends the stream while the gauge goes on filling.
        if (count < m_value && count <= Tuning::kMaxMoneyFlights) FlyMoney();
        for (std::size_t i = 0; i < 3; ++i) {
            // An exact match is enough because m_index rises by one and passes through each value;
            // larger steps could jump over a mark and leave its shadow in place.
            if (m_index != Tuning::kTickMarks[i]) continue;
            if (engine::ui::Image* shadow = m_listShadow[i].Get()) {
                // The fade runs on after this call, so its callbacks hold a handle and check it
                // each time instead of keeping the raw pointer.
                const Handle<engine::ui::Image> target(shadow);
                engine::Tweens::Fade(
                    shadow, [target] { return target.Get() ? target.Get()->color.a : 0.0f; },
                    [target](float a) {
                        if (engine::ui::Image* image = target.Get()) image->color.a = a;
                    },
                    0.0f, Tuning::kShadowFadeTime);
            }
            if (GameObject* tick = m_gobjTick_true[i].Get()) tick->SetActive(true);
        }
        if (engine::ui::Image* fill = m_imgFill.Get()) {
            fill->SetFillAmount(static_cast<float>(m_index) /
                                static_cast<float>(Tuning::kWeaponCountTop));
        }
    }
    // A score above the top ends here as well, with m_index held at the top.
    if (m_index == m_value || m_index == Tuning::kWeaponCountTop) m_value = 0;
}

// Launches the first free bill. When all are in the air nothing starts and count stays as it is,
// so a later step can try again.
void UIPopUpSelectWeapon::FlyMoney() {
    for (const Handle<GameObject>& bill : m_gobjMoney) {
        GameObject* object = bill.Get();
        if (!object || object->ActiveSelf()) continue;
        object->transform().SetLocalPosition(m_vtstartPosition);
        object->SetActive(true);
        // On arrival the bill is deactivated, which returns it to the pool.
        engine::Tweens::LocalMove(object, m_vtendPosition, Tuning::kMoneyFlightTime)
            .OnComplete([bill] {
                if (GameObject* arrived = bill.Get()) arrived->SetActive(false);
            });
        ++count;
        return;
    }
}

void UIPopUpSelectWeapon::Finish() {
    // Cleared before the events, so the result is posted once per opening.
    m_isUpdate = false;
    // A count below the losing mark ends here and the popup does not close itself; a count equal
    // to the mark goes on to the mini game.
    if (m_index < Tuning::kWeaponCountLose) {
        PostEvent(this, EventInGameConfig::OnOpenPopUpLoseGame);
        return;
    }
    const Handle<UIPopUpSelectWeapon> self(this);
    // The mini game receives the weapon class, while the camera event receives the plain count.
    PostEvent(this, EventInGameConfig::OnPlayMiniGame, WeaponClassForCount(m_index));
    PostEvent(this, EventInGameConfig::OnSetCameraEndGame, m_index);
    // A listener may have ended the scene meanwhile.
    if (UIPopUpSelectWeapon* still = self.Get()) still->ClosePopUp(true);
}

}  // namespace Harbix::Gildrun
