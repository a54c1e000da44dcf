#pragma once
// The gameplay enumerations. They are scoped because several share member names (PlayerState
// and TypeOfWeapon both have Broke); ToInt/ToIndex give the value for boxing and array lookups.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Harbix {

template <typename E>
requires std::is_enum_v<E>
constexpr std::int32_t ToInt(E value) noexcept {
    return static_cast<std::int32_t>(value);
}

template <typename E>
requires std::is_enum_v<E>
constexpr std::size_t ToIndex(E value) noexcept {
    return static_cast<std::size_t>(value);
}

// The kind of a note; also the index of its pool item in GildrunConfig::ListPropsName.
enum class SoundType : std::int32_t {
    Monney = 0,
    Apple = 1,
    FruitCustard = 2,
    Cake = 3,
    RectanglePortTrue = 4,
    RectanglePortFalse = 5,
    Carrot = 6,
    Chicken = 7,
    Dumbbell = 8,
    Springs = 9,
    RichMan = 10,
    DanceFloor = 11,
    Swing = 12,
    DirtyFLoor = 13,
    Thief = 14,
    Television = 15,
    Books = 16,
    Cart = 17,
    Clock = 18,
    ATM = 19,
    Casino = 20,
    Bill = 21,
    Railing = 22,
    SawBlade = 23,
};
inline constexpr std::size_t SoundTypeCount = ToIndex(SoundType::SawBlade) + 1;

// The topic shown on a gate; player1..player10 pick one of the ten looks of the new gameplay.
enum class GateTypes : std::int32_t {
    Tiktok = 0,
    Tinder = 1,
    Working = 2,
    Shopping = 3,
    DogeCoin = 4,
    Metaverse = 5,
    Study = 6,
    Chill = 7,
    Investment = 8,
    Spending = 9,
    player1 = 10,
    player2 = 11,
    player3 = 12,
    player4 = 13,
    player5 = 14,
    player6 = 15,
    player7 = 16,
    player8 = 17,
    player9 = 18,
    player10 = 19,
};
inline constexpr std::size_t GateTypesCount = ToIndex(GateTypes::player10) + 1;

}  // namespace Harbix

namespace Harbix::Gildrun {

// The runner's wealth look.
enum class PlayerState : std::int32_t {
    Broke = 0,
    Decent = 1,
    Wealthy = 2,
    Billionnaire = 3,
};
inline constexpr std::size_t PlayerStateCount = ToIndex(PlayerState::Billionnaire) + 1;

// The finale weapon; also the index into GildrunConfig::WeaponName.
enum class TypeOfWeapon : std::int32_t {
    Broke = 0,
    Decent = 1,
    Wealthy = 2,
};
inline constexpr std::size_t TypeOfWeaponCount = ToIndex(TypeOfWeapon::Wealthy) + 1;

enum class GameState : std::int32_t {
    Initialize = 0,
    Paused = 1,
    Playing = 2,
    GameOver = 3,
};

}  // namespace Harbix::Gildrun
