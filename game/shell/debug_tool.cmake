# The debug tool: its button and the popup editing the debug settings and remote configuration.
add_library(gildrun_game_debug_tool
  gm_manager.cpp
  gm_manager.h
  gm_manager_templates.cpp
  ui_button_gm_tool.cpp
  ui_button_gm_tool.h
)
target_link_libraries(gildrun_game_debug_tool
  PUBLIC gildrun_game_ui gildrun_game_content gildrun_engine_core gildrun_engine_ui
  PRIVATE gildrun_game_manager gildrun_game_page_shop gildrun_engine_io
)
