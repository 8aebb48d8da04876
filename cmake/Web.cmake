# Settings of the browser build (Emscripten; configure with emcmake, see ./dev web).
#
# Emscripten's libc++ and libc headers must not meet the host's, so the header-only libraries
# the game uses (nlohmann-json, stb) are reached through a folder that holds only them, linked
# to from the host's include folder, never the whole of it.

set(MATCHSTICKS_TESTS OFF CACHE BOOL "" FORCE)
set(MATCHSTICKS_BENCH OFF CACHE BOOL "" FORCE)

# Where the page and what it loads are put (./dev web: build/web).
set(MATCHSTICKS_WEB_OUTPUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the web page is built into")

# The host's headers are outside Emscripten's sysroot, where find_* look by default.
find_path(MATCHSTICKS_NLOHMANN_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
          PATHS /usr/include /usr/local/include)
find_path(MATCHSTICKS_STB_DIR stb_image.h NO_CMAKE_FIND_ROOT_PATH
          PATHS /usr/include/stb /usr/local/include/stb)
if(NOT MATCHSTICKS_NLOHMANN_DIR OR NOT MATCHSTICKS_STB_DIR)
    message(FATAL_ERROR "the browser build needs nlohmann-json3-dev and libstb-dev")
endif()

# The built-in font (engine/fonts) comes from the host's fonts-dejavu-core.
find_file(MATCHSTICKS_BUILT_IN_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

set(_headers ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${_headers})
file(CREATE_LINK ${MATCHSTICKS_NLOHMANN_DIR}/nlohmann ${_headers}/nlohmann SYMBOLIC)
foreach(header stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h stb_vorbis.h)
    if(EXISTS ${MATCHSTICKS_STB_DIR}/${header})
        file(CREATE_LINK ${MATCHSTICKS_STB_DIR}/${header} ${_headers}/${header} SYMBOLIC)
    endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_headers})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${_headers})
set(STB_INCLUDE_DIRS ${_headers})

# The engine and the game report errors by throwing: exceptions must work, not abort. They are
# WebAssembly's own (every current browser has them; Emscripten's libraries come built for them):
# the older kind sends every call that may throw out through JavaScript and back, which made the
# start-up take half as long again and the program a tenth larger.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The Coroutines TS header of libc++ 13 is what C++20 coroutines use here (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Emscripten's JavaScript tools need acorn, which Debian installs where node does not look.
find_path(MATCHSTICKS_ACORN_DIR acorn/package.json NO_CMAKE_FIND_ROOT_PATH
          PATHS /usr/share/nodejs /usr/lib/nodejs /usr/local/lib/node_modules)
if(NOT MATCHSTICKS_ACORN_DIR)
    message(FATAL_ERROR "the browser build needs node-acorn (Emscripten's link step uses it)")
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env NODE_PATH=${MATCHSTICKS_ACORN_DIR}")
