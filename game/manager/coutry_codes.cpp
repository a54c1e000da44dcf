// System language -> country code, for players whose phone reports no network country.
#include <array>
#include <string_view>
#include <utility>

#include "game/manager/game_manager.h"

namespace Harbix {
namespace {

using LanguageCountry = std::pair<std::string_view, std::string_view>;

// Kept as shipped, odd entries included (Greek "JR", Czech "HK"): the file variants on the store
// are named after these codes.
constexpr std::array<LanguageCountry, 43> COUTRY_CODES{{
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "US"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},
    {"Catalan", "ES"},
    {"Chinese", "CN"},
    {"Czech", "HK"},
    {"Danish", "DK"},
    {"Dutch", "BE"},
    {"English", "US"},
    {"Estonian", "EE"},
    {"Faroese", "FU"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "JR"},
    {"Hebrew", "IL"},
    {"Hungarian", "HU"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "BR"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"SerboCroatian", "SP"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "MX"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
    {"ChineseSimplified", "CN"},
    {"ChineseTraditional", "CN"},
    {"Unknown", "US"},
}};

}  // namespace

std::string_view GameManager::CountryCodeOfLanguage(std::string_view language) {
    for (const auto& [name, code] : COUTRY_CODES) {
        if (name == language) return code;
    }
    return "US";
}

}  // namespace Harbix
