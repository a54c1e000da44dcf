/*
 * Builds the runner's figure in a bare world, with no scene or templates, and checks what it wears
 * and how it moves. The outfit tests read colours and accessory flags straight after the build;
 * the movement test sets animator parameters, ticks the world and reads joint angles and part
 * positions. MakeLook stores the animator and figure that the sampling helpers use, so it has to
 * run before them, and they follow the latest look built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/runner_figure.h"
#include "game/rules/gildrun_config.h"
#include "game/scenes/runner_outfits.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using SceneLooks::Hat;
using SceneLooks::Outfit;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kHeight = 1.7f;

// Depth-first search that includes the root and gives the first match or null. Starting from one
// look keeps it apart from others in the same world that have parts of the same names.
GameObject* Named(GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.transform().Children()) {
        if (GameObject* found = Named(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// What a player sees of an outfit: the shirt and trousers as drawn and the accessories shown.
struct Appearance {
    glm::vec4 shirt;
    glm::vec4 trousers;
    std::set<std::string> accessories;

    // Gives std::set its ordering, and with it its idea of equality: two looks whose colours and
    // accessories all match count as one entry. Alpha is left out, so outfits differing only there
    // are treated as alike.
    bool operator<(const Appearance& other) const {
        auto key = [](const Appearance& a) {
            return std::make_tuple(a.shirt.r, a.shirt.g, a.shirt.b, a.trousers.r, a.trousers.g,
                                   a.trousers.b, a.accessories);
        };
        return key(*this) < key(other);
    }
};

std::set<std::string> ShownAccessories(GameObject& look) {
    std::set<std::string> shown;
    // The list's first entry is skipped, so no object of that name has to exist on the figure.
    std::vector<std::string_view> names(SceneLooks::kHatNames.begin() + 1,
                                        SceneLooks::kHatNames.end());
    names.push_back(SceneLooks::kTieName);
    names.push_back(SceneLooks::kChainName);
    for (std::string_view name : names) {
        GameObject* accessory = Named(look, name);
        EXPECT_NE(accessory, nullptr) << name << " is built on every figure";
        // Every accessory is expected to exist and an outfit shows it by its active flag. A
        // missing one is reported above and then skipped, so the remaining names are still
        // checked.
        if (accessory && accessory->ActiveSelf()) shown.emplace(name);
    }
    return shown;
}

class RunnerFigureTest : public ::testing::Test {
  protected:
    GameObject* MakeLook(const Outfit& outfit) {
        engine::World::BuildScope scope;
        GameObject* look = GameObject::Create("Look");
        // The root sits at half the figure's height, 0.85 for 1.7, which puts the ground at zero
        // for the height checks.
        look->transform().SetLocalPosition({0.0f, 0.5f * kHeight, 0.0f});
        animator = look->AddComponent<engine::Animator>();
        figure = SceneLooks::BuildRunnerFigure(*look, kHeight, outfit);
        return look;
    }

    // No tick is needed: the build itself must set the colours and the active flags. One trouser
    // leg stands for both.
    Appearance Seen(const Outfit& outfit) {
        GameObject* look = MakeLook(outfit);
        Appearance seen;
        seen.shirt = Named(*look, "Chest")->GetComponent<engine::MeshRenderer>()->color;
        seen.trousers = Named(*look, "TrouserL")->GetComponent<engine::MeshRenderer>()->color;
        seen.accessories = ShownAccessories(*look);
        return seen;
    }

    void Run(float seconds) {
        // Rounding matters because the step is not exact in binary: 0.3 seconds should give 18
        // frames, and plain truncation could drop one.
        for (int frames = static_cast<int>(std::lround(seconds / kStep)); frames > 0; --frames) {
            world.Tick(kStep);
        }
    }

    // In -180..180, so a swing back and a swing forward differ in sign.
    float Pitch(std::string_view joint) {
        const float x = Named(figure->gameObject(), joint)->transform().LocalEulerAngles().x;
        // The remainder is taken to the nearest whole turn, so 330 becomes -30 while 30 stays 30;
        // fmod would leave 330 as it is.
        return std::remainder(x, 360.0f);
    }
    glm::vec3 At(std::string_view part) {
        // The world position takes in every joint above the part, so a tipping body or a raised
        // arm shows up here.
        return Named(figure->gameObject(), part)->transform().Position();
    }

    engine::World world;
    // Both point at the look made last; earlier looks stay in the world but are no longer sampled.
    engine::Animator* animator = nullptr;
    RunnerFigure* figure = nullptr;
};

TEST_F(RunnerFigureTest, each_look_wears_its_own_outfit) {
    struct Family {
        const char* name;
        std::size_t count;
        // A plain function pointer is enough, since the lambdas below capture nothing and so
        // convert to it.
        Outfit (*outfit)(std::size_t);
    };
    const Family families[] = {
        {"classic", 4, [](std::size_t i) { return SceneLooks::WealthOutfit(i, false); }},
        {"new character", 4, [](std::size_t i) { return SceneLooks::WealthOutfit(i, true); }},
        {"gates", 10, SceneLooks::GateOutfit},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        // A fresh set for each family: looks must differ within their family, while a gate outfit
        // may match a wealth one.
        std::set<Appearance> seen;
        for (std::size_t i = 0; i < family.count; ++i) {
            const Appearance look = Seen(family.outfit(i));
            int hats = 0;
            // A search limited to position 0 is a prefix test, and its true or false is added as 1
            // or 0.
            for (const std::string& name : look.accessories) hats += name.rfind("Hat", 0) == 0;
            EXPECT_LE(hats, 1) << "look " << i;
            seen.insert(look);
        }
        EXPECT_EQ(seen.size(), family.count) << "two looks dress alike";
    }
}

TEST_F(RunnerFigureTest, wealth_looks_wear_their_accessories) {
    using Names = std::set<std::string>;
    // The sets are compared whole, so an extra accessory fails as surely as a missing one, and the
    // classic and the new character must wear the same.
    const struct {
        std::size_t look;
        Names accessories;
    } cases[] = {
        {0, {"HatCap"}},
        {1, {"Tie"}},
        {2, {"HatTopHat"}},
        {3, {"HatCrown", "Chain"}},
    };
    for (const auto& c : cases) {
        for (bool newCharacter : {false, true}) {
            SCOPED_TRACE(std::to_string(c.look) + (newCharacter ? " new" : " classic"));
            EXPECT_EQ(Seen(SceneLooks::WealthOutfit(c.look, newCharacter)).accessories,
                      c.accessories);
        }
    }
}

TEST_F(RunnerFigureTest, figure_keeps_the_look_size_and_a_wing_anchor_on_its_back) {
    GameObject* look = MakeLook(SceneLooks::WealthOutfit(3, false));
    Run(kStep);
    float lowest = 1e9f;
    float highest = -1e9f;
    // These are the parts' centres, not their edges. That is why the shoes are expected slightly
    // above zero and the face between 1.36 and 1.7, below the full height.
    for (std::string_view part : {"ShoeL", "ShoeR", "Face"}) {
        const glm::vec3 p = At(part);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(lowest, 0.04f, 0.05f) << "shoes stand on the ground";
    EXPECT_GT(highest, kHeight * 0.8f);
    EXPECT_LT(highest, kHeight);
    GameObject* anchor = Named(*look, SceneLooks::kWingAnchorName);
    ASSERT_NE(anchor, nullptr);
    // The figure faces along positive z, so a smaller z is further back.
    EXPECT_LT(anchor->transform().Position().z, At("Chest").z) << "the anchor is on the back";
}

// Run frames with the parameters of a move, sampling the joints each frame.
struct Samples {
    // All start at zero, so the minimum stays at or below it and the maxima at or above. Legs at
    // 20 and -20 degrees give -400; legs swinging together would leave the minimum at zero.
    float legOppositeMin = 0.0f;  // smallest legL * legR (negative: opposite swings)
    float legSwing = 0.0f;        // largest |legL|
    float armAgainstLeg = 0.0f;   // largest armL * legL (negative: arm against its leg)
};

// The moves run one after another on the same figure, and the start flag stays set from the run
// until the last section. Each section therefore depends on the parameters the earlier ones left,
// and reordering them changes what is tested.
TEST_F(RunnerFigureTest, each_move_turns_the_limbs_its_own_way) {
    MakeLook(SceneLooks::GateOutfit(0));
    Run(0.5f);
    // The standing pose is kept as the reference for the fall and the dance further down.
    const glm::vec3 restHead = At("Face");
    const glm::vec3 restHand = At("HandL");
    EXPECT_NEAR(Pitch("LegL"), 0.0f, 3.0f) << "idle stands";

    auto sample = [&](float seconds) {
        Samples s;
        for (int frames = static_cast<int>(std::lround(seconds / kStep)); frames > 0; --frames) {
            world.Tick(kStep);
            const float l = Pitch("LegL");
            s.legOppositeMin = std::min(s.legOppositeMin, l * Pitch("LegR"));
            s.legSwing = std::max(s.legSwing, std::abs(l));
            s.armAgainstLeg = std::max(s.armAgainstLeg, Pitch("ArmL") * l);
        }
        return s;
    };

    // These traces share one scope and pile up, so a failure in a later section lists the earlier
    // names too; the latest one is where it happened.
    SCOPED_TRACE("run");
    animator->SetBool(GildrunConfig::AnimPlayerStartMove, true);
    // A short lead-in lets the figure get into the move before sampling, so the change of pose
    // does not distort the extremes.
    Run(0.3f);
    const Samples run = sample(1.0f);
    EXPECT_EQ(figure->Move(), FigureMove::Run);
    EXPECT_GT(run.legSwing, 30.0f);
    EXPECT_LT(run.legOppositeMin, -400.0f) << "the legs swing against each other";
    // The product should never be clearly positive; the allowance of 1 covers moments when both
    // angles pass near zero, such as one degree each.
    EXPECT_LE(run.armAgainstLeg, 1.0f) << "each arm swings against its leg";

    SCOPED_TRACE("seated on the zip line");
    animator->SetBool(GildrunConfig::AnimPlayerSitting, true);
    Run(0.5f);
    EXPECT_LT(Pitch("LegL"), -60.0f);
    EXPECT_GT(At("HandL").y, At("Face").y) << "hands up on the bar";
    animator->SetBool(GildrunConfig::AnimPlayerSitting, false);

    SCOPED_TRACE("fall");
    animator->SetBool(GildrunConfig::AnimPlayerDie, true);
    Run(0.5f);
    EXPECT_EQ(figure->Move(), FigureMove::Fall);
    EXPECT_LT(At("Face").y, 0.5f * restHead.y) << "the body tips over";
    EXPECT_LT(At("Face").z, restHead.z - 1.0f) << "backwards";
    animator->SetBool(GildrunConfig::AnimPlayerDie, false);

    SCOPED_TRACE("walk");
    animator->SetTrigger(GildrunConfig::AnimWalk);
    Run(0.3f);
    // The trigger must be used up by the move it starts, or it would remain pending for later
    // frames.
    EXPECT_FALSE(animator->IsTriggerSet(GildrunConfig::AnimWalk));
    const Samples walk = sample(1.5f);
    EXPECT_EQ(figure->Move(), FigureMove::Walk);
    EXPECT_LT(walk.legOppositeMin, -100.0f);
    // Measured against the run sampled above rather than a fixed angle: a walk has to swing the
    // legs less.
    EXPECT_LT(walk.legSwing, run.legSwing);

    SCOPED_TRACE("dance");
    animator->SetTrigger(GildrunConfig::AnimPlayerDance);
    Run(0.5f);
    EXPECT_EQ(figure->Move(), FigureMove::Dance);
    float lowestHand = 1e9f;
    float highestHand = -1e9f;
    for (int i = 0; i < 60; ++i) {
        world.Tick(kStep);
        lowestHand = std::min(lowestHand, At("HandL").y);
        highestHand = std::max(highestHand, At("HandL").y);
    }
    // Even the lowest point over one second must be well above the resting hand, so the arms stay
    // up throughout instead of just passing through.
    EXPECT_GT(lowestHand, restHand.y + 0.2f) << "arms up";
    EXPECT_GT(highestHand - lowestHand, 0.1f) << "and moving to the beat";

    SCOPED_TRACE("throw, then celebrate");
    animator->SetTrigger(GildrunConfig::AnimPlayerThrow);
    Run(1.0f);
    // No second trigger is set: after one second the throw must have passed into celebrating by
    // itself.
    EXPECT_EQ(figure->Move(), FigureMove::Celebrate);
    EXPECT_GT(At("HandL").y, At("Face").y);
    EXPECT_GT(At("HandR").y, At("Face").y);

    SCOPED_TRACE("a new start runs again");
    // The flag has been true since the run section, so it is lowered for one frame first; setting
    // it again without that would change nothing.
    animator->SetBool(GildrunConfig::AnimPlayerStartMove, false);
    Run(kStep);
    animator->SetBool(GildrunConfig::AnimPlayerStartMove, true);
    Run(0.5f);
    EXPECT_EQ(figure->Move(), FigureMove::Run);
}

}  // namespace
}  // namespace Harbix::Gildrun
