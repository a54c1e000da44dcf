# The song list over the ads manager's scripted controller and the analytics it sends.
gildrun_add_test(game_songs_tests
  SOURCES song_list_test.cpp
  LIBS gildrun_game_songs gildrun_game_ads_manager gildrun_game_ads_events gildrun_game_tracking
    gildrun_game_mmp gildrun_game_manager gildrun_game_profile gildrun_game_content
    gildrun_game_shell gildrun_game_ui gildrun_services_analytics gildrun_services_attribution
    gildrun_engine_input gildrun_engine_io gildrun_engine_platform nlohmann_json::nlohmann_json
    Threads::Threads
)
