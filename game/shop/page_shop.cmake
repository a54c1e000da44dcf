# The page shop: pets and wings from the template's item lists on swipeable pages.
add_library(gildrun_game_page_shop
  item_shop_skin.cpp
  item_shop_skin.h
  page_shop_templates.cpp
  page_swiper.cpp
  page_swiper.h
  ui_pop_up_shop_skin.cpp
  ui_pop_up_shop_skin.h
)
target_link_libraries(gildrun_game_page_shop
  PUBLIC gildrun_game_ui gildrun_game_shell gildrun_engine_core gildrun_engine_ui
  PRIVATE gildrun_game_profile gildrun_game_run gildrun_engine_io
)
