# One runner per folder of tests/; a folder without test files yet adds nothing.
bp_test(test_engine engine DEPS platform_engine)
bp_test(test_render render DEPS platform_render platform_engine)
bp_test(test_canvas canvas DEPS platform_canvas platform_render platform_engine)
# The action-map tests read the game's own movement document.
bp_test(test_input input DEPS platform_input platform_canvas platform_engine game_player)
bp_test(test_audio audio DEPS platform_audio platform_engine)
bp_test(test_tween tween DEPS platform_tween platform_canvas platform_engine)
bp_test(test_anim anim DEPS platform_anim platform_engine)
bp_test(test_camera_rig camera_rig DEPS platform_camera_rig platform_render platform_engine)
bp_test(test_physics physics DEPS platform_physics platform_engine)
bp_test(test_nav nav DEPS platform_nav platform_physics platform_engine)
bp_test(test_shooter shooter DEPS platform_shooter platform_engine)
bp_test(test_services services DEPS platform_services platform_engine)
bp_test(test_core core DEPS core platform_engine)
bp_test(test_tracking tracking DEPS tracking core platform_services)
bp_test(test_remote_config remote_config DEPS remote_config tracking core platform_services)
bp_test(test_ads ads DEPS ads tracking remote_config core platform_services)
bp_test(test_ui ui DEPS ui core platform_canvas platform_tween)
bp_test(test_game game DEPS game)
bp_test(test_app app DEPS game)
if(TARGET test_app)
  # The app tests run the executable.
  add_dependencies(test_app breachpoint)
  # The bot and the desktop controls run in the test's process too.
  target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/app/autoplay_bot.cpp
                                  ${CMAKE_SOURCE_DIR}/app/desktop_controls.cpp)
endif()
