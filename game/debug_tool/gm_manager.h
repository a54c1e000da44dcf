#pragma once
// The debug tool's editing popup: every field of the debug settings (HxGameConfig::DebugConfig)
// and of the live remote configuration (GameManager::RemoteConfigData), in declaration order,
// as a switch (bool) or a text input (int, float, string). Debug settings are saved to
// "debug_data" when it closes; remote configuration edits last until the app ends.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_GMTool/ButtonClose, ButtonPageShop, Content (the list; rows Row<i> with Header,
//   Input/Field and Toggle/Switch)
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "game/content/hx_debug_data_model.h"
#include "game/content/remote_config_data_model.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class GMManager : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathGMTool = "UI/UI_PopUp_GMTool";
    static constexpr std::string_view SectionDebugConfig = "Debug Config";
    static constexpr std::string_view SectionRemoteConfig = "Remote Config";

    enum class RowKind { Header, Toggle, IntInput, FloatInput, TextInput };
    // One line of the list: a section header or one editable field.
    struct Row {
        RowKind kind = RowKind::Header;
        std::string section;
        std::string name;  // the header's title or the field's name
        std::function<bool()> isOn;
        std::function<std::string()> text;
        std::function<void(bool)> onToggle;
        // Writes the field when the text parses as its type; false (field unchanged) when not.
        std::function<bool(const std::string&)> onText;
    };

    static void RegisterTemplate();
    // "12" is 12; "12a", "", "1e3" and numbers beyond int are not integers.
    static bool ParseInt(std::string_view text, long long& out);
    // A finite decimal number, the whole text.
    static bool ParseFloat(std::string_view text, double& out);

    std::string_view TypeName() const override { return "GMManager"; }
    void Awake() override;
    void ClosePopUp(bool hasSound = true, bool closeByButtonBack = false) override;

    void CreateDataConfig();
    void CreateDataRemote();
    // Closes the tool and opens the page shop.
    void OnButtonPageShop();

    const std::vector<Row>& Rows() const { return m_rows; }
    const Row* FindRow(std::string_view section, std::string_view name) const;
    // Saves the debug settings as the tool does on closing; false when the file was not written.
    static bool SaveDebugConfig(const HxDebugDataModel& record);

    // Set by the template.
    engine::Handle<engine::ui::RecyclingListView> m_contentParent;
    std::string m_lable;
    std::string m_inputField;
    std::string m_toggle;

    RemoteConfigDataModel* m_remoteConfigData = nullptr;
    HxDebugDataModel* m_gameConfigData = nullptr;

  private:
    template <class T>
    void CreateSection(std::string_view title, std::function<T*()> record);
    void BindRow(engine::GameObject& row, int index);

    std::vector<Row> m_rows;
};

}  // namespace Harbix::Gildrun
