# Precompiled headers: the standard and library headers most of our sources include, parsed once
# for a target instead of once for each of its sources. With clang, which also instantiates their
# templates once (-fpch-instantiate-templates), they take two fifths off compiling the web build
# and the fuzz targets. gcc's header is large (some 130 MB under the sanitizers) and takes about
# as long to load as a small source of ours takes to parse, so with gcc only the targets marked
# HEAVY use one (the game: a fifth less to compile in Release; its tests: a seventh less under
# the sanitizers).
# A compiler cache stores nothing for a source compiled against a precompiled header unless it is
# told to be sloppy about them, so a build folder with a compiler launcher (ccache) goes without.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(pch_default OFF)
else()
  set(pch_default ON)
endif()
option(PARLOWEN_PCH "Precompile the standard and library headers of the larger targets" ${pch_default})

set(PARLOWEN_PCH_HEADERS
  <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)

# parlowen_precompile_headers(<target> [HEAVY] [TESTS] [MOCKS]): precompile those headers for
# <target> (with gcc only when HEAVY); TESTS adds the test framework's header, MOCKS its mocking
# header (the target links GTest::gmock).
function(parlowen_precompile_headers target)
  cmake_parse_arguments(ARG "HEAVY;TESTS;MOCKS" "" "" ${ARGN})
  if(NOT PARLOWEN_PCH OR (NOT ARG_HEAVY AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    return()
  endif()
  set(headers ${PARLOWEN_PCH_HEADERS})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(ARG_MOCKS)
    list(APPEND headers <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
