/*
 * Turns a path string into a live object of a world. CheckObjectPath and FindObject both cut the
 * path with Split and parse each piece with ReadSegment, so a bracket suffix means the same to
 * both. A path without '[' is handed to World::Find unparsed; otherwise FindObject picks a root
 * and Walk goes down from it one segment at a time.
 */
#include "apps/sim/object_path.h"

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace gildrun::sim {
namespace {

// Four digits cap an index at 9999, so the sum built in ReadSegment cannot overflow an int.
constexpr std::size_t kMaxIndexDigits = 4;

struct Segment {
    std::string_view name;
    std::optional<int> index;
};

// Nullopt when the segment's brackets are not one "[N]" suffix after a name.
std::optional<Segment> ReadSegment(std::string_view text) {
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        if (text.find(']') != std::string_view::npos) return std::nullopt;
        return Segment{text, std::nullopt};
    }
    // A '[' at 0 means there is no name before it. The text is not empty here, since a '[' was
    // found, so back() is valid.
    if (open == 0 || text.back() != ']') return std::nullopt;
    // For "Row[2]", open is 3 and the size 6, so this takes 6 - 3 - 2 = 1 character from position
    // 4: "2".
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty() || digits.size() > kMaxIndexDigits) return std::nullopt;
    int index = 0;
    for (char c : digits) {
        // Also refuses a second suffix: "Row[1][2]" leaves "1][2" as digits, which fails at the
        // ']'.
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + (c - '0');
    }
    return Segment{text.substr(0, open), index};
}

// Returns views into the caller's text, which must outlive them. There is at least one part, even
// for an empty path, and FindObject relies on that for segments[0].
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return parts;
        path.remove_prefix(slash + 1);
    }
}

bool Usable(const engine::GameObject& object, std::string_view name) {
    return !object.IsDestroyed() && object.Name() == name;
}

// The object under `node` along `rest`, each segment taking the first of its name or the one
// its index names.
engine::Transform* Walk(engine::Transform* node, const std::vector<Segment>& rest,
                        std::size_t from) {
    for (std::size_t i = from; node && i < rest.size(); ++i) {
        const Segment& segment = rest[i];
        engine::Transform* next = nullptr;
        int seen = 0;
        for (engine::Transform* child : node->Children()) {
            if (!Usable(child->gameObject(), segment.name)) continue;
            // Counts just the children that passed Usable, so index 2 takes the third match
            // whatever lies between.
            if (seen++ == segment.index.value_or(0)) {
                next = child;
                break;
            }
        }
        node = next;
    }
    return node;
}

}  // namespace

bool CheckObjectPath(std::string_view path, std::string& problem) {
    for (std::string_view part : Split(path)) {
        if (!ReadSegment(part)) {
            problem = "the segment \"" + std::string(part) +
                      "\" must be a name, or a name and an index such as \"Item[2]\"";
            return false;
        }
    }
    return true;
}

engine::GameObject* FindObject(const engine::World& world, std::string_view path) {
    if (path.find('[') == std::string_view::npos) return world.Find(path);
    std::vector<Segment> segments;
    for (std::string_view part : Split(path)) {
        const std::optional<Segment> segment = ReadSegment(part);
        if (!segment) return nullptr;
        segments.push_back(*segment);
    }
    // Roots of one name are taken in the order they were made; without an index, every one is
    // tried in turn, as World::Find does.
    int seen = 0;
    for (const auto& object : world.Objects()) {
        if (!object || object->transform().Parent() || !Usable(*object, segments[0].name)) {
            continue;
        }
        if (segments[0].index && seen++ != *segments[0].index) continue;
        engine::Transform* found = Walk(&object->transform(), segments, 1);
        if (found && found->gameObject().ActiveInHierarchy()) return &found->gameObject();
        // An index names a single root, so a failed walk ends the search; without one the loop
        // goes on to the next root of that name.
        if (segments[0].index) return nullptr;
    }
    return nullptr;
}

}  // namespace gildrun::sim
