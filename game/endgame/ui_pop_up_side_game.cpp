/*
 * Runs the finale throw, from the swinging needle to the closing of the popup. OnEnable sizes the
 * distance table for the saved strength level, SetUpDefault picks the weapon class and holds the
 * needle still, and SetUpWeapon hands over the weapon and lets it swing. Update then moves the
 * needle until a tap or the timer calls Pick, which turns the angle into m_force and starts
 * IEThrow. That routine paces the camera, sound and reward events, and Release sends the weapon
 * off. m_isPicked is set once and not cleared here, so a second throw cannot start.
 */
#include "game/endgame/ui_pop_up_side_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/manager/game_manager.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/road/spin_object.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;
namespace Tuning = SideGameTuning;

constexpr std::string_view kTag = "[SideGame] ";

// -180..180, as the bands read it.
float Signed(float angle) {
    // Brings 0..360 angles into the signed form, so 330 becomes -30 and has the same distance from
    // the middle as 30.
    return angle > 180.0f ? angle - 360.0f : angle;
}

// Red at the ends of the dial, through gold, to green in the middle.
glm::vec4 BandColor(int level) {
    // With 15 levels, level 1 gives t = 0 (red), level 8 gives 7/14 = 0.5 (gold) and level 15
    // gives 1 (green); each half of t is stretched to 0..1 for its own blend.
    const float t = static_cast<float>(level - 1) / static_cast<float>(Tuning::kTopLevel - 1);
    return t < 0.5f ? glm::mix(UIStyle::kRed, UIStyle::kGold, t * 2.0f)
                    : glm::mix(UIStyle::kGold, UIStyle::kGreen, t * 2.0f - 1.0f);
}

// A panel near the bottom of the screen: a half dial of coloured bands (one per force level
// each side of the middle), the needle turning about the dial's centre, the power under it and
// a "TAP!" prompt above.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{900.0f, 640.0f};
    constexpr float kBandRadius = 330.0f;
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpSideGame::ResourcePathUIPopUpSideGame)),
        parent);
    auto* popup = root->AddComponent<UIPopUpSideGame>();

    GameObject* content = GameObject::Create("Content", root);
    content->transform().SetLocalPosition({0.0f, -560.0f, 0.0f});
    Style::Panel(*content, kPanel, Style::kPurpleDark);
    popup->m_gobjContent = content;
    Style::Label(content, "TxtTap", "TAP!", {0.0f, 250.0f, 0.0f}, 96.0f, Style::kGold);

    GameObject* dial = GameObject::Create("Dial", content);
    dial->transform().SetLocalPosition({0.0f, -200.0f, 0.0f});
    // Bands from the left end (level 1) through the middle (level 15) to the right end.
    const int bands = 2 * Tuning::kTopLevel - 1;
    for (int k = 0; k < bands; ++k) {
        // Levels climb to the middle and fall again: k = 0 gives 15 - 14 = 1, k = 14 gives 15 and
        // k = 28 gives 1. ForceLevel measures from the same limit and band width, so colours and
        // levels must change together.
        const int level = Tuning::kTopLevel - std::abs(Tuning::kTopLevel - 1 - k);
        const float angle = Tuning::kNeedleLimit - 0.5f * Tuning::kBandWidth -
                            Tuning::kBandWidth * static_cast<float>(k);
        GameObject* band = GameObject::Create("Band" + std::to_string(k), dial);
        // Only the band's pivot at the dial centre is turned; its face sits kBandRadius out along
        // the pivot's own y axis, which is what lays the bands on an arc.
        band->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        Style::PanelChild(band, "Face", {0.0f, kBandRadius, 0.0f}, {17.0f, 90.0f}, BandColor(level),
                          4.0f)
            ->raycastTarget = false;
    }
    GameObject* needle = GameObject::Create("Needle", dial);
    Style::PanelChild(needle, "Face", {0.0f, 150.0f, 0.0f}, {22.0f, 300.0f}, Style::kWhite, 11.0f)
        ->raycastTarget = false;
    needle->transform().SetLocalEulerAngles(popup->m_vtLeft);
    popup->m_rectClockWise = needle;
    Style::PanelChild(dial, "Hub", glm::vec3(0.0f), {70.0f, 70.0f}, Style::kGold, 35.0f)
        ->raycastTarget = false;
    popup->m_txtForce = Style::Label(content, "TxtForce", "0%", {0.0f, -270.0f, 0.0f},
                                     Style::kBodySize, Style::kWhite);
    return root;
}

}  // namespace

void UIPopUpSideGame::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpSideGame), Build);
}

float UIPopUpSideGame::PingPong(double t) {
    // The remainder of t over a period of 2, taken with floor so that negative t also lands in
    // 0..2. For example 0.5 and 1.5 both give 0.5, and 2 gives 0 again. Doubles keep the fraction
    // exact enough when the clock has run for long.
    const double r = t - std::floor(t / 2.0) * 2.0;
    return static_cast<float>(1.0 - std::abs(r - 1.0));
}

glm::vec3 UIPopUpSideGame::NeedleAngles(const glm::vec3& left, const glm::vec3& right, float p) {
    return left + (right - left) * p;
}

int UIPopUpSideGame::PowerPercent(float angle) {
    const float a = std::abs(Signed(angle));
    const float value = (Tuning::kNeedleLimit - a) / Tuning::kDegreesPerPercent;
    // Written as a negated test so that a NaN angle also ends up as 0 and never reaches the
    // integer cast. Above 0 the value is truncated, so 99.9 shows as 99.
    if (!(value > 0.0f)) return 0;
    return std::min(100, static_cast<int>(value));
}

// Levels count inwards from the ends, and both sides of the dial score alike because only the
// distance from the middle matters. The edge at top - w belongs to level 2, as does the one at top
// - 2w; from level 3 on a band owns its lower edge but not its upper one.
int UIPopUpSideGame::ForceLevel(float angle) {
    const float a = std::abs(Signed(angle));
    const float w = Tuning::kBandWidth;
    const float top = Tuning::kNeedleLimit;
    if (a > top - w && a <= top) return 1;
    if (a >= top - 2.0f * w && a <= top - w) return 2;
    for (int n = 3; n < Tuning::kTopLevel; ++n) {
        const float low = top - w * static_cast<float>(n);
        if (a >= low && a < low + w) return n;
    }
    if (a < 0.5f * w) return Tuning::kTopLevel;
    return 0;
}

int UIPopUpSideGame::ForceIndex(TypeOfWeapon type, int level, int baseStrength) {
    // The classes use overlapping stretches of one table: Broke takes entries 0..14, Decent 9..23
    // and Wealthy 19..33, before strength shifts them by two per level. Decent at level 15 with
    // strength 3 reads 23 + 6 = 29. Level 0 has no entry of its own, so callers must drop it
    // first.
    int index = level - 1;
    if (type == TypeOfWeapon::Decent) index = level + 8;
    if (type == TypeOfWeapon::Wealthy) index = level + 18;
    return index + 2 * baseStrength;
}

void UIPopUpSideGame::OnEnable() {
    UIPopUp::OnEnable();
    // Shown again after its throw, it has nothing left to pick.
    m_isSpin = !m_isPicked;
    // The strength has to be read before the table is grown, since GrowForces works out its size
    // from m_baseStrength.
    ReadBaseStrength();
    GrowForces();
}

void UIPopUpSideGame::ReadBaseStrength() {
    const int stored = engine::PlayerPrefs::GetInt(GildrunConfig::BASE_UPGRADE[0], 0);
    // The clamp bounds both the table size and the index shift; a negative level could otherwise
    // wrap to a huge size in GrowForces.
    m_baseStrength = std::clamp(stored, 0, Tuning::kMaxBaseStrength);
    if (m_baseStrength != stored) {
        engine::Log::Warning(std::string(kTag) + "strength level " + std::to_string(stored) +
                             " read as " + std::to_string(m_baseStrength));
    }
}

void UIPopUpSideGame::GrowForces() {
    const std::size_t needed =
        static_cast<std::size_t>(2 * m_baseStrength + Tuning::kForceEntriesNeeded);
    // A table that is long enough is left as it is, so enabling the popup repeatedly does not keep
    // extending it.
    if (forceDefault.size() >= needed) return;
    // The loop below continues from the last entry, so an empty table needs a first one before
    // back() may be called.
    if (forceDefault.empty()) forceDefault.push_back(Tuning::ForceDefaultEntry(0));
    const std::size_t grown =
        static_cast<std::size_t>(2 * m_baseStrength + Tuning::kForceEntriesGrown);
    forceDefault.reserve(grown);
    while (forceDefault.size() < grown) {
        forceDefault.push_back(forceDefault.back() + FinaleTuning::kBalloonSpacing);
    }
}

void UIPopUpSideGame::SetUpDefault(int idWeapon) {
    m_isSpin = false;
    m_idWeapon = idWeapon;
    // An id outside 0..2 keeps the previous weapon class, although m_idWeapon still records the id
    // as given.
    if (idWeapon >= 0 && idWeapon <= 2) typeOfWeapon = static_cast<TypeOfWeapon>(idWeapon);
}

void UIPopUpSideGame::SetUpScore(int score, int star) {
    // Integer division drops the odd point: a score of 101 is kept and saved as 50. The record is
    // saved here, before any throw, so it does not depend on the distance reached.
    m_playerScore = score / 2;
    SongScoreDataModel record;
    record.ID = GameManager::Instance().CurrentSong.ID;
    record.Score = m_playerScore;
    record.Star = star + 1;
    ProfileManager::Instance().SaveSongScore(record);
}

void UIPopUpSideGame::SetUpWeapon(GameObject* weapon) {
    m_objThrow = weapon;
    if (weapon) {
        weapon->SetActive(true);
    } else {
        engine::Log::Warning(std::string(kTag) + "no weapon to throw; the throw goes on without");
    }
    // After a pick the needle must stay still, so a late call only replaces the weapon handle,
    // which IEThrow reads at the moment of release.
    if (!m_isPicked) {
        m_isSpin = true;
        m_isPointerLifted = false;
    }
}

void UIPopUpSideGame::Update() {
    if (!m_isSpin) return;
    GameObject* needle = m_rectClockWise.Get();
    if (needle) {
        // The position comes from the running clock and not from a per-frame sum, so uneven frames
        // cannot make it drift. It also means the swing begins wherever the clock happens to be,
        // not necessarily at an end.
        const float p = PingPong(engine::Time::TimeSinceStart() * m_speed);
        needle->transform().SetLocalEulerAngles(NeedleAngles(m_vtLeft, m_vtRight, p));
        ShowPercent(needle->transform().LocalEulerAngles().z);
    }
    // The timer is tested before the pointer, so when it has run out the pick counts as "auto"
    // even if a finger is down. It counts down only while the needle swings.
    if (m_timeAutoPick <= 0.0f) {
        Pick("auto");
        return;
    }
    m_timeAutoPick -= engine::Time::DeltaTime();
    // A finger still down from steering the run is not a tap: the hold counts once it has
    // been lifted since the needle began to swing.
    if (!engine::Input::GetMouseButton(0)) {
        m_isPointerLifted = true;
    } else if (m_isPointerLifted) {
        Pick("manual");
    }
}

void UIPopUpSideGame::ShowPercent(float angle) {
    const int percent = PowerPercent(angle);
    if (percent == m_shownPercent) return;
    m_shownPercent = percent;
    if (engine::ui::Text* text = m_txtForce.Get()) text->text = std::to_string(percent) + "%";
}

void UIPopUpSideGame::SetForce() {
    GameObject* needle = m_rectClockWise.Get();
    if (!needle) return;
    // This reads the world angle while the percent readout uses the local one; they agree only as
    // long as nothing above the needle is rotated.
    const int level = ForceLevel(needle->transform().EulerAngles().z);
    // Beyond the dial's ends, as with a missing needle or table entry, m_force keeps its earlier
    // value, which starts at 0.
    if (level == 0) return;
    const int index = ForceIndex(typeOfWeapon, level, m_baseStrength);
    if (index < 0 || static_cast<std::size_t>(index) >= forceDefault.size()) {
        engine::Log::Warning(std::string(kTag) + "no distance for force entry " +
                             std::to_string(index) + "; the throw keeps " +
                             std::to_string(m_force));
        return;
    }
    m_force = forceDefault[static_cast<std::size_t>(index)];
}

void UIPopUpSideGame::Pick(std::string_view how) {
    if (m_isPicked) return;
    m_isPicked = true;
    m_isSpin = false;
    // Any slowed or sped-up time scale ends here, before the throw's timed waits begin.
    engine::Time::SetTimeScale(1.0f);
    // The force must be fixed before IEThrow starts, because the throw time, the offset event and
    // the landing point are all derived from it.
    SetForce();
    // Only the content is hidden; the popup object itself stays active while it runs the throw
    // routine.
    if (GameObject* content = m_gobjContent.Get()) content->SetActive(false);
    Ports::Analytics().LogEvent("user_endgame_action", {{"id", std::string(how)}});
    StartCoroutine(IEThrow());
}

engine::Routine UIPopUpSideGame::IEThrow() {
    PostEvent(this, EventInGameConfig::OnSetCameraThrowWeapon);
    co_await engine::WaitForSeconds(Tuning::kCameraLeadTime);

    PostEvent(this, EventInGameConfig::OnPlayerThrow);
    PostEvent(this, EventInGameConfig::OnSetUpBallon);
    // Overwrites the base time with the real one, longer for a farther throw; a force of 0 leaves
    // just kThrowTimeBase. It works once per popup, as a second pass would scale the result again,
    // and it must come before Release, which takes the flight time from it.
    m_time = m_time * m_force / Tuning::kThrowTimeDivisor + Tuning::kThrowTimeBase;
    co_await engine::WaitForSeconds(Tuning::kReleaseDelay);

    SoundManager& sound = SoundManager::Instance();
    // The handle is looked up only after the waits, since the weapon may have been destroyed in
    // the meantime.
    if (GameObject* weapon = m_objThrow.Get()) {
        Release(*weapon);
    } else {
        engine::Log::Warning(std::string(kTag) + "the weapon is gone; nothing flies");
    }
    sound.PlaySoundInstance(GildrunSoundPath::Throw_Balloon, false);
    PostEvent(this, EventInGameConfig::OnSetUpOffset, m_force);
    co_await engine::WaitForSeconds(m_time * 0.5f);

    SoundManager::Instance().StopSound(GildrunSoundPath::Throw_Balloon);
    // The two halves add up to m_time after the release, with the sound cut at the midpoint, and
    // kSettleTime is added before the camera goes back.
    co_await engine::WaitForSeconds(m_time * 0.5f + Tuning::kSettleTime);

    PostEvent(this, EventInGameConfig::OnSetCameraReset);
    co_await engine::WaitForSeconds(Tuning::kCameraResetHold);

    PostEvent(this, EventInGameConfig::OnOpenPopUpReward);
    ClosePopUp(true);
}

void UIPopUpSideGame::Release(GameObject& weapon) {
    engine::Transform& t = weapon.transform();
    t.SetParent(nullptr, true);
    // Only x is carried over from where the hand left the weapon; height and depth are set to
    // fixed release values.
    t.SetPosition(FinaleTuning::ToScene(
        {t.Position().x - FinaleTuning::kSceneOffset.x, Tuning::kReleaseY, Tuning::kReleaseZ}));
    t.SetEulerAngles(Tuning::kReleaseEuler);

    auto* body = weapon.GetComponent<engine::Rigidbody>();
    if (!body) body = weapon.AddComponent<engine::Rigidbody>();
    // Gravity and leftover velocity would pull the body away from the path the tween sets, so both
    // are cleared until the landing.
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0.0f));
    // A Broke weapon tumbles as a whole through a constant torque, while the other classes keep
    // the body's pose and turn a part of the model through SpinObject.
    if (typeOfWeapon == TypeOfWeapon::Broke) {
        auto* force = weapon.GetComponent<engine::ConstantForce>();
        if (!force) force = weapon.AddComponent<engine::ConstantForce>();
        force->SetTorque(Tuning::kBrokeTorque);
    } else {
        if (engine::Transform* child = t.GetChild(1)) {
            child->SetLocalEulerAngles(Tuning::kSpinChildEuler);
        }
        if (auto* spin = weapon.GetComponentInChildren<SpinObject>(true)) spin->SetSpin(true);
    }

    // The chosen force is used directly as the z distance, and x = 0 brings the weapon to the
    // centre line whatever x it left from.
    const glm::vec3 landing = FinaleTuning::ToScene({0.0f, Tuning::kLandY, m_force});
    const float flight = std::max(0.0f, m_time - Tuning::kFlightShortening);
    // The callback holds a handle and nothing of the popup, so it still works if the popup has
    // closed, and does nothing if the weapon is gone.
    const Handle<GameObject> thrown(&weapon);
    engine::Tweens::Jump(&weapon, landing, 0.0f, 1, flight).SetEase(ease).OnComplete([thrown] {
        GameObject* landed = thrown.Get();
        if (!landed) return;
        if (auto* b = landed->GetComponent<engine::Rigidbody>()) b->SetUseGravity(true);
        if (auto* f = landed->GetComponent<engine::ConstantForce>()) {
            f->SetTorque(glm::vec3(0.0f));
        }
    });
}

}  // namespace Harbix::Gildrun
