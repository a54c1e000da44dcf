#pragma once
// The runner's scene values in one place. The wealth, stack and bar components take them as
// member defaults, so a scene that sets nothing plays with these.
#include <array>

#include <glm/vec4.hpp>

namespace Harbix::Gildrun::PlayerTuning {

// Where each wealth band begins: below 50 the run is lost (Broke), Decent from 50, Wealthy from
// 120, Billionnaire from 190; scores above 400 are the finale's own top band.
inline constexpr std::array<int, 5> m_valueOfListPoint = {0, 50, 120, 190, 400};

// Scores at which the classic bar's three icons light up; the last one fills the bar.
inline constexpr std::array<float, 3> m_arrayPointValue = {50.0f, 120.0f, 190.0f};

// Money stack on the runner's back: 3 columns by 2 rows per layer.
inline constexpr std::array<int, 2> m_rangeCollect = {3, 2};
inline constexpr float m_paddingCollect = 0.8f;
inline constexpr float m_moneyOfsetY = 0.12f;
inline constexpr int m_valuerPerMoney = 2;
// The stack stops growing here (a score of 400, the top band): taller would leave the screen,
// and a bounded stack is one the pool can hold ready before the run.
inline constexpr int m_maxMoneyCount = 200;

// Full width of the wealth progress sprite.
inline constexpr float m_ratioSlide = 2.673589f;

// Combo counter: gold text with a dark orange outline while the combo runs, grey outline once
// it breaks.
inline constexpr glm::vec4 m_txtComboEnableColor{1.0f, 0.84f, 0.0f, 1.0f};
inline constexpr glm::vec4 m_outLineColorEnable{0.55f, 0.2f, 0.0f, 1.0f};
inline constexpr glm::vec4 m_outLineColorDisable{0.25f, 0.25f, 0.25f, 1.0f};

}  // namespace Harbix::Gildrun::PlayerTuning
