# One library per folder; the dependency lists are the layering (docs/ARCHITECTURE.md,
# Layers): a folder may only name folders below it. Every folder is declared here up front; a
# folder without sources yet is an empty interface library.

# platform/ — the engine layer, the only code that includes third-party headers. The desktop
# back end's own files; the web back end has a *_web.cpp beside each.
set(BP_DESKTOP_ONLY "/platform/(engine/engine_loop|engine/application_desktop|engine/data_folder_lock|render/window|audio/audio_device)\\.cpp$")
bp_library(platform_engine platform/engine DEPS Threads::Threads PRIVATE_DEPS SQLite::SQLite3)
target_compile_definitions(platform_engine PRIVATE BP_VERSION="${PROJECT_VERSION}")
bp_library(platform_render platform/render DEPS platform_engine
           PRIVATE_DEPS PkgConfig::SDL2 PkgConfig::GLES PkgConfig::EGL)
if(X11_FOUND)
  target_link_libraries(platform_render PRIVATE PkgConfig::X11)
  target_compile_definitions(platform_render PRIVATE BP_HAVE_X11)
endif()
bp_library(platform_canvas platform/canvas DEPS platform_render platform_engine)
bp_library(platform_input platform/input DEPS platform_canvas platform_engine)
bp_library(platform_audio platform/audio DEPS platform_engine PRIVATE_DEPS PkgConfig::SDL2)
bp_library(platform_tween platform/tween DEPS platform_canvas platform_render platform_engine)
bp_library(platform_anim platform/anim DEPS platform_engine)
bp_library(platform_camera_rig platform/camera_rig DEPS platform_render platform_engine)
bp_library(platform_physics platform/physics DEPS platform_engine PRIVATE_DEPS PkgConfig::BULLET)
bp_library(platform_nav platform/nav DEPS platform_physics platform_engine
           PRIVATE_DEPS ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
bp_library(platform_shooter platform/shooter
           DEPS platform_physics platform_nav platform_anim platform_render platform_audio platform_engine)
bp_library(platform_services platform/services DEPS platform_canvas platform_render platform_engine)
foreach(t platform_render platform_canvas)
  if(TARGET ${t})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${t} PRIVATE ${STB_INCLUDE_DIR})
    endif()
  endif()
endforeach()
get_target_property(nav_type platform_nav TYPE)
if(NOT nav_type STREQUAL "INTERFACE_LIBRARY")
  target_include_directories(platform_nav PRIVATE ${RECAST_INCLUDE_DIR})
endif()

# The studio's core and framework packages.
bp_library(core core DEPS platform_engine)
bp_library(tracking tracking DEPS core platform_services)
bp_library(remote_config remote_config DEPS tracking core platform_services)
bp_library(ads ads DEPS tracking remote_config core platform_services)
bp_library(ui ui DEPS core platform_tween platform_canvas platform_engine)

# The game, in floors (docs/ARCHITECTURE.md, The game's floors): its data at the bottom, the
# services every floor uses, the player, the missions and the shop, the screens, and the flow
# that assembles them at the top. The content (icon drawings, sound recipes) sits beside the data.
bp_library(game_content game/content DEPS platform_audio platform_canvas)
bp_library(game_data game/flow/data DEPS core platform_render platform_engine)
bp_library(game_services game/flow/services
           DEPS game_data ui ads remote_config tracking core platform_services platform_audio
                platform_render platform_engine)
bp_library(game_player game/player
           DEPS game_services game_data core platform_shooter platform_camera_rig platform_input
                platform_tween platform_anim platform_physics platform_canvas platform_render
                platform_engine)
bp_library(game_missions game/missions
           DEPS game_player game_services game_data core platform_shooter platform_nav
                platform_physics platform_render platform_engine)
bp_library(game_shop game/shop
           DEPS game_services game_data ads tracking core platform_input platform_tween
                platform_canvas platform_render platform_engine)
bp_library(game_screens game/screens
           DEPS game_shop game_missions game_player game_services game_data ui ads tracking core
                platform_services platform_shooter platform_input platform_tween platform_canvas
                platform_render platform_engine)
bp_library(game_flow game/flow
           DEPS game_screens game_shop game_missions game_player game_services game_data
                game_content ui ads remote_config tracking core platform_shooter platform_services
                platform_nav platform_physics platform_camera_rig platform_anim platform_tween
                platform_audio platform_input platform_canvas platform_render platform_engine)
set(BP_GAME_LIBRARIES game_content game_data game_services game_player game_missions game_shop
    game_screens game_flow)
target_compile_definitions(game_flow PUBLIC BP_ASSETS_DIR="${BP_ASSETS_DIR}")
# What the executable, the tests and the benchmarks link: the whole game.
add_library(game INTERFACE)
target_link_libraries(game INTERFACE game_flow)

# app/ — the executable.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(breachpoint ${APP_SOURCES})
target_include_directories(breachpoint PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(breachpoint PRIVATE game)
target_compile_definitions(breachpoint PRIVATE BP_ASSETS_DIR="${BP_ASSETS_DIR}")
