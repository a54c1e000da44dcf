// The slot table behind ObjectId grows by hand and reuses freed slots; ids must keep resolving to
// their own object, and never to a newer one in a reused slot.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"

namespace {

using engine::Object;
using engine::ObjectId;
using engine::ObjectRegistry;

TEST(ObjectRegistryTest, ids_resolve_to_their_own_object_through_growth_and_reuse) {
    const std::size_t liveBefore = ObjectRegistry::LiveCount();
    std::vector<std::unique_ptr<Object>> first;
    std::vector<ObjectId> firstIds;
    for (int i = 0; i < 5000; ++i) {  // several times the table's first size
        first.push_back(std::make_unique<Object>());
        firstIds.push_back(first.back()->Id());
    }
    for (std::size_t i = 0; i < first.size(); i += 2) first[i].reset();
    std::vector<std::unique_ptr<Object>> second;  // takes the freed slots, then grows again
    for (int i = 0; i < 4000; ++i) second.push_back(std::make_unique<Object>());

    int wrong = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        wrong += ObjectRegistry::Resolve(firstIds[i]) != first[i].get();
    }
    for (const auto& o : second) wrong += ObjectRegistry::Resolve(o->Id()) != o.get();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore + 2500 + 4000);

    EXPECT_EQ(ObjectRegistry::Resolve(ObjectId{}), nullptr);
    EXPECT_EQ(ObjectRegistry::Resolve(ObjectId{0, 1}), nullptr);
    EXPECT_EQ(ObjectRegistry::Resolve(ObjectId{UINT32_MAX, 1}), nullptr);
    const ObjectId reused = second.front()->Id();
    EXPECT_EQ(ObjectRegistry::Resolve(ObjectId{reused.index, reused.generation - 1}), nullptr);
}

}  // namespace
