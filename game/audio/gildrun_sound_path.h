/*
 * Holds the effect event paths as compile-time string views, so a caller passes the same constant
 * to start an effect and to stop it, and All lists them for code that must walk the whole set.
 */
#pragma once
// The game's effect event paths.
#include <array>
#include <string_view>

namespace Harbix::Gildrun {

struct GildrunSoundPath {
    // A new path needs its own constant, an entry in All and a larger array size: with 15 kept, a
    // sixteenth entry does not compile, while a size of 16 with 15 entries leaves an empty view at
    // the end.
    static constexpr std::string_view Dirty = "event:/SFX/dirty_area";
    static constexpr std::string_view Money = "event:/SFX/eat_money";
    static constexpr std::string_view Atm_Casino = "event:/SFX/atm_casino";
    static constexpr std::string_view Coin = "event:/SFX/coin";
    static constexpr std::string_view Dancing_Doad = "event:/SFX/dancing_road";
    static constexpr std::string_view Gate_True = "event:/SFX/gate_true";
    static constexpr std::string_view Gates_False = "event:/SFX/gates_false";
    static constexpr std::string_view Music_Bg_Endgame = "event:/SFX/music_bg_endgame";
    static constexpr std::string_view Player_Change_Skin = "event:/SFX/player_change_skin";
    static constexpr std::string_view Prop_Normal = "event:/SFX/prop_normal";
    static constexpr std::string_view Props_Death = "event:/SFX/props_death";
    static constexpr std::string_view Explode_Balloon = "event:/SFX/explode_balloon";
    static constexpr std::string_view Fireworks_Shot = "event:/SFX/fireworks_shot";
    static constexpr std::string_view Fireworks_Endgame = "event:/SFX/fireworks_endgame";
    static constexpr std::string_view Throw_Balloon = "event:/SFX/throw_balloon";

    // Every path above; the sound bank manifest must map each of them (and the button sound).
    static constexpr std::array<std::string_view, 15> All = {
        Dirty,
        Money,
        Atm_Casino,
        Coin,
        Dancing_Doad,
        Gate_True,
        Gates_False,
        Music_Bg_Endgame,
        Player_Change_Skin,
        Prop_Normal,
        Props_Death,
        Explode_Balloon,
        Fireworks_Shot,
        Fireworks_Endgame,
        Throw_Balloon,
    };
};

}  // namespace Harbix::Gildrun
