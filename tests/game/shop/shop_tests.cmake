gildrun_add_test(game_shop_tests
  SOURCES shop_test.cpp
  LIBS gildrun_game_shop gildrun_engine_platform
)
