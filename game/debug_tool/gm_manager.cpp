/*
 * Turns two live records into an editable list by way of their JSON form, so the rows follow the
 * mappings and no field is named here. Awake lists the fields once as Row entries, whose callbacks
 * look the record up again and read or write one member. BindRow then ties a reused row object to
 * the entry at its index. An accepted edit lands in the live record at once; closing the popup
 * writes the debug settings to disk, while remote configuration edits stay in memory.
 */
#include "game/debug_tool/gm_manager.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "engine/io/json_text.h"
#include "engine/io/save_file.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/content/game_data_file_path.h"
#include "game/content/hx_game_config.h"
#include "game/manager/game_manager.h"
#include "game/shop/ui_pop_up_shop_skin.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {
namespace {

using Json = nlohmann::ordered_json;
constexpr std::string_view kTag = "[GMTool] ";

// A record's own text as JSON (null if it could not be read back).
template <class T>
Json JsonOf(const T& record) {
    Json json;
    engine::ParseJsonText(engine::ToJsonText(record), json);
    return json;
}

// Writes one member onto the record through its JSON mapping, which keeps the field as it was
// when the value does not fit it.
template <class T>
void WriteMember(T& record, const std::string& name, Json value) {
    // The object holds just this key, for example {"SongIndex": 4}, so a single edit relies on the
    // mapping leaving members without a key as they are.
    Json one = Json::object();
    one[name] = std::move(value);
    engine::FromJsonText(engine::DumpJsonText(one), record);
}

// Null when the record has no such member; the row callbacks show that as off or as empty text.
// The contains check has to come first, because operator[] on a const JSON object must not be
// given a missing key.
template <class T>
Json MemberOf(const T& record, const std::string& name) {
    const Json json = JsonOf(record);
    if (!json.is_object() || !json.contains(name)) return Json();
    return json[name];
}

}  // namespace

// from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` on the "a";
// comparing `end` with the end of the text is what rejects it. A leading minus is accepted, a plus
// or a space is not. `out` is written only on success.
bool GMManager::ParseInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Exponents are accepted here, so "1e3" gives 1000. from_chars also takes "inf" and "nan" as
// numbers, hence the isfinite check.
bool GMManager::ParseFloat(std::string_view text, double& out) {
    if (text.empty()) return false;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// The header row is added before the record is looked up, so a section whose owner does not exist
// still shows its title, with no fields below it.
template <class T>
void GMManager::CreateSection(std::string_view title, std::function<T*()> record) {
    Row header;
    header.kind = RowKind::Header;
    header.section = std::string(title);
    header.name = std::string(title);
    m_rows.push_back(std::move(header));
    T* current = record();
    if (!current) return;
    const Json fields = JsonOf(*current);
    if (!fields.is_object()) return;
    // The JSON type of the current value picks the row kind, and the ordered JSON type keeps the
    // keys in written order. A float member must be written with its decimal point: 12.0 gives a
    // float row, a bare 12 would give an integer row that refuses "12.5".
    for (const auto& [key, value] : fields.items()) {
        Row row;
        row.section = std::string(title);
        row.name = key;
        // The callbacks live on in m_rows after `fields` is destroyed, so they capture their own
        // copy of the key.
        const std::string name = key;
        if (value.is_boolean()) {
            row.kind = RowKind::Toggle;
            row.isOn = [record, name] {
                T* r = record();
                const Json v = r ? MemberOf(*r, name) : Json();
                return v.is_boolean() && v.get<bool>();
            };
            row.onToggle = [record, name](bool on) {
                if (T* r = record()) WriteMember(*r, name, Json(on));
            };
        } else if (value.is_number_integer()) {
            row.kind = RowKind::IntInput;
            row.onText = [record, name](const std::string& text) {
                long long number = 0;
                T* r = record();
                if (!r || !ParseInt(text, number)) return false;
                WriteMember(*r, name, Json(number));
                // 3000000000 parses as a long long, but an int member keeps its old value, so
                // reading the member back shows the mismatch.
                return MemberOf(*r, name) == Json(number);  // false when it does not fit
            };
        } else if (value.is_number_float()) {
            row.kind = RowKind::FloatInput;
            row.onText = [record, name](const std::string& text) {
                double number = 0.0;
                T* r = record();
                if (!r || !ParseFloat(text, number)) return false;
                WriteMember(*r, name, Json(number));
                // True means the text parsed. The member is not compared with the input, since a
                // typed 0.12 has no exact float and could read back slightly different.
                return true;
            };
        } else if (value.is_string()) {
            row.kind = RowKind::TextInput;
            row.onText = [record, name](const std::string& text) {
                T* r = record();
                if (!r) return false;
                WriteMember(*r, name, Json(text));
                return true;
            };
        } else {
            continue;  // lists and records have no row
        }
        if (row.kind != RowKind::Toggle) {
            row.text = [record, name] {
                T* r = record();
                const Json v = r ? MemberOf(*r, name) : Json();
                // Strings are returned as they are, because dumping them as JSON would add quotes
                // and escapes that the next edit would write into the field.
                if (v.is_string()) return v.get<std::string>();
                return v.is_null() ? std::string() : engine::DumpJsonText(v);
            };
        }
        m_rows.push_back(std::move(row));
    }
}

void GMManager::Awake() {
    GameManager* game = GameManager::InstanceIfExists();
    HxGameConfig* config = HxGameConfig::InstanceIfExists();
    m_remoteConfigData = game ? &game->RemoteConfigData() : nullptr;
    m_gameConfigData = config ? &config->DebugConfig : nullptr;
    m_rows.clear();
    CreateDataConfig();
    CreateDataRemote();
    if (engine::ui::RecyclingListView* list = m_contentParent.Get()) {
        // The binder and m_rows must both be ready before SetRowCount, since binding a row reads
        // them. The handle lets a late call from the list do nothing once the popup is gone.
        const engine::Handle<GMManager> self(this);
        list->rowBinder = [self](engine::GameObject& row, int index) {
            if (GMManager* gm = self.Get()) gm->BindRow(row, index);
        };
        list->SetRowCount(static_cast<int>(m_rows.size()));
    }
}

// The records are reached through their owners at each use, so an edit never lands on a
// record that has gone.
void GMManager::CreateDataConfig() {
    // The record type is spelled out because the compiler cannot deduce T from a lambda passed as
    // a std::function.
    CreateSection<HxDebugDataModel>(SectionDebugConfig, [] {
        HxGameConfig* config = HxGameConfig::InstanceIfExists();
        return config ? &config->DebugConfig : nullptr;
    });
}

void GMManager::CreateDataRemote() {
    CreateSection<RemoteConfigDataModel>(SectionRemoteConfig, [] {
        GameManager* game = GameManager::InstanceIfExists();
        return game ? &game->RemoteConfigData() : nullptr;
    });
}

// The section is part of the key, so equal field names in the two records stay apart. The result
// points into m_rows and is valid until Awake rebuilds the list.
const GMManager::Row* GMManager::FindRow(std::string_view section, std::string_view name) const {
    for (const Row& row : m_rows) {
        if (row.kind != RowKind::Header && row.section == section && row.name == name) return &row;
    }
    return nullptr;
}

// A row object carries all three parts and may have shown another kind before, so each bind
// switches one part on and the others off. Parts or children that are not found are skipped.
void GMManager::BindRow(engine::GameObject& row, int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    const Row& data = m_rows[static_cast<std::size_t>(index)];
    engine::Transform& t = row.transform();
    engine::Transform* header = t.Find("Header");
    engine::Transform* input = t.Find("Input");
    engine::Transform* toggle = t.Find("Toggle");
    const bool isInput = data.kind == RowKind::IntInput || data.kind == RowKind::FloatInput ||
                         data.kind == RowKind::TextInput;
    if (header) {
        header->gameObject().SetActive(data.kind == RowKind::Header);
        if (auto* text = header->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
            text->text = data.name;
        }
    }
    if (input) {
        input->gameObject().SetActive(isInput);
        if (engine::Transform* label = input->Find("Name")) {
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>()) {
                text->text = data.name;
            }
        }
        engine::Transform* fieldObject = input->Find("Field");
        auto* field = fieldObject ? fieldObject->gameObject().GetComponent<engine::ui::InputField>()
                                  : nullptr;
        if (field) {
            // The old listener has to go before the text is replaced. If an object that showed
            // entry 3 is reused for entry 14, a change reported by SetText could otherwise write
            // entry 14's text into entry 3.
            field->onValueChanged = nullptr;
            field->DeactivateInputField();
            field->SetText(isInput && data.text ? data.text() : std::string());
            if (isInput) {
                const engine::Handle<GMManager> self(this);
                // Captures the index and not the Row, because rebuilding m_rows would leave a
                // reference dangling. The result of onText is dropped: for a number field, a lone
                // "-" leaves the record alone, and the live value shows again at the next bind.
                field->onValueChanged = [self, index](const std::string& text) {
                    GMManager* gm = self.Get();
                    if (!gm || index >= static_cast<int>(gm->m_rows.size())) return;
                    const Row& r = gm->m_rows[static_cast<std::size_t>(index)];
                    if (r.onText) r.onText(text);
                };
            }
        }
    }
    if (toggle) {
        toggle->gameObject().SetActive(data.kind == RowKind::Toggle);
        if (engine::Transform* label = toggle->Find("Name")) {
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>()) {
                text->text = data.name;
            }
        }
        engine::Transform* switchObject = toggle->Find("Switch");
        auto* sw =
            switchObject ? switchObject->gameObject().GetComponent<engine::ui::Toggle>() : nullptr;
        if (sw) {
            // Clearing the listener even for other kinds keeps a hidden switch from staying tied
            // to the field it showed last.
            sw->onValueChanged = nullptr;
            sw->SetIsOnWithoutNotify(data.kind == RowKind::Toggle && data.isOn && data.isOn());
            if (data.kind == RowKind::Toggle) {
                const engine::Handle<GMManager> self(this);
                sw->onValueChanged = [self, index](bool on) {
                    GMManager* gm = self.Get();
                    if (!gm || index >= static_cast<int>(gm->m_rows.size())) return;
                    const Row& r = gm->m_rows[static_cast<std::size_t>(index)];
                    if (r.onToggle) r.onToggle(on);
                };
            }
        }
    }
}

bool GMManager::SaveDebugConfig(const HxDebugDataModel& record) {
    const bool saved =
        engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey, engine::ToJsonText(record),
                                    GameDataFilePath::DEBUG_DATA, HxGameConfig::SaveSetting());
    if (!saved) engine::Log::Warning(std::string(kTag) + "could not save the debug settings");
    return saved;
}

// Edits are already in the record, so nothing is collected from the rows. After the base class has
// closed the popup, the save goes through the config instance and a static method and touches no
// member of this object. A failed save is logged and does not stop the closing.
void GMManager::ClosePopUp(bool hasSound, bool closeByButtonBack) {
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    if (HxGameConfig* config = HxGameConfig::InstanceIfExists()) {
        SaveDebugConfig(config->DebugConfig);
    }
}

void GMManager::OnButtonPageShop() {
    // Closing comes first, which also saves the debug settings; without a popup manager the tool
    // is therefore closed and no shop opens.
    ClosePopUp(true, false);
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) {
        engine::Log::Warning(std::string(kTag) + "this scene shows no popups");
        return;
    }
    manager->CreatePopUp(UIPopUpShopSkin::ResourcePathUIPopUpShopSkin, PopUpAppearType::None,
                         UIPopUpManager::kDefaultAppearTime, {}, true, false);
}

}  // namespace Harbix::Gildrun
