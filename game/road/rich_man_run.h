#pragma once
// The rich man: touched once, he runs ahead across the road along his note's path and drops
// the money notes of his stretch one by one, at their road positions, for the runner to pick
// up. The spawner leaves those notes to him. A rich man from the pool starts clean on SetUp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "game/road/track_tuning.h"
#include "game/road/trigger_base.h"
#include "game/rules/note_data_model.h"

namespace Harbix::Gildrun {

class RichManRun : public TriggerBase {
  public:
    static constexpr std::size_t kMaxPathPoints = 5;

    float m_ratioSpeed = TrackTuning::RichManRatioSpeed;
    int m_amount = TrackTuning::RichManAmount;
    bool m_isGetAmount = false;
    engine::Handle<engine::Animator> m_animRichMan;
    // Template name of one bundle carried on his back.
    std::string m_prefabsMoney;
    engine::Handle<engine::GameObject> m_parentMoney;

    TypeOfLine typeOfLine = TypeOfLine::None;
    // Road-local path points; entries past m_numberPoint stay zero.
    std::array<glm::vec3, kMaxPathPoints> m_vtArrPosition{};
    std::vector<float> m_listthreshold;
    int m_numberPoint = 0;
    int m_index = 0;
    bool m_isStarted = false;
    float m_timeRun = 0.0f;
    float m_delay = TrackTuning::RichManDelay;
    engine::Handle<engine::GameObject> m_gameobjParent;
    int m_currentMoneyCount = 0;
    float m_moneyOfsetZ = TrackTuning::RichManMoneyOffsetZ;
    std::vector<engine::Handle<engine::GameObject>> m_listMoney;

    // Song seconds of his note, from InitRichMan.
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;

    void InitRichMan(const NoteDataModel& data);
    using TriggerBase::SetUp;
    // Path and drop points for the note at index; returns the number of drop points.
    int SetUp(engine::GameObject* objectParent, int index,
              const SongDataModel& songDataModel) override;
    // Money notes from currentIndex on that start no later than his end: he carries them, so
    // the spawner must skip them. Keeps their count as m_currentMoneyCount.
    std::vector<int> GetListMoneySpawByRichMan(int currentIndex,
                                               const std::vector<NoteDataModel>& data);
    // The same notes appended to `out` (leaving out those it holds already), for a caller that
    // keeps one list for the whole run; returns m_currentMoneyCount.
    int AppendMoneySpawByRichMan(int currentIndex, const std::vector<NoteDataModel>& data,
                                 std::vector<int>& out);
    // Whether his note gives him somewhere to run.
    bool HasPath() const { return typeOfLine != TypeOfLine::None && m_timeRun > 0.0f; }

    // Makes ahead what his first stretches would otherwise make during the run: hidden carried
    // bundles and room for drop points. Template builders call it.
    void Prepare(int bundles, int dropPoints);
    void OnTriggerPlayer(engine::GameObject* player) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "RichManRun"; }

  private:
    void ResetRun();
    void KillTweens();
    void BuildPath();
    void RunSegment(int k);
    void EndPath();
    void OnReadyToRun();
    void CreateMoney();
    // Carried bundle `slot` under parent, made if it does not exist yet; null without a template.
    engine::GameObject* BundleAt(std::size_t slot, engine::GameObject* parent);
    void Drop();

    glm::quat m_modelRestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_hasModelRest = false;
    glm::vec2 m_moneyTemplateXY{0.0f};
    bool m_hasMoneyTemplateXY = false;
    engine::Tween m_moveTween;
    engine::Tween m_turnTween;
    engine::Tween m_modelTween;
};

}  // namespace Harbix::Gildrun
