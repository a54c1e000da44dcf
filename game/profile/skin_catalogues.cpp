/*
 * Decides which wing and pet lists are in use. Lists handed to Use come first; when such a list is
 * empty, the packed file is read on first request and kept. Everything lives in one static state,
 * which registers Reset once when first touched. The returned references point into that state, so
 * they must not be kept across Use or Reset.
 */
#include "game/profile/skin_catalogues.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[ProfileManager] ";

// The packed catalogue; empty (with a warning) when missing or unusable.
template <class Catalogue>
Catalogue LoadPacked(std::string_view path) {
    Catalogue catalogue;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning(std::string(kTag) + "no catalogue \"" + std::string(path) +
                             "\"; it reads as empty");
    } else if (!engine::FromJsonText(*text, catalogue)) {
        engine::Log::Warning(std::string(kTag) + "catalogue \"" + std::string(path) +
                             "\" is not usable; it reads as empty");
        catalogue = Catalogue{};
    }
    return catalogue;
}

// The packed lists are optional so that a file that reads as empty is not loaded again, with
// another warning, at each request.
struct Catalogues {
    std::optional<ListWingDataModel> packedWings;
    std::optional<ListPetDataModel> packedPets;
    ListWingDataModel loadedWings;
    ListPetDataModel loadedPets;
};

Catalogues& State() {
    static Catalogues state;
    static const bool registered = [] {
        engine::RegisterStaticReset(&SkinCatalogues::Reset);
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

const ListWingDataModel& SkinCatalogues::Wings() {
    Catalogues& state = State();
    // Decided for each kind alone, so loaded wings can be in use beside packed pets.
    if (!state.loadedWings.ListWings.empty()) return state.loadedWings;
    if (!state.packedWings)
        state.packedWings = LoadPacked<ListWingDataModel>("Database/ShopWingData");
    return *state.packedWings;
}

const ListPetDataModel& SkinCatalogues::Pets() {
    Catalogues& state = State();
    if (!state.loadedPets.ListPets.empty()) return state.loadedPets;
    if (!state.packedPets) state.packedPets = LoadPacked<ListPetDataModel>("Database/ShopPetData");
    return *state.packedPets;
}

// Replaces both loaded lists together; passing an empty one brings its packed list back.
void SkinCatalogues::Use(ListWingDataModel wings, ListPetDataModel pets) {
    Catalogues& state = State();
    state.loadedWings = std::move(wings);
    state.loadedPets = std::move(pets);
}

void SkinCatalogues::Reset() {
    State() = Catalogues{};
}

}  // namespace Harbix
