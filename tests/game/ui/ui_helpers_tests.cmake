gildrun_add_test(game_ui_helpers_tests
  SOURCES
    ui_banner_auto_resize_test.cpp
    ui_loading_screen_test.cpp
    ui_shape_helpers_test.cpp
  LIBS gildrun_game_ui_helpers gildrun_game_ads_manager gildrun_game_content gildrun_engine_ui
    gildrun_engine_platform gildrun_engine_io gildrun_engine_audio
)
