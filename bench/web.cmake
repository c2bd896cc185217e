# The web build's render benchmark: bench_web.cpp linked with the game's libraries into
# ${CMAKE_BINARY_DIR}/bench-page beside its page; tools/bench-web runs it in headless chromium.
set(BP_BENCH_SITE "${CMAKE_BINARY_DIR}/bench-page")
add_executable(bench_web ${CMAKE_CURRENT_SOURCE_DIR}/bench_web.cpp)
target_include_directories(bench_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_web PRIVATE game)
target_compile_definitions(bench_web PRIVATE BP_ASSETS_DIR="${BP_ASSETS_DIR}")
set_target_properties(bench_web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BP_BENCH_SITE}")
target_link_options(bench_web PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=[_main,_bp_bench_run]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall]"
  --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET bench_web APPEND PROPERTY LINK_DEPENDS ${bp_asset_files})
add_custom_command(
  OUTPUT "${BP_BENCH_SITE}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/bench_web.html"
          "${BP_BENCH_SITE}/index.html"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench_web.html")
add_custom_target(bench_web_page ALL DEPENDS bench_web "${BP_BENCH_SITE}/index.html")
