/*
 * Runs AutoplayPlanner on made-up roads, with no engine, and checks what it collects, what it hits
 * and how fast it moves sideways. Items come from small builders or a seeded generator, are
 * numbered, and go to Drive, which feeds the planner's answer back in as the runner's next x and
 * scores the contacts itself. Further tests compare the planner's shortcuts with slow references
 * down to the bits of the floats and check its static helpers by table. Runs that are compared
 * start from freshly built planners, so that nothing carries over from one to the next.
 */
#include "autoplay/autoplay_planner.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace gildrun::autoplay {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Items as the road brings them: seconds count down, movers walk and turn as the game's saws and
// thieves do, and every frame's contacts are scored.
struct Course {
    std::vector<PlanItem> items;
    float startX = 0.0f;
    float seconds = 3.0f;
};

struct Outcome {
    int money = 0;
    int sawHits = 0;
    int railingBreaches = 0;
    float fastestStep = 0.0f;
    std::vector<float> path;
};

// Works on a copy of the items, so one course can be driven by several planners. The order within
// a frame matters: the planner sees the items as they stand, the runner takes the x it returns,
// the items move on by one frame, and only then are contacts scored. With a half depth of 0.077 s
// an item is beside the runner from 0.077 to -0.077, about nine frames.
Outcome Drive(AutoplayPlanner& planner, const Course& course) {
    std::vector<PlanItem> live = course.items;
    std::vector<bool> done(live.size(), false);
    // Which side of each railing the runner was on when it came alongside (0: not yet).
    std::vector<int> side(live.size(), 0);
    std::vector<PlanItem> seen;
    Outcome out;
    float x = course.startX;
    for (float t = 0.0f; t < course.seconds; t += kFrame) {
        seen.clear();
        for (std::size_t i = 0; i < live.size(); ++i) {
            // Touched items vanish from the planner's view, while missed ones stay in with seconds
            // running below zero. Positions in seen shift as items go, so only the id still tells
            // them apart.
            if (!done[i]) seen.push_back(live[i]);
        }
        const float next = planner.Plan(x, seen, kFrame);
        out.fastestStep = std::max(out.fastestStep, std::fabs(next - x));
        x = next;
        out.path.push_back(x);
        for (std::size_t i = 0; i < live.size(); ++i) {
            PlanItem& item = live[i];
            item.seconds -= kFrame;
            if (item.speed != 0.0f) {
                // Turning needs both a bound passed and a heading out of the range. With the bound
                // alone, a mover starting at 2 with maxX 1 would flip its speed again in the next
                // frame and jitter there instead of walking back in.
                if ((item.x > item.maxX && item.speed > 0) ||
                    (item.x < item.minX && item.speed < 0))
                    item.speed = -item.speed;
                item.x += item.speed * kFrame;
            }
            // Without done, a coin of 2 would pay again in each of the nine or so frames it
            // overlaps the runner.
            if (done[i] || std::fabs(item.seconds) > item.halfDepthSeconds) continue;
            const float off = x - item.x;
            if (item.kind == PlanItemKind::Railing) {
                const int now = off > 0 ? 1 : -1;
                // The second half catches a leap over the band in one frame: at 0.8 and then at
                // -0.8 the runner is never within 0.7, but side changes from 1 to -1. As side is 0
                // until the railing comes alongside, crossing before that costs nothing.
                if (std::fabs(off) < item.reach || (side[i] != 0 && side[i] != now)) {
                    ++out.railingBreaches;
                    done[i] = true;
                }
                side[i] = now;
                continue;
            }
            if (std::fabs(off) >= item.reach) continue;
            done[i] = true;
            if (item.kind == PlanItemKind::Saw) {
                ++out.sawHits;
            } else {
                out.money += item.value;
            }
        }
    }
    return out;
}

PlanItem Money(float x, float seconds, int value = 2) {
    return {.kind = PlanItemKind::Collectable,
            .x = x,
            .seconds = seconds,
            .halfDepthSeconds = 0.077f,
            .reach = 1.0f,
            .value = value};
}

PlanItem Saw(float x, float seconds, float speed = 0.0f) {
    return {.kind = PlanItemKind::Saw,
            .x = x,
            .seconds = seconds,
            .halfDepthSeconds = 0.077f,
            .reach = 1.0f,
            .speed = speed,
            .minX = -3.0f,
            .maxX = 3.0f};
}

PlanItem Floor(float x, float seconds, int value) {
    return {.kind = PlanItemKind::Floor,
            .x = x,
            .seconds = seconds,
            .halfDepthSeconds = 0.05f,
            .reach = 2.0f,
            .value = value};
}

PlanItem Railing(float x, float seconds, float halfDepthSeconds) {
    return {.kind = PlanItemKind::Railing,
            .x = x,
            .seconds = seconds,
            .halfDepthSeconds = halfDepthSeconds,
            .reach = 0.7f};
}

// Ids start at 1 and are unique within a course. The builders above leave id at its default, so
// without this step the items would share one.
std::vector<PlanItem> Numbered(std::vector<PlanItem> items) {
    for (std::size_t i = 0; i < items.size(); ++i) items[i].id = static_cast<std::uint32_t>(i + 1);
    return items;
}

struct CourseCase {
    std::string name;
    Course course;
    int money;
};

TEST(AutoplayPlanner, at_full_skill_takes_the_best_reachable_and_never_touches_a_saw) {
    // Some of the sums, traced: on the dance floor the runner starts at -2 within reach of both
    // -10 markers, and getting past 0 in time earns 10 + 10 = 20. The sliding saw is at 1 - 4 *
    // 0.8 = -2.2 just when the money is, so 0 is the right answer there. In the last course
    // standing still would give -3 + 2 = -1; the 2 takes a step aside and back.
    const std::vector<CourseCase> cases = {
        {"the gaining gate of a pair", {{Money(-3, 1.0f, 5), Money(3, 1.0f, -5)}, 2.0f}, 5},
        {"around a saw to the money behind it", {{Saw(0, 0.8f), Money(0, 1.3f)}}, 2},
        // A saw seen at 1 but sliding left (turning at -3) gets to the money with it.
        {"a sliding saw's arrival point", {{Saw(1, 0.8f, -4.0f), Money(-2.2f, 0.8f)}, -2.2f}, 0},
        // Going for the near 2 would leave the 10 out of reach.
        {"a row further on", {{Money(3, 0.6f), Money(-3, 0.8f, 10)}}, 10},
        {"the dance floor, not the dirty one",
         {{Floor(-2, 0.8f, -10), Floor(-2, 1.1f, -10), Floor(2, 0.8f, 10), Floor(2, 1.1f, 10)},
          -2.0f},
         20},
        {"a loss left alone", {{Money(0, 0.7f, -3), Money(0, 1.4f)}}, 2},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayPlanner planner(1.0f, 1);
        Course course = c.course;
        course.items = Numbered(course.items);
        const Outcome out = Drive(planner, course);
        EXPECT_EQ(out.money, c.money);
        EXPECT_EQ(out.sawHits, 0);
        EXPECT_LE(out.fastestStep, planner.LateralSpeed() * kFrame + 1e-4f);
    }
}

TEST(AutoplayPlanner, is_on_its_side_before_a_railing_comes_alongside) {
    // Starting inside the band with the gain on the left: it must be left of the band before
    // the railing arrives and stay there while beside it.
    AutoplayPlanner planner(1.0f, 1);
    // The railing is alongside from 1.0 - 0.5 = 0.5 s to 1.5 s. That leaves half a second to get
    // from 0.3 to below -0.7, and the money at 1.2 s is taken while the railing is still there.
    Course course{Numbered({Railing(0.0f, 1.0f, 0.5f), Money(-2.5f, 1.2f, 5)}), 0.3f};
    const Outcome out = Drive(planner, course);
    EXPECT_EQ(out.railingBreaches, 0);
    EXPECT_EQ(out.money, 5);

    // On the right with money across the railing: it waits for the railing to pass.
    AutoplayPlanner waiting(1.0f, 1);
    // This railing is alongside from 0.3 s to 1.5 s, so the money at 1.2 s passes on its far side
    // and the one at 2.2 s comes 0.7 s after it has gone. Taking both would give 4.
    Course across{Numbered({Railing(0.0f, 0.9f, 0.6f), Money(-2.0f, 1.2f), Money(-2.0f, 2.2f)}),
                  1.5f};
    const Outcome crossed = Drive(waiting, across);
    EXPECT_EQ(crossed.railingBreaches, 0);
    EXPECT_EQ(crossed.money, 2);
}

TEST(AutoplayPlanner, at_skill_zero_never_steers) {
    AutoplayPlanner planner(0.0f, 1);
    Course course{Numbered({Money(3, 0.5f, 5), Saw(0.5f, 1.0f)}), 0.5f};
    const Outcome out = Drive(planner, course);
    // Compared exactly, because x has to come back from Plan unchanged and not merely close. The
    // saw on the runner's line is then hit.
    for (float x : out.path) ASSERT_EQ(x, 0.5f);
    EXPECT_EQ(out.sawHits, 1);
}

// Rows every 0.55 s: money on a lane, a gain and a loss gate side by side, a prop loss, now
// and then a saw on a lane with money on another.
Course LongCourse(std::uint32_t seed, int rows, int& bestPossible) {
    // bestPossible is overwritten with the sum of the gains; losses count as 0 because they can be
    // left alone. Whether one runner can reach all the gains is not checked, so it is an upper
    // limit and not a promise.
    Course course;
    std::uint32_t state = seed;
    const auto next = [&state](int n) {
        // Relies on unsigned arithmetic wrapping at 2^32. The result is taken from the upper 16
        // bits, since the low bits of such a generator repeat in short cycles.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    };
    const float lanes[] = {-3.0f, 0.0f, 3.0f};
    bestPossible = 0;
    for (int r = 0; r < rows; ++r) {
        const float t = 0.8f + 0.55f * static_cast<float>(r);
        const int lane = next(3);
        switch (next(5)) {
            case 0: {
                const bool gainLeft = next(2) == 0;
                course.items.push_back(Money(gainLeft ? -3.0f : 3.0f, t, 5));
                course.items.push_back(Money(gainLeft ? 3.0f : -3.0f, t, -5));
                bestPossible += 5;
                break;
            }
            case 1:
                course.items.push_back(Money(lanes[lane], t, -3));
                break;
            case 2:
                course.items.push_back(Saw(lanes[lane], t));
                // Adding 1 or 2 modulo 3 never gives the saw's own lane: from lane 2 it gives 0 or
                // 1.
                course.items.push_back(Money(lanes[(lane + 1 + next(2)) % 3], t));
                bestPossible += 2;
                break;
            default:
                course.items.push_back(Money(lanes[lane], t));
                bestPossible += 2;
                break;
        }
    }
    course.items = Numbered(course.items);
    course.seconds = 0.8f + 0.55f * static_cast<float>(rows) + 1.0f;
    return course;
}

TEST(AutoplayPlanner, lower_skill_scores_less_on_a_long_course) {
    int best = 0;
    const Course course = LongCourse(7, 80, best);
    std::vector<Outcome> outcomes;
    for (float skill : {1.0f, 0.5f, 0.0f}) {
        AutoplayPlanner planner(skill, 11);
        outcomes.push_back(Drive(planner, course));
        EXPECT_LE(outcomes.back().fastestStep, planner.LateralSpeed() * kFrame + 1e-4f);
    }
    EXPECT_EQ(outcomes[0].sawHits, 0);
    EXPECT_GE(outcomes[0].money, best * 9 / 10);
    EXPECT_GT(outcomes[0].money, outcomes[1].money);
    EXPECT_GT(outcomes[1].money, outcomes[2].money);
}

TEST(AutoplayPlanner, plays_the_same_course_the_same_way_for_a_seed) {
    int best = 0;
    const Course course = LongCourse(3, 30, best);
    AutoplayPlanner first(0.5f, 42);
    AutoplayPlanner second(0.5f, 42);
    EXPECT_EQ(Drive(first, course).path, Drive(second, course).path);
}

// Stricter than ==, as 0.0 and -0.0 differ here. The sizes come first because memcmp reads
// a.size() floats from both.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The same course with the road empty for `gap` seconds after its first half: looks into the
// gap find nothing.
Course WithGap(Course course, float gap) {
    // With 40 rows the course lasts 23.8 s and its middle is 11.9 s: the row at 11.8 s stays, the
    // one at 12.35 s moves to 16.35 s. The end moves by the same gap, so the last rows are still
    // driven past.
    const float middle = course.seconds * 0.5f;
    for (PlanItem& item : course.items) {
        if (item.seconds > middle) item.seconds += gap;
    }
    course.seconds += gap;
    return course;
}

TEST(AutoplayPlanner, plans_exactly_as_when_working_every_look_out_in_full) {
    int best = 0;
    const std::vector<std::pair<std::string, Course>> courses = {
        {"rows every 0.55 s", LongCourse(5, 60, best)},
        {"with an empty stretch", WithGap(LongCourse(8, 40, best), 4.0f)},
    };
    for (const auto& [name, course] : courses) {
        for (const float skill : {1.0f, 0.7f, 0.3f}) {
            for (const std::uint64_t seed : {1u, 9u}) {
                SCOPED_TRACE(name + ", skill " + std::to_string(skill) + ", seed " +
                             std::to_string(seed));
                AutoplayPlanner quick(skill, seed);
                AutoplayPlanner full(skill, seed);
                full.SetExhaustive(true);
                const Outcome a = Drive(quick, course);
                const Outcome b = Drive(full, course);
                EXPECT_TRUE(SameBits(a.path, b.path));
                EXPECT_EQ(a.money, b.money);
                EXPECT_EQ(full.ReusedLooks(), 0);
            }
        }
    }
    // The empty stretch is where looks keep their values.
    AutoplayPlanner quick(1.0f, 1);
    Drive(quick, courses[1].second);
    // Keeps the comparison above from passing for nothing, since a planner that never reused a
    // look would match the exhaustive one anyway. Index 1 has to stay the course with the gap.
    EXPECT_GT(quick.ReusedLooks(), 20);
}

// The windowed best, every candidate tried, as the plan was first worked out.
std::vector<float> BestTryingEach(const std::vector<float>& next, int reach, float stepCost) {
    // For next {0, 0, 1}, reach 1 and stepCost 0.25 the result is {0, 0.75, 1}. The cost is
    // multiplied out for each distance; adding it up cell by cell could round to another float.
    const int count = static_cast<int>(next.size());
    std::vector<float> out(next.size());
    for (int j = 0; j < count; ++j) {
        float best = -INFINITY;
        for (int n = std::max(0, j - reach); n <= std::min(count - 1, j + reach); ++n) {
            best = std::max(best, next[static_cast<std::size_t>(n)] -
                                      stepCost * static_cast<float>(std::abs(j - n)));
        }
        out[static_cast<std::size_t>(j)] = best;
    }
    return out;
}

TEST(AutoplayPlanner, windowed_best_is_the_same_float_as_trying_every_cell) {
    constexpr float kStep = 0.02f * 0.125f;  // the move cost over one cell of the bot's grid
    std::uint32_t state = 12345u;
    const auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, which a float holds exactly, so results run from 0 to just
        // under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    struct Case {
        std::string name;
        std::function<float(int)> cell;
        int count;
        float stepCost;
    };
    // Ties and rounding are the hard part. In the rising row a move to the right gains what it
    // costs, so cells tie. Near -1.0e6 floats lie 0.0625 apart, so a move of 12 cells, 12 * 0.0025
    // = 0.03, is rounded away and distant cells tie too. The cases share one generator, so a new
    // case in the middle changes the values drawn after it.
    const std::vector<Case> cases = {
        {"values of a plan",
         [&](int n) {
             const float pull = -0.05f * std::fabs(-3.0f + 6.0f * static_cast<float>(n) / 48);
             const float r = uniform();
             return pull + (r < 0.2f ? 2.0f : r < 0.3f ? -3.0f : r < 0.4f ? 0.15f * 5 : 0.0f);
         },
         49, kStep},
        {"all equal", [](int) { return 0.0f; }, 49, kStep},
        {"rising by the step cost", [](int n) { return kStep * static_cast<float>(n); }, 49, kStep},
        {"falling by the step cost", [](int n) { return 1.0f - kStep * static_cast<float>(n); }, 49,
         kStep},
        {"few distinct values", [&](int) { return std::floor(uniform() * 3.0f) * kStep; }, 49,
         kStep},
        {"saws", [&](int) { return uniform() < 0.3f ? -1.0e6f + uniform() : uniform(); }, 49,
         kStep},
        {"stacked saws", [&](int) { return -3.5e6f * uniform(); }, 49, kStep},
        {"tiny values", [&](int) { return 1e-30f * uniform(); }, 49, kStep},
        {"another step cost", [&](int) { return uniform(); }, 49, 0.0031f},
        {"a short row", [&](int) { return uniform(); }, 5, kStep},
        {"a single cell", [&](int) { return uniform(); }, 1, kStep},
    };
    for (const Case& c : cases) {
        for (const int reach : {0, 1, 4, 9, 19, 60}) {
            for (int round = 0; round < 20; ++round) {
                SCOPED_TRACE(c.name + ", reach " + std::to_string(reach));
                std::vector<float> next(static_cast<std::size_t>(c.count));
                for (int n = 0; n < c.count; ++n) next[static_cast<std::size_t>(n)] = c.cell(n);
                // NaN makes a cell that is never written fail the comparison.
                std::vector<float> out(next.size(), NAN);
                AutoplayPlanner::BestWithinReach(next, reach, c.stepCost, out);
                ASSERT_TRUE(SameBits(out, BestTryingEach(next, reach, c.stepCost)));
            }
        }
    }
}

TEST(AutoplayPlanner, predicts_sideways_movers_turning_at_their_bounds) {
    struct Case {
        float x, speed, minX, maxX, seconds, expected;
    };
    // In the third case the mover reaches -1 after 1 s and uses the other 2 s to cross to 1.
    // Drive's movers turn only once past a bound, so they can differ slightly from these exact
    // turns.
    const Case cases[] = {
        {0.0f, 1.0f, -1.0f, 1.0f, 0.5f, 0.5f},
        {0.0f, 1.0f, -1.0f, 1.0f, 1.5f, 0.5f},   // turned at the right bound
        {0.0f, -1.0f, -1.0f, 1.0f, 3.0f, 1.0f},  // left bound, then across
        {2.0f, 1.0f, -1.0f, 1.0f, 0.5f, 1.5f},   // outside and heading out: turns at once
        {2.0f, -1.0f, -1.0f, 1.0f, 1.5f, 0.5f},  // walks back in and on
        {0.5f, 0.0f, -1.0f, 1.0f, 2.0f, 0.5f},   // standing still
        {1.0f, 1.0f, 0.0f, 0.0f, 2.0f, 0.0f},    // no room: held at the bound
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AutoplayPlanner::PredictX(c.x, c.speed, c.minX, c.maxX, c.seconds), c.expected,
                    1e-5f)
            << c.x << " at " << c.speed << " for " << c.seconds << " s";
    }
}

TEST(AutoplayPlanner, brings_a_skill_outside_zero_to_one_into_it) {
    struct Case {
        float skill, expected;
    };
    for (const Case& c : {Case{std::nanf(""), 1.0f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}}) {
        // Made anew for each skill and before the planner, so each bad value has to bring its own
        // warning, even one logged during construction. NaN is a case of its own because
        // comparisons with it are false and a plain clamp would let it through.
        LogCapture log;
        AutoplayPlanner planner(c.skill, 1);
        EXPECT_EQ(planner.Skill(), c.expected);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "is outside 0..1"));
    }
}

}  // namespace
}  // namespace gildrun::autoplay
