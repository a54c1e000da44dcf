#pragma once
// Where the autoplay bot wants the runner, from what lies on the road ahead. It knows nothing of
// the scene: the caller describes the items, each with its lateral position, the seconds until
// it reaches the runner and what touching it does, and gets back the runner's x for the end of
// the frame.
//
// At skill 1 it plans a few rows ahead over a grid of lateral positions and road time, moving no
// faster than a quick finger would, so that it takes the best reachable item of each row, never
// touches a saw (whose sideways motion it predicts) and is already on its side when a railing
// comes alongside. Lower skills look less far ahead, react later, move slower, aim less well and
// misjudge some items; which ones is drawn from the seed, so a run is repeatable. Skill 0 never
// steers.
#include <array>
#include <cstdint>
#include <span>

namespace gildrun::autoplay {

enum class PlanItemKind {
    Collectable,  // money, props, gates: `value` on contact
    Saw,          // contact ends the run
    Railing,      // the runner may not be within `reach` of x, nor cross it, while beside it
    Thief,        // a moving collectable (a loss)
    Floor,        // one marker of a dance (gain) or dirty (loss) floor
};

struct PlanItem {
    // Stable for one use of an item across frames: the bot's misjudgements are drawn per item.
    std::uint32_t id = 0;
    PlanItemKind kind = PlanItemKind::Collectable;
    // Lateral position now and seconds until its centre reaches the runner's.
    float x = 0.0f;
    float seconds = 0.0f;
    // Contact lasts this long either side of `seconds` (the two volumes' depths).
    float halfDepthSeconds = 0.0f;
    // Lateral distance between centres under which runner and item touch (railings: the
    // half-width of the band the runner is kept out of).
    float reach = 1.0f;
    int value = 0;
    // Sideways motion (saws, thieves): speed with its sign as the direction, turning at the
    // bounds. A speed of 0 stands still.
    float speed = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
};

class AutoplayPlanner {
  public:
    // Lateral grid and road-time step of the plan.
    static constexpr int kCells = 49;
    static constexpr float kSliceSeconds = 0.1f;
    static constexpr float kMaxLookAhead = 2.5f;
    static constexpr int kMaxSlices = 25;

    // A skill outside [0, 1] (or not a number) is brought into it with a warning.
    AutoplayPlanner(float skill, std::uint64_t seed, float leftLimit = -3.0f,
                    float rightLimit = 3.0f);

    // The runner's x after a frame of `frameSeconds`, within one frame's lateral movement of
    // `runnerX`. Skill 0 gives `runnerX` back.
    float Plan(float runnerX, std::span<const PlanItem> items, float frameSeconds);

    float Skill() const { return m_skill; }
    float LookAhead() const { return m_lookAhead; }
    // Units per second.
    float LateralSpeed() const { return m_lateralSpeed; }
    // Seconds between two looks at the road.
    float ReactionTime() const { return m_reactionTime; }
    // Share of the items it misjudges.
    float MistakeRate() const { return m_mistakeRate; }

    // Where a sideways mover is after `seconds`: at `speed` (sign = direction), turning back
    // only when past a bound and heading further out, as the saws and thieves do.
    static float PredictX(float x, float speed, float minX, float maxX, float seconds);

    // out[j] = the largest next[n] - stepCost * |j - n| over the cells n within `reach` of j,
    // each term worked out in float as written. `next` and `out` have the same size.
    static void BestWithinReach(std::span<const float> next, int reach, float stepCost,
                                std::span<float> out);
    // Looks at the road ahead that found the same rewards as the look before and kept all its
    // best values.
    int ReusedLooks() const { return m_reusedLooks; }
    // Works every look out in full and term by term, as a reference for the quicker way (which
    // gives the same plans).
    void SetExhaustive(bool exhaustive) { m_exhaustive = exhaustive; }

  private:
    struct Perceived {
        bool ignored = false;
        bool signFlipped = false;
        float aimOffset = 0.0f;
    };

    void Replan(float runnerX, std::span<const PlanItem> items);
    void AddItem(const PlanItem& item, int slices);
    Perceived Perceive(const PlanItem& item) const;
    // Adds `amount` to every cell of `slice` within `reach` of `x`.
    void Mark(int slice, float x, float reach, float amount);
    float CellX(int cell) const;
    int NearestCell(float x) const;

    float m_skill;
    std::uint64_t m_seed;
    float m_left;
    float m_right;
    float m_lookAhead;
    float m_lateralSpeed;
    float m_reactionTime;
    float m_mistakeRate;
    float m_aimError;

    // The road ahead as the last look saw it: reward of each slice and cell.
    std::array<std::array<float, kCells>, kMaxSlices + 1> m_reward{};
    std::array<std::array<float, kCells>, kMaxSlices + 1> m_value{};
    // The rewards m_value was worked out from (slices 1 to m_valueSlices): a look keeps the
    // values of the slices past the last one whose rewards changed.
    std::array<std::array<float, kCells>, kMaxSlices + 1> m_valueReward{};
    int m_valueSlices = 0;
    int m_reusedLooks = 0;
    bool m_exhaustive = false;
    // The chosen lateral position at each slice of the last plan, and how long ago it was made.
    std::array<float, kMaxSlices + 1> m_path{};
    int m_pathSlices = 0;
    float m_sincePlan = 0.0f;
    bool m_hasPlan = false;
};

}  // namespace gildrun::autoplay
