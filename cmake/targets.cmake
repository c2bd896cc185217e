# One library per folder; the dependency lists are the layering (see DESIGN.md): a folder may
# only name folders below it.

# platform/ — the engine layer, the only code that includes third-party headers.
bp_library(platform_engine platform/engine DEPS Threads::Threads PRIVATE_DEPS SQLite::SQLite3)
target_compile_definitions(platform_engine PRIVATE BP_VERSION="${PROJECT_VERSION}")

# app/ — the executable.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(breachpoint ${APP_SOURCES})
target_include_directories(breachpoint PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(breachpoint PRIVATE platform_engine)
target_compile_definitions(breachpoint PRIVATE BP_ASSETS_DIR="${BP_ASSETS_DIR}")
