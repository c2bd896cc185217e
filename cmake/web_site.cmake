# The web build's site: the game linked to breachpoint.js/.wasm with its assets packed in
# breachpoint.data, and the page around it (platform/web), in ${CMAKE_BINARY_DIR}/site.
set(BP_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(BP_WEB_PAGE "${CMAKE_SOURCE_DIR}/platform/web")
foreach(lib ${BP_GAME_LIBRARIES})
  target_compile_options(${lib} PRIVATE -Os)
endforeach()
set_target_properties(breachpoint PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BP_SITE_DIR}")
target_link_options(breachpoint PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # Engine::Run waits for the browser's next frame in the middle of its loop; only the calls
  # that lead there (main, the app, the loop) are transformed.
  -sASYNCIFY -sASYNCIFY_IMPORTS=[bp_web_wait_frame] -sASYNCIFY_IGNORE_INDIRECT=1
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The calls the page makes into the game (the probe lives in a library member nothing else uses).
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_bp_web_probe,_bp_web_audio_render,_bp_web_sync_again]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,allocateUTF8,UTF8ToString,addRunDependency,removeRunDependency]"
  --pre-js "${BP_WEB_PAGE}/pre.js"
  --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET breachpoint APPEND PROPERTY LINK_DEPENDS "${BP_WEB_PAGE}/pre.js")
file(GLOB_RECURSE bp_asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET breachpoint APPEND PROPERTY LINK_DEPENDS ${bp_asset_files})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB bp_page_files CONFIGURE_DEPENDS "${BP_WEB_PAGE}/*")
add_custom_command(
  OUTPUT "${BP_SITE_DIR}/sw.js"
  COMMAND "${Python3_EXECUTABLE}" "${BP_WEB_PAGE}/make_site.py" "${BP_WEB_PAGE}" "${BP_SITE_DIR}"
  DEPENDS breachpoint "${BP_SITE_DIR}/breachpoint.wasm" ${bp_page_files}
  COMMENT "Assembling the web site in ${BP_SITE_DIR}")
add_custom_target(site ALL DEPENDS "${BP_SITE_DIR}/sw.js")
