# Shared build settings and the helper that turns one folder of src/ into one library (a floor).

add_library(zz_settings INTERFACE)
target_compile_features(zz_settings INTERFACE cxx_std_20)
target_include_directories(zz_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(zz_settings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
                                             -Wimplicit-fallthrough -Werror)
target_compile_definitions(zz_settings INTERFACE GLM_FORCE_LEFT_HANDED
                                                 GLM_ENABLE_EXPERIMENTAL
                                                 ZZ_VERSION="${PROJECT_VERSION}")
if(ZZ_SANITIZE)
  target_compile_options(zz_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(zz_settings INTERFACE -fsanitize=address,undefined)
endif()

if(ZZ_TSAN)
  target_compile_options(zz_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zz_settings INTERFACE -fsanitize=thread)
endif()

# zz_floor(NAME DIRS [DEPS ...]): a static library of every source below src/DIR for each DIR of the list DIRS
# (a ;-list), leaving out src/sdk/glue, which belongs to the game.
function(zz_floor name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # executables add their own main
  if(NOT "sdk/glue" IN_LIST dirs)
    list(FILTER sources EXCLUDE REGEX "/src/sdk/glue/")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC zz_settings ${ARGN})
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/pch.h)
  else()  # a floor that has no code yet
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zz_settings ${ARGN})
  endif()
endfunction()

# zz_test(NAME SOURCES... LIBS ...): one GoogleTest binary, registered with CTest.
include(GoogleTest)
function(zz_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)  # helpers shared by the tests
  # Test files are small and their headers large: without this, parsing the standard library, glm, JSON and
  # GoogleTest again in every file is most of a clean build's time.
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/pch.h <gtest/gtest.h> <nlohmann/json.hpp>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                       "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
