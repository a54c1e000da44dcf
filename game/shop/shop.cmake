# The skin catalogues' shop types and the catalogue shop screen of the shop scene.
add_library(gildrun_game_shop
  item_data_models.cpp
  item_pet_data_model.h
  item_wing_data_model.h
  shop_looks.cpp
  shop_looks.h
  shop_picture.h
  shop_services.cpp
  shop_services.h
  shop_tab_type.h
  shop_templates.cpp
  shop_templates.h
  ui_pop_up_shop.cpp
  ui_pop_up_shop.h
  ui_pop_up_shop_horizontal_item.cpp
  ui_pop_up_shop_horizontal_item.h
  ui_pop_up_shop_item.cpp
  ui_pop_up_shop_item.h
)
target_link_libraries(gildrun_game_shop
  PUBLIC gildrun_game_profile gildrun_game_ui gildrun_engine_ui gildrun_game_content
)
