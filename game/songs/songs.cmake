# The song list of the home menu scene.
add_library(gildrun_game_songs
  song_list_templates.cpp
  song_list_templates.h
  ui_song_list.cpp
  ui_song_list.h
  ui_song_list_item.cpp
  ui_song_list_item.h
)
target_link_libraries(gildrun_game_songs
  PUBLIC gildrun_game_shell gildrun_game_content gildrun_game_ui gildrun_engine_ui
  PRIVATE gildrun_game_manager gildrun_game_profile gildrun_game_audio gildrun_game_tracking
    gildrun_game_ads_manager gildrun_game_run
)
