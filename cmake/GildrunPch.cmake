# Precompiled headers: one for the game's libraries and programs (the standard headers most
# files include, and glm), one for the test programs (the same plus GoogleTest and GoogleMock).
# Each is compiled once and reused by every target with the same flags, so nearly every file
# skips parsing those headers. They are force-included: a file that forgets one of their
# headers still compiles here, and only a build with GILDRUN_PCH=OFF notices.
option(GILDRUN_PCH "Precompiled headers for the libraries, programs and tests" ON)

set(GILDRUN_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <string> <string_view> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(GILDRUN_TEST_PCH_HEADERS ${GILDRUN_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The target whose precompiled header the others reuse; it compiles an empty file.
function(_gildrun_pch_owner name)
  set(_source "${CMAKE_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${_source}")
    file(WRITE "${_source}" "// Owns the precompiled header the other targets reuse.\n")
  endif()
  add_library(${name} OBJECT "${_source}")
  target_precompile_headers(${name} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Without it clang stamps the header's time into it and ccache cannot reuse the objects.
    target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

if(GILDRUN_PCH)
  _gildrun_pch_owner(gildrun_pch ${GILDRUN_PCH_HEADERS})
  target_link_libraries(gildrun_pch PRIVATE glm::glm)
  if(GILDRUN_BUILD_TESTS)
    _gildrun_pch_owner(gildrun_test_pch ${GILDRUN_TEST_PCH_HEADERS})
    target_link_libraries(gildrun_test_pch PRIVATE glm::glm GTest::gtest GTest::gmock)
  endif()
endif()

function(_gildrun_collect_targets dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _gildrun_collect_targets("${_sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target below the source tree one of the two headers: the test one to the
# programs that link GoogleTest, the other to the rest. tools/songgen is left out: it is
# compiled optimised and without sanitizers, so neither header fits its flags.
function(gildrun_use_precompiled_headers)
  if(NOT GILDRUN_PCH)
    return()
  endif()
  _gildrun_collect_targets("${CMAKE_SOURCE_DIR}" _targets)
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR _target MATCHES "^gildrun(_test)?_pch$")
      continue()
    endif()
    get_target_property(_dir ${_target} SOURCE_DIR)
    if(_dir MATCHES "^${CMAKE_SOURCE_DIR}/tools/songgen")
      continue()
    endif()
    get_target_property(_sources ${_target} SOURCES)
    if(NOT _sources MATCHES "\\.cpp")
      continue()
    endif()
    get_target_property(_libs ${_target} LINK_LIBRARIES)
    if(TARGET gildrun_test_pch AND "GTest::gtest" IN_LIST _libs)
      target_precompile_headers(${_target} REUSE_FROM gildrun_test_pch)
    else()
      target_precompile_headers(${_target} REUSE_FROM gildrun_pch)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${_target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endforeach()
endfunction()
