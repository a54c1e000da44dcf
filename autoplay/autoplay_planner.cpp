#include "autoplay/autoplay_planner.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace gildrun::autoplay {
namespace {

// A saw hit costs the run; being beside a railing inside its band only costs the plan.
constexpr float kLethal = -1.0e6f;
constexpr float kRailingPenalty = -1.0e4f;
// Gains are only counted where the runner is well inside their reach, losses and saws are
// avoided with room to spare: the plan's slices are coarser than the frames that touch.
constexpr float kGainReachShare = 0.8f;
constexpr float kLossMargin = 0.25f;
constexpr float kSawMargin = 0.35f;
constexpr float kRailingMargin = 0.1f;
// Tie-breakers, far below any item: stay put rather than wander, and end near the middle where
// the next rows are easiest to reach.
constexpr float kMoveCost = 0.02f;
constexpr float kCentrePull = 0.05f;
// Being in place a few slices before a gain arrives is worth a little: a plan that only just
// makes it leaves nothing for a runner that lags its finger.
constexpr float kEarlyShares[] = {0.15f, 0.1f, 0.05f};

std::uint64_t Mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A uniform draw in [0, 1) fixed by seed, item and purpose.
float Draw(std::uint64_t seed, std::uint32_t id, std::uint64_t purpose) {
    const std::uint64_t bits = Mix(seed ^ Mix(id ^ (purpose << 32)));
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

float SanitisedSkill(float skill) {
    if (std::isfinite(skill) && skill >= 0.0f && skill <= 1.0f) return skill;
    const float fallback = std::isnan(skill) ? 1.0f : std::clamp(skill, 0.0f, 1.0f);
    engine::Log::Warning("gildrun-sim: autoplay skill " + std::to_string(skill) +
                         " is outside 0..1; playing at " + std::to_string(fallback));
    return fallback;
}

// BestWithinReach cell by cell: every candidate tried.
void BestWithinReachEach(std::span<const float> next, int reach, float stepCost,
                         std::span<float> out) {
    const int count = static_cast<int>(next.size());
    for (int j = 0; j < count; ++j) {
        float best = -INFINITY;
        const int lo = std::max(0, j - reach);
        const int hi = std::min(count - 1, j + reach);
        for (int n = lo; n <= hi; ++n) {
            best = std::max(best, next[static_cast<std::size_t>(n)] -
                                      stepCost * static_cast<float>(std::abs(j - n)));
        }
        out[static_cast<std::size_t>(j)] = best;
    }
}

}  // namespace

AutoplayPlanner::AutoplayPlanner(float skill, std::uint64_t seed, float leftLimit, float rightLimit)
    : m_skill(SanitisedSkill(skill)),
      m_seed(seed),
      m_left(std::min(leftLimit, rightLimit)),
      m_right(std::max(leftLimit, rightLimit)) {
    const float s = m_skill;
    m_lookAhead = std::min(kMaxLookAhead, 0.8f + 1.7f * s);
    m_lateralSpeed = 6.0f + 6.0f * s;
    m_reactionTime = 0.05f + 0.45f * (1.0f - s);
    m_mistakeRate = 0.3f * (1.0f - s);
    m_aimError = 0.8f * (1.0f - s);
}

float AutoplayPlanner::CellX(int cell) const {
    return m_left + (m_right - m_left) * static_cast<float>(cell) / (kCells - 1);
}

int AutoplayPlanner::NearestCell(float x) const {
    if (m_right <= m_left) return 0;
    const float at = (x - m_left) / (m_right - m_left) * (kCells - 1);
    return std::clamp(static_cast<int>(std::lround(at)), 0, kCells - 1);
}

float AutoplayPlanner::PredictX(float x, float speed, float minX, float maxX, float seconds) {
    if (speed == 0.0f || !(seconds > 0.0f)) return x;
    if (maxX < minX) std::swap(minX, maxX);
    float travel = std::fabs(speed) * seconds;
    bool right = speed > 0.0f;
    if (x > maxX && right) right = false;
    if (x < minX && !right) right = true;
    // Outside the bounds it walks straight back in first.
    if (x > maxX) {
        if (travel <= x - maxX) return x - travel;
        travel -= x - maxX;
        x = maxX;
    } else if (x < minX) {
        if (travel <= minX - x) return x + travel;
        travel -= minX - x;
        x = minX;
    }
    const float span = maxX - minX;
    if (span <= 0.0f) return minX;
    // Unfolded, a round trip is one period of 2 * span.
    float along = right ? x - minX : 2.0f * span - (x - minX);
    along = std::fmod(along + travel, 2.0f * span);
    return along <= span ? minX + along : minX + 2.0f * span - along;
}

AutoplayPlanner::Perceived AutoplayPlanner::Perceive(const PlanItem& item) const {
    Perceived p;
    if (m_skill >= 1.0f) return p;
    // Railings need no judging: the steering itself keeps the runner on its side.
    if (item.kind != PlanItemKind::Railing) {
        const float rate = item.kind == PlanItemKind::Saw ? 0.5f * m_mistakeRate : m_mistakeRate;
        if (Draw(m_seed, item.id, 1) < rate) {
            if (item.kind == PlanItemKind::Saw || Draw(m_seed, item.id, 2) < 0.5f) {
                p.ignored = true;
            } else {
                p.signFlipped = true;
            }
        }
    }
    p.aimOffset = (Draw(m_seed, item.id, 3) * 2.0f - 1.0f) * m_aimError;
    return p;
}

void AutoplayPlanner::Mark(int slice, float x, float reach, float amount) {
    if (reach <= 0.0f) return;
    const float spacing = (m_right - m_left) / (kCells - 1);
    const int from = std::max(0, static_cast<int>(std::ceil((x - reach - m_left) / spacing)));
    const int to =
        std::min(kCells - 1, static_cast<int>(std::floor((x + reach - m_left) / spacing)));
    auto& row = m_reward[static_cast<std::size_t>(slice)];
    for (int j = from; j <= to; ++j) {
        // Strictly inside the reach: touching at exactly the reach is no contact.
        if (std::fabs(CellX(j) - x) < reach) row[static_cast<std::size_t>(j)] += amount;
    }
}

void AutoplayPlanner::AddItem(const PlanItem& item, int slices) {
    if (!std::isfinite(item.x) || !std::isfinite(item.seconds)) return;
    const Perceived seen = Perceive(item);
    if (seen.ignored) return;
    const float half = std::max(0.0f, item.halfDepthSeconds);
    const float horizon = static_cast<float>(slices) * kSliceSeconds;
    if (item.seconds - half > horizon || item.seconds + half < 0.0f) return;

    const float x0 = item.x + seen.aimOffset;
    const auto xAt = [&](float t) {
        return PredictX(x0, item.speed, item.minX + seen.aimOffset, item.maxX + seen.aimOffset, t);
    };
    // Every slice of the contact window (at least the nearest one); `pad` more on each side
    // keeps a move between two slices from slipping through.
    const auto overWindow = [&](int pad, float reach, float amount) {
        const int nearest = static_cast<int>(std::lround(item.seconds / kSliceSeconds));
        const int first = static_cast<int>(std::ceil((item.seconds - half) / kSliceSeconds));
        const int past = static_cast<int>(std::floor((item.seconds + half) / kSliceSeconds));
        const int from = std::max(1, std::min(first, nearest) - pad);
        const int to = std::min(slices, std::max(past, nearest) + pad);
        for (int k = from; k <= to; ++k) {
            Mark(k, xAt(static_cast<float>(k) * kSliceSeconds), reach, amount);
        }
    };

    switch (item.kind) {
        case PlanItemKind::Saw:
            overWindow(1, item.reach + kSawMargin, kLethal);
            return;
        case PlanItemKind::Railing:
            overWindow(1, item.reach + kRailingMargin, kRailingPenalty);
            return;
        case PlanItemKind::Collectable:
        case PlanItemKind::Thief:
        case PlanItemKind::Floor:
            break;
    }
    const int value = seen.signFlipped ? -item.value : item.value;
    if (value > 0) {
        // Gone before the first slice: nothing to steer for.
        if (item.seconds + half < 0.5f * kSliceSeconds) return;
        const int k =
            std::clamp(static_cast<int>(std::lround(item.seconds / kSliceSeconds)), 1, slices);
        const float x = xAt(static_cast<float>(k) * kSliceSeconds);
        const float reach = item.reach * kGainReachShare;
        Mark(k, x, reach, static_cast<float>(value));
        int early = k;
        for (const float share : kEarlyShares) {
            if (--early < 1) break;
            Mark(early, x, reach, share * static_cast<float>(value));
        }
    } else if (value < 0) {
        overWindow(0, item.reach + kLossMargin, static_cast<float>(value));
    }
}

void AutoplayPlanner::BestWithinReach(std::span<const float> next, int reach, float stepCost,
                                      std::span<float> out) {
    assert(next.size() == out.size());
    const int count = static_cast<int>(next.size());
    if (count == 0) return;
    reach = std::clamp(reach, 0, count - 1);
    if (count > kCells) {
        BestWithinReachEach(next, reach, stepCost, out);
        return;
    }
    // Distance by distance rather than cell by cell: each term is still worked out as written
    // and rounding keeps order, so the largest is the same float whichever order they come in
    // (rows hold no NaN, nor -0 beside +0). The costs are not exact multiples of the step
    // (stepCost * 5 rounds), so no key independent of the distance orders the cells, as a
    // sliding-window maximum would need. Instead each distance is one pass over a row padded
    // with -infinity on both sides (which never wins) and a whole number of vector lanes long,
    // so the passes have no branches and the compiler vectorises them.
    constexpr int kLanes = (kCells + 7) / 8 * 8;
    constexpr int kPad = kCells - 1;
    std::array<float, kLanes + 2 * kPad> padded;
    padded.fill(-INFINITY);
    std::copy(next.begin(), next.end(), padded.begin() + kPad);
    const float* in = padded.data() + kPad;
    std::array<float, kLanes> best;
    const float none = stepCost * 0.0f;
    for (int j = 0; j < kLanes; ++j) best[static_cast<std::size_t>(j)] = in[j] - none;
    for (int d = 1; d <= reach; ++d) {
        const float cost = stepCost * static_cast<float>(d);
        for (int j = 0; j < kLanes; ++j) {
            const float nearer = std::max(in[j - d] - cost, in[j + d] - cost);
            best[static_cast<std::size_t>(j)] = std::max(best[static_cast<std::size_t>(j)], nearer);
        }
    }
    std::copy(best.begin(), best.begin() + count, out.begin());
}

void AutoplayPlanner::Replan(float runnerX, std::span<const PlanItem> items) {
    const int slices =
        std::clamp(static_cast<int>(std::ceil(m_lookAhead / kSliceSeconds)), 1, kMaxSlices);
    const float spacing = (m_right - m_left) / (kCells - 1);
    const int reachCells =
        std::max(1, static_cast<int>(std::floor(m_lateralSpeed * kSliceSeconds / spacing + 1e-4f)));
    for (int k = 0; k <= slices; ++k) m_reward[static_cast<std::size_t>(k)].fill(0.0f);
    for (const PlanItem& item : items) AddItem(item, slices);

    // Best money from each slice and cell to the end of the look-ahead. A slice's values follow
    // from its rewards and the values of the slice after it, so the slices past the last one
    // whose rewards differ from those the values were worked out from keep their values.
    const auto moveCost = [&](int from, int to) {
        return kMoveCost * spacing * static_cast<float>(std::abs(to - from));
    };
    int changed = slices;
    if (!m_exhaustive && slices == m_valueSlices) {
        // Bit for bit: the same bits give the same values.
        const auto same = [&](int k) {
            return std::memcmp(&m_reward[static_cast<std::size_t>(k)],
                               &m_valueReward[static_cast<std::size_t>(k)],
                               sizeof(m_reward[0])) == 0;
        };
        while (changed >= 1 && same(changed)) --changed;
    }
    if (changed == 0) ++m_reusedLooks;
    if (changed == slices) {
        auto& last = m_value[static_cast<std::size_t>(slices)];
        for (int j = 0; j < kCells; ++j) {
            last[static_cast<std::size_t>(j)] =
                m_reward[static_cast<std::size_t>(slices)][static_cast<std::size_t>(j)] -
                kCentrePull * std::fabs(CellX(j));
        }
    }
    std::array<float, kCells> best{};
    for (int k = std::min(changed, slices - 1); k >= 1; --k) {
        const auto& next = m_value[static_cast<std::size_t>(k + 1)];
        if (m_exhaustive) {
            BestWithinReachEach(next, reachCells, kMoveCost * spacing, best);
        } else {
            BestWithinReach(next, reachCells, kMoveCost * spacing, best);
        }
        auto& here = m_value[static_cast<std::size_t>(k)];
        for (int j = 0; j < kCells; ++j) {
            here[static_cast<std::size_t>(j)] =
                m_reward[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] +
                best[static_cast<std::size_t>(j)];
        }
    }
    std::copy(m_reward.begin() + 1, m_reward.begin() + changed + 1, m_valueReward.begin() + 1);
    m_valueSlices = slices;

    // Follow the best values from where the runner is; of equal choices the nearest wins.
    m_path[0] = std::clamp(runnerX, m_left, m_right);
    int cell = NearestCell(runnerX);
    for (int k = 1; k <= slices; ++k) {
        const auto& row = m_value[static_cast<std::size_t>(k)];
        int bestCell = cell;
        float best = row[static_cast<std::size_t>(cell)];
        for (int d = 1; d <= reachCells; ++d) {
            for (const int n : {cell - d, cell + d}) {
                if (n < 0 || n >= kCells) continue;
                const float v = row[static_cast<std::size_t>(n)] - moveCost(cell, n);
                if (v > best) {
                    best = v;
                    bestCell = n;
                }
            }
        }
        cell = bestCell;
        m_path[static_cast<std::size_t>(k)] = CellX(cell);
    }
    m_pathSlices = slices;
}

float AutoplayPlanner::Plan(float runnerX, std::span<const PlanItem> items, float frameSeconds) {
    if (!std::isfinite(runnerX)) return 0.0f;
    if (m_skill <= 0.0f || !(frameSeconds > 0.0f) || !std::isfinite(frameSeconds)) return runnerX;
    if (!m_hasPlan || m_sincePlan >= m_reactionTime) {
        Replan(runnerX, items);
        m_hasPlan = true;
        m_sincePlan = 0.0f;
    }
    // Head for the first planned position still ahead at the end of this frame.
    const int next =
        std::clamp(static_cast<int>(std::floor((m_sincePlan + frameSeconds) / kSliceSeconds)) + 1,
                   1, m_pathSlices);
    m_sincePlan += frameSeconds;
    const float step = m_lateralSpeed * frameSeconds;
    const float moved =
        runnerX + std::clamp(m_path[static_cast<std::size_t>(next)] - runnerX, -step, step);
    return std::clamp(moved, m_left, m_right);
}

}  // namespace gildrun::autoplay
