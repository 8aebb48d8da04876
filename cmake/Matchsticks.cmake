# Shared build settings and small helpers used by every folder.

if(EMSCRIPTEN)
    # The browser build: only the libraries the game needs, on Emscripten's own system headers.
    include(cmake/Web.cmake)
else()
    find_package(PkgConfig REQUIRED)
    find_package(nlohmann_json 3 REQUIRED)
    find_package(spdlog REQUIRED)
    find_package(SDL2 REQUIRED)
    find_package(SDL2_ttf REQUIRED)
    find_package(SDL2_mixer REQUIRED)
    find_package(SDL2_image REQUIRED)
    find_package(ZLIB REQUIRED)
    find_package(Threads REQUIRED)
    pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
if(MATCHSTICKS_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(MATCHSTICKS_BENCH)
    find_package(benchmark REQUIRED)
endif()

add_library(matchsticks_options INTERFACE)
target_compile_options(matchsticks_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(MATCHSTICKS_WERROR)
    target_compile_options(matchsticks_options INTERFACE -Werror)
endif()
if(MATCHSTICKS_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(matchsticks_options INTERFACE ${_san})
    target_link_options(matchsticks_options INTERFACE ${_san})
endif()

# The standard headers the product's files include most, precompiled once and reused by every
# product target (ms_library, ms_executable): parsing them took about a quarter of the
# product's compile time. A precompiled header serves only files compiled with its own flags,
# so not in the browser build, nor in the fuzz build (the fuzzer instruments some libraries
# only). The dev preset turns it off too: there the solver alone is optimised.
if(MATCHSTICKS_PCH AND NOT EMSCRIPTEN AND NOT MATCHSTICKS_FUZZ)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/product_pch.cpp CONTENT "")
    add_library(product_pch OBJECT ${CMAKE_BINARY_DIR}/product_pch.cpp)
    target_link_libraries(product_pch PRIVATE matchsticks_options)
    target_precompile_headers(product_pch PRIVATE
        <algorithm> <array> <charconv> <chrono> <cmath> <cstdint> <filesystem> <functional>
        <limits> <map> <memory> <optional> <set> <span> <sstream> <stdexcept> <string>
        <string_view> <tuple> <unordered_map> <utility> <vector>)
endif()

function(ms_use_product_pch name)
    if(TARGET product_pch)
        target_precompile_headers(${name} REUSE_FROM product_pch)
    endif()
endfunction()

# Product targets (libraries and programs outside tests/, bench/ and fuzz/) are listed for the
# layering test, which checks that each links exactly the libraries its includes need.
function(ms_register_product_target name)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT _folder MATCHES "^(tests|bench|fuzz)(/|$)")
        set_property(GLOBAL APPEND PROPERTY MATCHSTICKS_PRODUCT_TARGETS ${name})
    endif()
endfunction()

# ms_library(name SOURCES ... [DEPS ...]): a static library of the project, included from the root.
# DEPS are the libraries its own files include; tests/layering holds it to that.
function(ms_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC matchsticks_options ${ARG_DEPS})
    ms_use_product_pch(${name})
    ms_register_product_target(${name})
endfunction()

# ms_executable(name SOURCES ... [DEPS ...]): a program; it lands in bin/.
function(ms_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE matchsticks_options ${ARG_DEPS})
    ms_use_product_pch(${name})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
    ms_register_product_target(${name})
endfunction()

# Writes build/product-targets.txt: each product target with its kind, folder, sources and direct
# link libraries, as the build will see them. Call once, after every product folder is added.
function(ms_write_product_manifest)
    get_property(_targets GLOBAL PROPERTY MATCHSTICKS_PRODUCT_TARGETS)
    set(_content "")
    foreach(t ${_targets})
        string(APPEND _content
            "target ${t} $<TARGET_PROPERTY:${t},TYPE> $<TARGET_PROPERTY:${t},SOURCE_DIR>\n"
            "$<$<BOOL:$<TARGET_PROPERTY:${t},SOURCES>>:source $<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\nsource >\n>"
            "$<$<BOOL:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>>:link $<JOIN:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>,\nlink >\n>")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/product-targets.txt CONTENT "${_content}")
endfunction()

# ms_test(name SOURCES ... [DEPS ...]): a GoogleTest program whose cases ctest runs one by one.
# Its main (tests/support/TestMain.cpp) selects SDL's dummy drivers and sets MATCHSTICKS_SOURCE_DIR;
# gtest and gmock come precompiled, and the main compiled once (tests/CMakeLists.txt). Its files
# share one translation unit where unity builds are on, so names local to one file (in an
# anonymous namespace) must differ from those of the program's other files.
function(ms_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:test_main>)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE MATCHSTICKS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE matchsticks_options GTest::gtest GTest::gmock ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM test_framework_pch)
    # All of a test program's files as one unit: they share most of their headers, which are
    # then parsed once (MATCHSTICKS_UNITY_TESTS).
    set_target_properties(${name} PROPERTIES
        UNITY_BUILD ${MATCHSTICKS_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 0)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# ms_bench(name SOURCES ... [DEPS ...]): a Google Benchmark program (run by hand on a release build).
function(ms_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE matchsticks_options benchmark::benchmark ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order, so a new module is a
# new folder and nothing else.
function(ms_add_subdirectories)
    file(GLOB _dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _dirs)
    foreach(dir ${_dirs})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
