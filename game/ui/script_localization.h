#pragma once
// The texts of the game's terms in the current language. Each language is one table in the
// packed resources, Localization/<ISO 639-1 code> (e.g. Localization/en.json): a JSON object of
// term -> text. The current language is the device's unless one is set; a language without a
// table, and a term missing from its table, fall back to English. A term English lacks too
// reads as empty, so callers keep their built-in text. Main thread only.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Harbix {

class ScriptLocalization {
  public:
    static constexpr std::string_view FOLDER = "Localization";
    static constexpr std::string_view DEFAULT_LANGUAGE = "en";

    // The right-to-left and parameter arguments are taken for the callers' sake; every shipped
    // table is left to right and has no parameters, so they change nothing yet.
    static std::string Get(std::string_view Term, bool FixForRTL = true,
                           int maxLineLengthForRTL = 0, bool ignoreRTLnumbers = true,
                           bool applyParameters = false,
                           const engine::GameObject* localParametersRoot = nullptr,
                           std::string_view overrideLanguage = {});

    // The language terms are read in: the set one, else the device's ISO code.
    static std::string CurrentLanguage();
    // An empty code goes back to the device's; back to it on a process restart as well.
    static void SetCurrentLanguage(std::string isoCode);
    // Forgets the tables read so far (they are read again on the next Get).
    static void ClearTables();

    static std::string LOADING() { return Get("LOADING"); }
    static std::string FAILED() { return Get("FAILED"); }
    static std::string SUCCESS() { return Get("SUCCESS"); }
    static std::string NO_ADS_AVAILABLE() { return Get("NO_ADS_AVAILABLE"); }
    static std::string WRITE_YOUR_FEEDBACK() { return Get("WRITE_YOUR_FEEDBACK"); }
    static std::string THANKS_FOR_REVIEW() { return Get("THANKS_FOR_REVIEW"); }
    static std::string ON() { return Get("ON"); }
    static std::string OFF() { return Get("OFF"); }
    static std::string STAR() { return Get("STAR"); }
    static std::string COIN() { return Get("COIN"); }
    static std::string SONG_UNLOCKED() { return Get("SONG_UNLOCKED"); }
    static std::string LOGIN_FAILED() { return Get("LOGIN_FAILED"); }
    static std::string NOTICE_LOGIN_FAILED() { return Get("NOTICE_LOGIN_FAILED"); }
};

}  // namespace Harbix
