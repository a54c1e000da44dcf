/*
 * Extends the balloon row by the saved upgrade levels, then reveals, numbers and arms it. Awake
 * adds balloons and plates and moves the end marker; Update then reveals the row step by step, and
 * ActiveBallon shows the rest at once. OnSetUpBallon gives each live balloon a trigger with the
 * parts stored for it. The lists are parallel, so a missing part is stored as an empty handle to
 * keep the indices aligned. Labels count in m_baseDistane and triggers in m_numberDistane, both
 * set to the same start in OnEnable.
 */
#include "game/finale/list_ballon.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/io/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/score_to_sprite.h"
#include "game/finale/trigger_bong_bay.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr std::size_t kStrengthKey = 0;
constexpr std::size_t kDistanceKey = 2;

template <class T>
T* At(const std::vector<engine::Handle<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// Searches from the back, past empty handles, for the last live object. With none it returns one
// spacing below zero, so adding BALLON_SPACING puts the first object at z 0 and the next at 9.66.
float LastLocalZ(const std::vector<engine::Handle<engine::GameObject>>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (engine::GameObject* object = it->Get()) return object->transform().LocalPosition().z;
    }
    return -ListBallon::BALLON_SPACING;
}

void Activate(engine::GameObject* object) {
    if (object && !object->ActiveSelf()) object->SetActive(true);
}

}  // namespace

// Strength starts to count at level 4: level 3 gives -1, clamped to 0, level 4 gives 1 and level 5
// gives 3. The 64-bit sum keeps a huge saved level from overflowing before the clamp.
int ListBallon::AddedForStrength(int strengthLevel) {
    const std::int64_t added = 2 * static_cast<std::int64_t>(strengthLevel) - 7;
    return static_cast<int>(std::clamp<std::int64_t>(added, 0, MAX_ADDED_PER_UPGRADE));
}

// Three balloons a level, so level 2 adds 6 and the cap of 300 is reached at level 100.
int ListBallon::AddedForDistance(int distanceLevel) {
    const std::int64_t added = 3 * static_cast<std::int64_t>(distanceLevel);
    return static_cast<int>(std::clamp<std::int64_t>(added, 0, MAX_ADDED_PER_UPGRADE));
}

void ListBallon::AddBallon(engine::GameObject* balloon) {
    m_listBallon.emplace_back(balloon);
    engine::Transform* body = balloon ? balloon->transform().Find("Body") : nullptr;
    m_gobjlistBallon.emplace_back(body ? &body->gameObject() : nullptr);
    m_listParticle.emplace_back(
        balloon ? balloon->GetComponentInChildren<engine::ParticleEffect>(true) : nullptr);
}

void ListBallon::AddRoad(engine::GameObject* plate, const glm::vec4& litColor) {
    m_listRoad.emplace_back(plate);
    engine::Transform* number =
        plate && plate->transform().ChildCount() > 0 ? plate->transform().GetChild(0) : nullptr;
    m_numberRoad.emplace_back(number ? &number->gameObject() : nullptr);
    m_listMaterial.push_back(litColor);
    m_listMeshRenderer.emplace_back(plate ? plate->GetComponent<engine::MeshRenderer>() : nullptr);
}

void ListBallon::Awake() {
    const int strength = engine::PlayerPrefs::GetInt(GildrunConfig::BASE_UPGRADE[kStrengthKey]);
    m_distanceLevel =
        std::max(0, engine::PlayerPrefs::GetInt(GildrunConfig::BASE_UPGRADE[kDistanceKey]));
    m_addIndexNew = AddedForStrength(strength);
    m_addIndexDistance = AddedForDistance(m_distanceLevel);
    AddUpgradeBallons();
    // The end marker joins the plate list only after the upgrade plates are made. CreateRoad
    // measures from the last live entry, so a marker added earlier would push the new plates out
    // beyond it.
    m_listRoad.emplace_back(m_gobjEnd);
}

void ListBallon::AddUpgradeBallons() {
    const int extra = m_addIndexNew + m_addIndexDistance;
    if (extra <= 0) return;
    if (m_prefabsBongBay.empty()) {
        engine::Log::Warning("ListBallon: no balloon templates; the row stays as it is");
        return;
    }
    int added = 0;
    for (int i = 0; i < extra; ++i) {
        const std::string& name =
            m_prefabsBongBay[static_cast<std::size_t>(i) % m_prefabsBongBay.size()];
        const float z = LastLocalZ(m_listBallon) + BALLON_SPACING;
        engine::GameObject* balloon = engine::Templates::Instantiate(name, &gameObject());
        if (!balloon) break;  // logged by the templates
        balloon->transform().SetLocalPosition({0.0f, BALLON_LOCAL_Y, z});
        // Hidden until revealed: ActiveBallon takes an active balloon as already numbered and
        // skips it.
        balloon->SetActive(false);
        AddBallon(balloon);
        if (!CreateRoad(i)) break;
        ++added;
    }
    // One plate more than the pairs made. If the row began with as many plates as balloons, Update
    // stops before this one and ActiveBallon shows it.
    if (added > 0) CreateRoad(added);
    if (engine::GameObject* end = m_gobjEnd.Get()) {
        const float z =
            end->transform().LocalPosition().z + static_cast<float>(added) * BALLON_SPACING;
        end->transform().SetLocalPosition({0.0f, END_LOCAL_Y, z});
    }
}

bool ListBallon::CreateRoad(int index) {
    engine::GameObject* parent = m_gobjParentRoad.Get();
    if (!parent) parent = &gameObject();
    const float z = LastLocalZ(m_listRoad) + BALLON_SPACING;
    engine::GameObject* plate = engine::Templates::Instantiate(m_prefabsRoad, parent);
    if (!plate) return false;  // logged by the templates
    plate->transform().SetLocalPosition({0.0f, ROAD_LOCAL_Y, z});
    plate->transform().SetLocalEulerAngles(ROAD_LOCAL_EULER);
    plate->SetActive(false);
    glm::vec4 lit{1.0f};
    if (!m_listMaterial.empty()) {
        // AddRoad appends each colour used, so the first colours repeat in turn: starting with 3,
        // plate 3 reads entry 3, which plate 0 copied from entry 0.
        lit = m_listMaterial[static_cast<std::size_t>(index) % m_listMaterial.size()];
    } else if (auto* renderer = plate->GetComponent<engine::MeshRenderer>()) {
        lit = renderer->color;
    }
    AddRoad(plate, lit);
    return true;
}

void ListBallon::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnSetUpBallon,
                     MakeCallback(this, &ListBallon::OnSetUpBallon));
    isStart = true;
    // Each distance level moves the first number up by 3: level 0 starts at 11, level 2 at 17.
    m_baseDistane = 3 * m_distanceLevel + FIRST_NUMBER;
    m_numberDistane = m_baseDistane;
}

void ListBallon::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnSetUpBallon,
                   MakeCallback(this, &ListBallon::OnSetUpBallon));
}

float ListBallon::RevealZ() const {
    const engine::Transform* parent = transform().Parent();
    return (parent ? *parent : transform()).Position().z;
}

void ListBallon::Update() {
    if (!isStart || m_index >= static_cast<int>(m_listBallon.size())) return;
    // The threshold drops by 4 for each step, so the first balloon needs z 48 or less and the
    // fourth 36 or less. A row that jumps closer catches up one balloon per call.
    if (RevealZ() > REVEAL_START_Z - REVEAL_STEP * static_cast<float>(m_index)) return;
    const auto i = static_cast<std::size_t>(m_index);
    if (engine::GameObject* balloon = At(m_listBallon, i)) {
        // Activated before it is numbered, because the display records in OnEnable the scale that
        // DisplayScore resets it to.
        Activate(balloon);
        ShowNumber(balloon, m_baseDistane);
    }
    Activate(At(m_listRoad, i));
    ++m_index;
    ++m_baseDistane;
}

void ListBallon::ActiveBallon() {
    for (const auto& handle : m_listBallon) {
        engine::GameObject* balloon = handle.Get();
        // Balloons shown by Update already have numbers, and m_baseDistane goes on from there:
        // after 11 and 12 the next one here gets 13.
        if (!balloon || balloon->ActiveSelf()) continue;
        balloon->SetActive(true);
        ShowNumber(balloon, m_baseDistane);
        ++m_baseDistane;
    }
    for (const auto& plate : m_listRoad) Activate(plate.Get());
    ShowNumber(m_gobjEnd.Get(), m_baseDistane);
    m_index = static_cast<int>(m_listBallon.size());
    isStart = false;
}

void ListBallon::OnSetUpBallon() {
    for (std::size_t i = 0; i < m_listBallon.size(); ++i) {
        engine::GameObject* balloon = m_listBallon[i].Get();
        if (!balloon) continue;
        // A second throw signal re-arms the same trigger rather than stacking another.
        auto* trigger = balloon->GetComponent<TriggerBongBay>();
        if (!trigger) trigger = balloon->AddComponent<TriggerBongBay>();
        const glm::vec4 lit = i < m_listMaterial.size() ? m_listMaterial[i] : glm::vec4(1.0f);
        trigger->SetUp(At(m_gobjlistBallon, i), At(m_listParticle, i), lit,
                       At(m_listMeshRenderer, i), At(m_numberRoad, i), m_numberDistane);
        ++m_numberDistane;
    }
}

void ListBallon::ShowNumber(engine::GameObject* holder, int number) const {
    if (!holder) return;
    if (auto* display = holder->GetComponentInChildren<ScoreToSprite>(true)) {
        display->DisplayScore(number);
    }
}

}  // namespace Harbix::Gildrun
