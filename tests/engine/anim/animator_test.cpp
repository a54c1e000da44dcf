/*
 * Pins down how Animator stores named parameters and tells listeners about changes. A parameter
 * comes into being with its first setter call, which also fixes its type. Getters are lenient: a
 * missing name or another type reads as false or zero. Listeners get the name alone and are called
 * while the setter or ConsumeTrigger runs, so the tests check results straight after a call,
 * without ticking the world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using engine::Animator;
using engine::GameObject;

class AnimatorTest : public ::testing::Test {
  protected:
    // Has to stay above animator, whose initialiser creates an object and needs a living world.
    engine::World world;
    Animator* animator = GameObject::Create("runner")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, stores_each_kind_of_parameter_and_reads_unknown_ones_as_zero) {
    EXPECT_FALSE(animator->GetBool("StartMove"));
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));
    EXPECT_EQ(animator->GetInteger("Look"), 0);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    // The reads above must not have created the parameter.
    EXPECT_FALSE(animator->HasParameter("StartMove"));

    animator->SetBool("StartMove", true);
    animator->SetTrigger("Throw");
    animator->SetInteger("Look", 3);
    animator->SetFloat("Speed", 1.5f);
    EXPECT_TRUE(animator->GetBool("StartMove"));
    EXPECT_TRUE(animator->IsTriggerSet("Throw"));
    EXPECT_EQ(animator->GetInteger("Look"), 3);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
}

TEST_F(AnimatorTest, trigger_stays_set_until_consumed_or_reset) {
    animator->SetTrigger("Dance");
    EXPECT_TRUE(animator->IsTriggerSet("Dance"));
    EXPECT_TRUE(animator->ConsumeTrigger("Dance"));
    // Consuming clears the trigger, so a second consumer in the same frame gets false.
    EXPECT_FALSE(animator->ConsumeTrigger("Dance"));
    animator->SetTrigger("Walk");
    animator->ResetTrigger("Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
}

TEST_F(AnimatorTest, a_parameter_keeps_its_first_type) {
    animator->SetBool("trigger", true);
    animator->SetTrigger("trigger");  // refused with a warning
    animator->SetInteger("trigger", 7);
    EXPECT_TRUE(animator->GetBool("trigger"));
    EXPECT_FALSE(animator->IsTriggerSet("trigger"));
    EXPECT_EQ(animator->GetInteger("trigger"), 0);
}

TEST_F(AnimatorTest, listeners_hear_real_changes_only) {
    std::vector<std::string> heard;
    animator->AddChangeListener([&](std::string_view name) { heard.emplace_back(name); });
    animator->SetBool("IsDie", true);
    animator->SetBool("IsDie", true);  // no change
    animator->SetTrigger("Attack");
    animator->SetTrigger("Attack");  // already set
    animator->ConsumeTrigger("Attack");
    animator->SetFloat("Speed", 0.0f);  // new, but still 0
    animator->SetInteger("Look", 2);
    // Attack is heard twice: once when set, once when consumed.
    EXPECT_EQ(heard, (std::vector<std::string>{"IsDie", "Attack", "Attack", "Look"}));
}

TEST_F(AnimatorTest, listener_changes_during_a_notification_wait_for_its_end) {
    int first = 0;
    int added = 0;
    int id = 0;
    id = animator->AddChangeListener([&](std::string_view) {
        ++first;
        // The listener removes itself while its own closure is running, so dropping it at once
        // would destroy captures that the next line still uses.
        animator->RemoveChangeListener(id);
        animator->AddChangeListener([&](std::string_view) { ++added; });
    });
    animator->SetBool("Sitting", true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // The second change reaches the added listener and no longer the removed one.
    animator->SetBool("Sitting", false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

}  // namespace
