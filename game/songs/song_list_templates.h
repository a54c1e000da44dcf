#pragma once
// The song list's looks: the row template and the home menu screen that holds the list.
#include <string_view>

#include "engine/core/game_object.h"
#include "game/songs/ui_song_list.h"

namespace Harbix::Gildrun {

class SongListTemplates {
  public:
    static constexpr std::string_view ResourcePathSongListItem = "UI/UISongListItem";
    // Row heights of the list.
    static constexpr float kSongSize = 230.0f;

    // Registers the row template (templates outlive a relaunch: registered once).
    static void Register();
    // The song list screen under `root`: its canvas, the header with the way back and the coin
    // balance, the list and the nudge down. Registers the row template when it is missing.
    static UISongList* BuildScreen(engine::GameObject* root);
};

}  // namespace Harbix::Gildrun
