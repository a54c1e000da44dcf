gildrun_add_test(game_device_services_tests
  SOURCES
    app_review_manager_test.cpp
    deep_link_inbox_test.cpp
    hx_deeplink_manager_test.cpp
  LIBS gildrun_game_device_services gildrun_game_shell gildrun_engine_core
)
