# The loading overlay, localisation and the small UI helpers.
add_library(gildrun_game_ui_helpers
  canvas_auto_scaler.cpp
  canvas_auto_scaler.h
  excute_rec_tranform.cpp
  excute_rec_tranform.h
  script_localization.cpp
  script_localization.h
  ui_banner_auto_resize.cpp
  ui_banner_auto_resize.h
  ui_button_display.cpp
  ui_button_display.h
  ui_extensions.cpp
  ui_extensions.h
  ui_loading_screen.cpp
  ui_loading_screen.h
)
target_link_libraries(gildrun_game_ui_helpers
  PUBLIC gildrun_game_ui gildrun_game_shell gildrun_engine_ui gildrun_engine_core
  PRIVATE gildrun_game_ads_manager gildrun_game_content gildrun_engine_render gildrun_engine_io
    gildrun_engine_platform)
