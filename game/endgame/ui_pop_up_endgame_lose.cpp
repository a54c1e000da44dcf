/*
 * Builds the lost-run popup in code and handles its one button. Build hangs the panel, texts and
 * button under a root object and stores the button in the popup component. OnEnable re-enables
 * that button for a new showing, and Replay uses its interactable flag to refuse a second tap.
 * Replay sets a preference, stops the music, asks for the main game scene and closes the popup, in
 * that order.
 */
#include "game/endgame/ui_pop_up_endgame_lose.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/hx_scene_manager.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/rules/scene_id.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

// A red-topped panel with a broken-heart badge and one big green replay button.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{900.0f, 860.0f};
    // The object's name is derived from the resource path, so changing the path also changes the
    // name that scenario taps use, UI_PopUp_Endgame_Lose.
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpEndgameLose::ResourcePathUIPopUpEndgameLose)),
        parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpEndgameLose>();
    const Handle<UIPopUpEndgameLose> self(popup);
    // The banner's centre is at 430 - 80 = 350 and it is 160 high, so it spans 270 to 430 and ends
    // flush with the panel's top edge.
    Style::PanelChild(root, "Banner", {0.0f, 0.5f * kPanel.y - 80.0f, 0.0f}, {kPanel.x, 160.0f},
                      Style::kRed, Style::kPanelRadius)
        ->raycastTarget = false;
    Style::Label(root, "Title", "YOU LOSE", {0.0f, 0.5f * kPanel.y - 80.0f, 0.0f},
                 Style::kTitleSize, Style::kWhite);
    Style::PanelChild(root, "Badge", {0.0f, 90.0f, 0.0f}, {220.0f, 220.0f}, Style::kPurpleDark,
                      110.0f)
        ->raycastTarget = false;
    Style::Label(root, "TxtInfo", "So close! Try again", {0.0f, -90.0f, 0.0f}, Style::kBodySize);

    UIButton* replay = AddPopUpButton(root, "ButtonReplay", self, &UIPopUpEndgameLose::Replay);
    Style::DressButton(replay->gameObject(), {0.0f, -280.0f, 0.0f}, {560.0f, 170.0f}, Style::kGreen,
                       "REPLAY", 68.0f);
    popup->m_bttnReplay = replay;
    return root;
}

}  // namespace

void UIPopUpEndgameLose::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpEndgameLose), Build);
}

void UIPopUpEndgameLose::OnEnable() {
    UIPopUp::OnEnable();
    Ports::Ads().ShowBanner();
    // A shown-again popup gets its button back.
    if (UIButton* replay = m_bttnReplay.Get()) replay->m_interactable = true;
}

void UIPopUpEndgameLose::Replay() {
    UIButton* replay = m_bttnReplay.Get();
    // The flag goes false at the end of the first pass, so a second tap returns here. A missing
    // button does not block the replay.
    if (replay && !replay->m_interactable) return;
    // Written before the scene is asked for, so code that runs on the scene's start can already
    // read it.
    engine::PlayerPrefs::SetInt(HxPlayerPrefsDefine::IS_START_GAME_BY_REPLAY, 1);
    UIHooks::PlayButtonSound();
    SoundManager& sound = SoundManager::Instance();
    sound.StopSong();
    HxSceneManager::Instance().LoadScene(SceneID::MainGame);
    sound.StopSound(GildrunSoundPath::Music_Bg_Endgame);
    if (replay) replay->m_interactable = false;
    ClosePopUp(true);
}

}  // namespace Harbix::Gildrun
