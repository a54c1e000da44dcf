#pragma once
// The template values of the road's modules, in one place so they can be tuned: collectable
// and prop values, floors, the rich man, obstacle speeds, spins, effect lifetimes, the
// background scroll and the in-run sound emitters. Gate values live in gate_tuning.h.
// Money is in score units (one unit shows as 100 money).
#include <array>
#include <string_view>
#include <vector>

#include "game/audio/gildrun_sound_path.h"
#include "game/road/sound_ingame_data.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun::TrackTuning {

// The SingleQuestion value of each kind's template, indexed by SoundType. Kinds that are not
// collected as a single item (gates, obstacles, the rich man, the casino) are 0; so are the
// floors, whose money comes from their markers, not from touching them.
inline constexpr std::array<int, SoundTypeCount> QuestionValues = {
    1,   // Monney
    3,   // Apple
    3,   // FruitCustard
    -4,  // Cake
    0,   // RectanglePortTrue
    0,   // RectanglePortFalse
    3,   // Carrot
    3,   // Chicken
    3,   // Dumbbell
    0,   // Springs
    0,   // RichMan
    0,   // DanceFloor
    0,   // Swing
    0,   // DirtyFLoor
    -6,  // Thief
    -4,  // Television
    3,   // Books
    -4,  // Cart
    3,   // Clock
    4,   // ATM
    0,   // Casino
    -4,  // Bill
    0,   // Railing
    0,   // SawBlade
};
constexpr int QuestionValue(SoundType type) {
    return ToIndex(type) < QuestionValues.size() ? QuestionValues[ToIndex(type)] : 0;
}

// Floors; a note's own Value and Step replace these when the spawner sets a floor up.
inline constexpr int DanceFloorValue = 20;
inline constexpr int DanceFloorStep = 2;
inline constexpr int DirtyFloorValue = 20;
inline constexpr int DirtyFloorStep = 2;
inline constexpr float FloorLength = 6.0f;
// A note may ask for more markers than a floor can hold apart; each is an object on the road.
inline constexpr int MaxFloorSteps = 64;

// The rich man keeps this far inside the road's edges so his drops stay collectable.
inline constexpr float RichManDelay = 0.8f;
inline constexpr int RichManAmount = 11;
inline constexpr float RichManRatioSpeed = 0.5f;
inline constexpr float RichManMoneyOffsetZ = -1.03f;

inline constexpr float SawMoveSpeed = 1.7f;
// Degrees per frame of a saw blade's spin: a blur of teeth, clearly turning.
inline constexpr float SawSpinSpeed = 9.0f;
inline constexpr float ThiefMoveSpeed = 1.7f;
// Seconds of each half of a spring bounce, and the bounce height: short enough that the
// runner lands before the next few notes.
inline constexpr float SpringsJumpSpeed = 0.6f;
inline constexpr float SpringsJumpHeight = 2.5f;

// Degrees per frame of the thrown finale weapon's tumble; plain props use
// GildrunConfig::ObjectRotationSpeed.
inline constexpr float WeaponSpinX = 10.0f;
inline constexpr float WeaponSpinY = 0.0f;

// Seconds an effect stays before it goes back to the pool.
inline constexpr float DefaultEffectLifetime = 2.0f;
constexpr float EffectLifetime(std::string_view poolName) {
    if (poolName == GildrunConfig::FxCollectMoney || poolName == GildrunConfig::FxSubMoney)
        return 1.0f;
    if (poolName == GildrunConfig::FxCollectPortTrue ||
        poolName == GildrunConfig::FxCollectPortFalse)
        return 1.5f;
    if (poolName == GildrunConfig::FxCoinTrail) return 1.0f;
    return DefaultEffectLifetime;
}

// Texture units per second of the scrolling background grid.
inline constexpr float GridScrollSpeed = 0.25f;

// The in-run emitters: sounds that repeat quickly get several, the floor loops get one.
struct SoundEntry {
    std::string_view Event;
    int NumberPreload;
    bool AllowInstantiateMore;
};
inline constexpr std::array<SoundEntry, 8> InGameSounds = {{
    {GildrunSoundPath::Money, 4, true},
    {GildrunSoundPath::Coin, 3, true},
    {GildrunSoundPath::Prop_Normal, 2, true},
    {GildrunSoundPath::Gate_True, 1, true},
    {GildrunSoundPath::Gates_False, 1, true},
    {GildrunSoundPath::Atm_Casino, 1, true},
    {GildrunSoundPath::Dancing_Doad, 1, false},
    {GildrunSoundPath::Dirty, 1, false},
}};
inline std::vector<SoundIngameData> InGameSoundList() {
    std::vector<SoundIngameData> list;
    list.reserve(InGameSounds.size());
    for (const SoundEntry& e : InGameSounds) {
        list.push_back({std::string(e.Event), e.NumberPreload, e.AllowInstantiateMore});
    }
    return list;
}

}  // namespace Harbix::Gildrun::TrackTuning
