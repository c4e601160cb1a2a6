# The browser build (emscripten). The toolchain brings no web builds of the
# libraries the desktop finds with find_package, so scripts/build-web compiles
# them into a prefix and the same target names are made from it here.
set(UPTOWN_WEB_PREFIX "" CACHE PATH "where scripts/build-web installed SDL2, Box2D and SQLite")
if(NOT EXISTS "${UPTOWN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in '${UPTOWN_WEB_PREFIX}': build with scripts/build-web")
endif()

function(uptown_web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}"
    INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()

set(_inc ${UPTOWN_WEB_PREFIX}/include)
set(_lib ${UPTOWN_WEB_PREFIX}/lib)
uptown_web_library(SDL2::SDL2 INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2.a)
# WebGL 2 speaks GLES 3.0, which the shaders are written for.
uptown_web_library(OpenGL::GL OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
uptown_web_library(glm::glm INCLUDES ${_inc})
uptown_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc})
uptown_web_library(SQLite::SQLite3 INCLUDES ${_inc} LIBS ${_lib}/libsqlite3.a)
uptown_web_library(box2d::box2d INCLUDES ${_inc} LIBS ${_lib}/libbox2d.a)
uptown_web_library(PkgConfig::STB INCLUDES ${_inc}/stb)

# libc++ 13 lacks <coroutine> and std::bit_cast; small wrappers fill them in.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/web/compat -Wno-deprecated-experimental-coroutine)

# The page, its storage glue and the game's content next to the program.
function(uptown_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_uptown_page_hidden,_uptown_page_shown,_uptown_locate
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    # SDL's browser audio calls these runtime functions.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    --pre-js ${CMAKE_SOURCE_DIR}/web/storage.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  # The content is packed at link time, so a changed asset or page relinks.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/index.html ${assets})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html
            $<TARGET_FILE_DIR:${target}>/uptown.html)
endfunction()

# The toolchain's LLVM 14 crashes splitting some of the game's coroutines at
# -O2 and -O3; -Os compiles them, and makes a smaller download too.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
