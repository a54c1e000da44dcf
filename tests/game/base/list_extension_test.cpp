/*
 * Checks a vector used as a stack whose top is at index 0, including items that can't be copied
 * and removal at a missing index.
 */
#include "game/base/list_extension.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ListExtensionTest, item_pushed_last_is_popped_first) {
    std::vector<std::string> list;
    ListExtension::Push(list, "first");
    ListExtension::Push(list, std::string("second"));
    ListExtension::Push(list, "third");
    // Each push goes to the front, so the newest item comes first.
    EXPECT_EQ(list, (std::vector<std::string>{"third", "second", "first"}));

    EXPECT_EQ(ListExtension::Pop(list), "third");
    // "second" and "first" are left at this point, so index 1 is the older one.
    EXPECT_EQ(ListExtension::Pop(list, 1), "first");
    EXPECT_EQ(list, std::vector<std::string>{"second"});
}

TEST(ListExtensionTest, pop_moves_out_owning_items) {
    std::vector<std::unique_ptr<int>> list;
    ListExtension::Push(list, std::make_unique<int>(1));
    ListExtension::Push(list, std::make_unique<int>(2));
    // A unique_ptr can't be copied, so the item has to be moved out of the list, and ownership
    // passes to the caller.
    const std::unique_ptr<int> top = ListExtension::Pop(list);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(*top, 2);
    EXPECT_EQ(list.size(), 1u);
}

TEST(ListExtensionTest, pop_of_a_missing_item_throws_and_keeps_the_list) {
    std::vector<int> empty;
    EXPECT_THROW(ListExtension::Pop(empty), std::out_of_range);

    std::vector<int> list{1, 2};
    // Two items make 0 and 1 the valid indexes; 2 is just past the end. The check comes before any
    // change, so the list stays whole.
    EXPECT_THROW(ListExtension::Pop(list, 2), std::out_of_range);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

}  // namespace
