gildrun_add_test(game_page_shop_tests
  SOURCES page_shop_test.cpp
  LIBS gildrun_game_page_shop gildrun_game_profile gildrun_engine_platform
)
