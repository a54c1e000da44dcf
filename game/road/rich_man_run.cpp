/*
 * Turns a note into a run across the road with money dropped on the way. InitRichMan has to come
 * before SetUp, which reads the path shape and times it stores; SetUp then clears the previous
 * use, lays the path and lists the drop points as road-local z values. The money count must be
 * gathered after SetUp, because the reset inside it sets the count to 0. A touch starts the
 * tweens, and once the model has turned, Update compares his z with the next drop point and drops
 * one note at a time.
 */
#include "game/road/rich_man_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/song_data_model.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kModelTurnTime = 0.5f;
const glm::vec3 kModelRunning{0.0f, 0.0f, 0.0f};
const glm::vec3 kModelFacingRunner{0.0f, 180.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The pool item of a money note.
constexpr std::string_view kMoneyItem = GildrunConfig::ListPropsName[ToIndex(SoundType::Monney)];

}  // namespace

void RichManRun::Awake() {
    // Taken before any tween has turned the model, so ResetRun can undo the turns of an earlier
    // run. Without a model the flag stays false and no rotation is restored.
    if (engine::Animator* model = m_animRichMan.Get()) {
        m_modelRestRotation = model->transform().LocalRotation();
        m_hasModelRest = true;
    }
}

void RichManRun::InitRichMan(const NoteDataModel& data) {
    typeOfLine = data.typeOfLine;
    m_startTime = data.StartTime;
    m_endTime = data.EndTime;
    m_timeRun = data.EndTime - data.StartTime;
}

void RichManRun::KillTweens() {
    m_moveTween.Kill();
    m_turnTween.Kill();
    m_modelTween.Kill();
}

void RichManRun::ResetRun() {
    KillTweens();
    m_listthreshold.clear();
    m_vtArrPosition.fill(glm::vec3(0.0f));
    m_numberPoint = 0;
    m_index = 0;
    m_isStarted = false;
    m_currentMoneyCount = 0;
    // The touch of an earlier run switched the collider off; without this a reused rich man could
    // not be touched.
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    if (engine::Animator* model = m_animRichMan.Get()) {
        if (m_hasModelRest) model->transform().SetLocalRotation(m_modelRestRotation);
        model->SetBool(GildrunConfig::AnimPlayerStartMove, false);
    }
    // Bundles are hidden and kept in their slots, where BundleAt finds them for the next run
    // instead of making new ones.
    for (const auto& bundle : m_listMoney) {
        if (engine::GameObject* go = bundle.Get()) go->SetActive(false);
    }
}

void RichManRun::BuildPath() {
    if (typeOfLine == TypeOfLine::None) {
        engine::Log::Warning("RichManRun '" + gameObject().Name() +
                             "': his note has no path; he stays where he is");
        return;
    }
    // The negated test also catches a NaN length. A path of zero length in time would put all its
    // points at his own z.
    if (!(m_timeRun > 0.0f)) {
        engine::Log::Warning("RichManRun '" + gameObject().Name() + "': note lasts " +
                             std::to_string(m_timeRun) + " s; he stays where he is");
        return;
    }
    const glm::vec3 start = transform().LocalPosition();
    // He crosses to the side opposite the one he stands on.
    const bool onLeft = start.x < 0.0f;
    // m_delay pulls both ends in from the road limits. A start at x = 0 counts as the right side,
    // so he then crosses to the left first.
    const float farX =
        onLeft ? GildrunConfig::RightPosLimit - m_delay : GildrunConfig::LeftPosLimit + m_delay;
    const float nearX =
        onLeft ? GildrunConfig::LeftPosLimit + m_delay : GildrunConfig::RightPosLimit - m_delay;
    // The stretch of road that passes during his note. At a road speed of 10 and a note of 2 s, d
    // is 20: an Arc turns at z0 + 10 and ends at z0 + 20, while a Zigzag turns at z0 + 5, 10 and
    // 15.
    const float d = GildrunConfig::RoadSpeed * m_timeRun;
    const float z0 = start.z;
    const float y = start.y;
    switch (typeOfLine) {
        case TypeOfLine::Line:
            m_vtArrPosition[0] = {farX, y, z0 + d};
            m_numberPoint = 1;
            break;
        case TypeOfLine::Arc:
            m_vtArrPosition[0] = {farX, y, z0 + d / 2.0f};
            m_vtArrPosition[1] = {nearX, y, z0 + d};
            m_numberPoint = 2;
            break;
        case TypeOfLine::Zigzag:
            m_vtArrPosition[0] = {farX, y, z0 + d / 4.0f};
            m_vtArrPosition[1] = {nearX, y, z0 + d / 2.0f};
            m_vtArrPosition[2] = {farX, y, z0 + 3.0f * d / 4.0f};
            m_vtArrPosition[3] = {nearX, y, z0 + d};
            m_numberPoint = 4;
            break;
        default:
            engine::Log::Warning("RichManRun '" + gameObject().Name() + "': unknown path shape " +
                                 std::to_string(ToInt(typeOfLine)) + "; he stays where he is");
            break;
    }
}

int RichManRun::SetUp(engine::GameObject* objectParent, int index,
                      const SongDataModel& songDataModel) {
    ResetRun();
    BuildPath();

    if (!objectParent) {
        engine::Log::Warning("RichManRun '" + gameObject().Name() +
                             "': no road given; drops go under his own parent");
        engine::Transform* parent = transform().Parent();
        objectParent = parent ? &parent->gameObject() : nullptr;
    }
    m_gameobjParent = objectParent;
    // The drop list is still empty here, so a rich man without a path never drops anything from
    // Update.
    if (!HasPath()) return 0;

    const float z0 = transform().LocalPosition().z;
    const float end = z0 + GildrunConfig::RoadSpeed * m_timeRun;
    if (m_isGetAmount) {
        const int amount = std::max(m_amount, 0);
        m_listthreshold.reserve(static_cast<std::size_t>(amount));
        for (int i = 1; i <= amount; ++i) {
            // Divides the stretch into amount + 1 equal gaps, which leaves both ends free of
            // drops. With z0 = 0, end = 40 and an amount of 3, the points are 10, 20 and 30.
            m_listthreshold.push_back(z0 + (end - z0) * static_cast<float>(i) /
                                               static_cast<float>(amount + 1));
        }
        return static_cast<int>(m_listthreshold.size());
    }

    const std::vector<NoteDataModel>& notes = songDataModel.eventList;
    // Starts after his own note, and at 1 or later so that notes[j - 1] below is valid even for a
    // negative index.
    const std::size_t first = static_cast<std::size_t>(std::max(index + 1, 1));
    for (std::size_t j = first; j < notes.size(); ++j) {
        const NoteDataModel& note = notes[j];
        // Converts song time to road distance from his start: at a road speed of 10, a note 1.5 s
        // after his own lies at z0 + 15.
        const float b = z0 + GildrunConfig::RoadSpeed * (note.StartTime - m_startTime);
        // Stopping at the first note beyond the end relies on eventList being sorted by StartTime.
        // The same order keeps the drop points ascending, which Update needs because it looks at
        // one point at a time.
        if (b > end) break;
        // Notes sharing a time share one drop point.
        if (note.StartTime == notes[j - 1].StartTime) continue;
        if (note.NoteID == SoundType::Monney) m_listthreshold.push_back(b);
    }
    return static_cast<int>(m_listthreshold.size());
}

std::vector<int> RichManRun::GetListMoneySpawByRichMan(int currentIndex,
                                                       const std::vector<NoteDataModel>& data) {
    std::vector<int> indices;
    AppendMoneySpawByRichMan(currentIndex, data, indices);
    return indices;
}

int RichManRun::AppendMoneySpawByRichMan(int currentIndex, const std::vector<NoteDataModel>& data,
                                         std::vector<int>& out) {
    // Counts afresh on each call, so calling twice for the same stretch does not double what he
    // carries.
    m_currentMoneyCount = 0;
    if (!HasPath()) {
        // He never runs, so he could not hand these out: the spawner keeps them.
        return 0;
    }
    for (std::size_t j = static_cast<std::size_t>(std::max(currentIndex, 0)); j < data.size();
         ++j) {
        // Needs data in StartTime order. A note starting exactly at m_endTime still belongs to
        // him.
        if (data[j].StartTime > m_endTime) break;
        if (data[j].NoteID != SoundType::Monney) continue;
        // Counted before the duplicate check: a note already listed in out is still one he
        // carries. Notes sharing a time are counted singly here although SetUp gives them one drop
        // point, so this count and the number of drop points can differ.
        ++m_currentMoneyCount;
        const int index = static_cast<int>(j);
        if (std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
    }
    return m_currentMoneyCount;
}

void RichManRun::OnTriggerPlayer(engine::GameObject* player) {
    TriggerBase::OnTriggerPlayer(player);
    // He sets off at once, while the model is still turning. Drops wait for OnReadyToRun,
    // kModelTurnTime later.
    if (m_numberPoint > 0) RunSegment(0);
    // Touched once: the runner passes through him from then on.
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);

    // The callbacks hold a handle instead of this, so one that fires after he is destroyed finds
    // null and does nothing.
    const engine::Handle<RichManRun> self(this);
    auto ready = [self] {
        if (RichManRun* man = self.Get()) man->OnReadyToRun();
    };
    if (engine::Animator* model = m_animRichMan.Get()) {
        m_modelTween =
            engine::Tweens::LocalRotate(&model->gameObject(), kModelRunning, kModelTurnTime)
                .OnComplete(std::move(ready));
    } else {
        engine::Log::Warning("RichManRun '" + gameObject().Name() + "' has no model");
        // The delay stands in for the model's turn, so drops begin at the same moment with or
        // without a model.
        m_modelTween = engine::Tweens::Delay(kModelTurnTime, std::move(ready), this);
    }
}

void RichManRun::OnReadyToRun() {
    if (engine::Animator* model = m_animRichMan.Get()) {
        model->SetBool(GildrunConfig::AnimPlayerStartMove, true);
    }
    // Shows the carried bundles before m_isStarted lets Update drop, since each drop hides one of
    // them.
    CreateMoney();
    m_isStarted = true;
}

void RichManRun::RunSegment(int k) {
    const glm::vec3 target = m_vtArrPosition[static_cast<std::size_t>(k)];
    // Each segment gets an equal share of the time whatever its length. With a ratio of 0.5, a 4 s
    // note and the 4 points of a Zigzag, each lasts 0.5 s.
    const float duration = m_ratioSpeed * m_timeRun / static_cast<float>(m_numberPoint);
    const engine::Handle<RichManRun> self(this);
    m_moveTween = engine::Tweens::LocalMove(&gameObject(), target, duration)
                      .SetEase(engine::Ease::InOutQuad)
                      .OnComplete([self, k] {
                          RichManRun* man = self.Get();
                          if (!man) return;
                          // Completion of one segment starts the next, so a single m_moveTween is
                          // enough for the whole path and killing it ends the chain.
                          if (k + 1 < man->m_numberPoint) {
                              man->RunSegment(k + 1);
                          } else {
                              man->EndPath();
                          }
                      });

    const glm::vec3 heading = target - transform().LocalPosition();
    const float length = glm::length(heading);
    // Dividing by a length near zero would give a meaningless direction. The move already started
    // goes on; he just keeps his present facing.
    if (length < 1e-5f) return;
    const glm::vec3 dir = heading / length;
    // A heading parallel to the up vector leaves the look rotation undefined.
    if (std::abs(glm::dot(dir, kUp)) > 0.9999f) return;
    // The turn takes the first third of the segment, so it is over before the next segment stores
    // its own turn in m_turnTween.
    m_turnTween =
        engine::Tweens::LocalRotate(&gameObject(), glm::quatLookAtLH(dir, kUp), duration / 3.0f)
            .SetEase(engine::Ease::Linear);
}

// Turns the model inside his object, not the object itself, so the heading of the last segment
// stays on the root.
void RichManRun::EndPath() {
    if (engine::Animator* model = m_animRichMan.Get()) {
        m_modelTween =
            engine::Tweens::LocalRotate(&model->gameObject(), kModelFacingRunner, kModelTurnTime);
        model->SetBool(GildrunConfig::AnimPlayerStartMove, false);
    }
}

engine::GameObject* RichManRun::BundleAt(std::size_t slot, engine::GameObject* parent) {
    engine::GameObject* bundle = slot < m_listMoney.size() ? m_listMoney[slot].Get() : nullptr;
    if (bundle) {
        if (bundle->transform().Parent() != &parent->transform()) {
            bundle->transform().SetParent(&parent->transform(), false);
        }
        return bundle;
    }
    bundle = engine::Templates::Instantiate(m_prefabsMoney, parent);
    if (!bundle) {
        engine::Log::Warning("RichManRun '" + gameObject().Name() + "': no money template '" +
                             m_prefabsMoney + "'");
        return nullptr;
    }
    // The template's x and y are read from the first instance made and reused for all bundles;
    // CreateMoney supplies z itself.
    if (!m_hasMoneyTemplateXY) {
        const glm::vec3 p = bundle->transform().LocalPosition();
        m_moneyTemplateXY = {p.x, p.y};
        m_hasMoneyTemplateXY = true;
    }
    // A known slot whose bundle has been destroyed is refilled in place. Otherwise the new bundle
    // is appended, which matches the slot because both callers count up from 0 without gaps.
    if (slot < m_listMoney.size()) {
        m_listMoney[slot] = bundle;
    } else {
        m_listMoney.emplace_back(bundle);
    }
    return bundle;
}

void RichManRun::Prepare(int bundles, int dropPoints) {
    m_listthreshold.reserve(static_cast<std::size_t>(std::max(dropPoints, 0)));
    engine::GameObject* parent = m_parentMoney.Get();
    if (!parent) parent = &gameObject();
    for (int i = 0; i < bundles; ++i) {
        engine::GameObject* bundle = BundleAt(static_cast<std::size_t>(i), parent);
        // The remaining slots would ask for the same template, so one failure ends the loop.
        if (!bundle) return;
        bundle->SetActive(false);
    }
}

void RichManRun::CreateMoney() {
    engine::GameObject* parent = m_parentMoney.Get();
    if (!parent) parent = &gameObject();
    const int count = m_currentMoneyCount;
    for (int i = 1; i <= count; ++i) {
        engine::GameObject* bundle = BundleAt(static_cast<std::size_t>(i - 1), parent);
        if (!bundle) return;
        // Bundles line up along z, starting one offset away from the parent: an offset of 0.2 and
        // a count of 3 give 0.2, 0.4 and 0.6.
        bundle->transform().SetLocalPosition(
            {m_moneyTemplateXY.x, m_moneyTemplateXY.y, m_moneyOfsetZ * static_cast<float>(i)});
        bundle->SetActive(true);
    }
}

void RichManRun::Drop() {
    // Advances before the spawn, so a drop point is used up even if the pool returns nothing;
    // otherwise Update would try the same point every frame.
    ++m_index;
    engine::GameObject* road = m_gameobjParent.Get();
    engine::GameObject* money = engine::World::Current().System<engine::ObjectPool>().Spawn(
        kMoneyItem, transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), road);
    if (money) {
        PostEvent(this, EventInGameConfig::OnItemDropped, money);
    }
    // Hides the bundle farthest along the line first: a count of 3 becomes 2 and slot 2 goes dark.
    // The guard keeps the count from going negative when there are more drop points than carried
    // bundles.
    if (m_currentMoneyCount > 0) {
        --m_currentMoneyCount;
        const std::size_t slot = static_cast<std::size_t>(m_currentMoneyCount);
        if (slot < m_listMoney.size()) {
            if (engine::GameObject* bundle = m_listMoney[slot].Get()) bundle->SetActive(false);
        }
    }
}

void RichManRun::Update() {
    if (!m_isStarted || m_index >= static_cast<int>(m_listthreshold.size())) return;
    // One drop per frame at most. Points he passed before OnReadyToRun are therefore made up over
    // the following frames, at the place he has reached by then.
    if (transform().LocalPosition().z > m_listthreshold[static_cast<std::size_t>(m_index)]) Drop();
}

void RichManRun::OnDisable() {
    // Tweens outlive deactivation; a rich man back in the pool must not keep running.
    KillTweens();
}

}  // namespace Harbix::Gildrun
