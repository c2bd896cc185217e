# The web back end's dependencies (emscripten toolchain): the libraries the desktop takes from
# Debian's packages are compiled here from the sources tools/web-thirdparty prepared and
# checked, under the names the targets use on the desktop. GL, EGL and the html5 events are
# emscripten's own libraries; there is no SDL.
set(BP_WEB_DEPS "${CMAKE_BINARY_DIR}/thirdparty" CACHE PATH "Sources prepared by tools/web-thirdparty")
foreach(dir bullet3-3.24 recastnavigation-e75adf86 sqlite-autoconf-3520000 include)
  if(NOT EXISTS "${BP_WEB_DEPS}/${dir}")
    message(FATAL_ERROR "${BP_WEB_DEPS}/${dir} is missing: run tools/web-thirdparty ${BP_WEB_DEPS}")
  endif()
endforeach()

# Optimised for speed, but the game's own code (web_site.cmake) for size: clang 14's coroutine
# splitting crashes at -O2 on some of its routines (CameraShake::IeShake), and it is the bulk of
# the download. No -Os may reach the rest: emcc then stops inlining everywhere, and glm's
# operators left as calls make the engine's matrix work several times slower.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# The libraries keep their own warnings to themselves.
set(bp_quiet -w)

add_library(bp_web_headers INTERFACE)
target_include_directories(bp_web_headers SYSTEM INTERFACE "${BP_WEB_DEPS}/include")
add_library(fmt::fmt ALIAS bp_web_headers)
add_library(glm::glm ALIAS bp_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS bp_web_headers)
target_compile_definitions(bp_web_headers INTERFACE FMT_HEADER_ONLY)
set(STB_INCLUDE_DIR "${BP_WEB_DEPS}/include/stb")

set(sqlite_dir "${BP_WEB_DEPS}/sqlite-autoconf-3520000")
add_library(bp_sqlite STATIC "${sqlite_dir}/sqlite3.c")
target_include_directories(bp_sqlite SYSTEM PUBLIC "${sqlite_dir}")
# One thread; no extensions to load from files. No fsync: the data folder is in memory, and what
# makes a save last is its copy to IndexedDB after the commit (Application::FlushDataFolder).
target_compile_definitions(bp_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_NO_SYNC)
target_compile_options(bp_sqlite PRIVATE ${bp_quiet})
add_library(SQLite::SQLite3 ALIAS bp_sqlite)

set(bullet_src "${BP_WEB_DEPS}/bullet3-3.24/src")
add_library(bp_bullet STATIC "${bullet_src}/btLinearMathAll.cpp"
            "${bullet_src}/btBulletCollisionAll.cpp" "${bullet_src}/btBulletDynamicsAll.cpp")
target_include_directories(bp_bullet SYSTEM PUBLIC "${bullet_src}")
target_compile_options(bp_bullet PRIVATE ${bp_quiet})
add_library(PkgConfig::BULLET ALIAS bp_bullet)

set(recast_dir "${BP_WEB_DEPS}/recastnavigation-e75adf86")
file(GLOB recast_srcs "${recast_dir}/Recast/Source/*.cpp" "${recast_dir}/Detour/Source/*.cpp"
     "${recast_dir}/DetourCrowd/Source/*.cpp")
add_library(bp_recast STATIC ${recast_srcs})
set(RECAST_INCLUDE_DIR "${recast_dir}/Recast/Include" "${recast_dir}/Detour/Include"
    "${recast_dir}/DetourCrowd/Include")
target_include_directories(bp_recast SYSTEM PUBLIC ${RECAST_INCLUDE_DIR})
target_compile_options(bp_recast PRIVATE ${bp_quiet})
set(RECAST_LIB bp_recast)
set(DETOUR_LIB "")
set(DETOUR_CROWD_LIB "")

# WebGL 2 and the html5 events come with the link flags below.
add_library(bp_web_system INTERFACE)
add_library(PkgConfig::SDL2 ALIAS bp_web_system)
add_library(PkgConfig::GLES ALIAS bp_web_system)
add_library(PkgConfig::EGL ALIAS bp_web_system)
add_library(Threads::Threads ALIAS bp_web_system)

# libc++ of this toolchain has coroutines only as <experimental/coroutine>.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# What clang reports beyond GCC here is long-standing and harmless in this code.
add_compile_options(-Wno-overloaded-virtual -Wno-potentially-evaluated-expression -Wno-mismatched-tags)
