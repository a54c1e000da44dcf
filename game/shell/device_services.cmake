# The phone's services: deep links, the store's review dialog, the network country.
add_library(gildrun_game_device_services
  android_java_uti.cpp
  android_java_uti.h
  app_review_manager.cpp
  app_review_manager.h
  deep_link_channel.cpp
  deep_link_channel.h
  deep_link_inbox.cpp
  deep_link_inbox.h
  hx_deeplink_manager.cpp
  hx_deeplink_manager.h
  review_service.cpp
  review_service.h
)
target_link_libraries(gildrun_game_device_services PUBLIC gildrun_game_shell gildrun_engine_core)
