/*
 * Passes the home menu's content building and its template registration straight to
 * SongListTemplates, with no checks of its own.
 */
#include "engine/core/game_object.h"
#include "game/scenes/between_runs.h"
#include "game/songs/song_list_templates.h"

namespace Harbix::Gildrun {

void BuildMenuHomeSceneContent(engine::GameObject* root) {
    SongListTemplates::BuildScreen(root);
}

void RegisterSongListTemplates() {
    SongListTemplates::Register();
}

}  // namespace Harbix::Gildrun
