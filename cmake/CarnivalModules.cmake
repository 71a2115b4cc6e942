# Helpers that keep every module's build description short and alike.
# Sources are globbed per folder so that adding a file needs no edit elsewhere.

set(CARNIVAL_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# carnival_library(NAME DIR <folder> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Builds every .cpp/.c below <folder> into a static library. Includes resolve
# from the repository root ("framework/core/VHBase.h") and from platform/
# ("engine/Node.h", "android/log.h").
function(carnival_library NAME)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  add_library(${NAME} STATIC ${srcs})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform
                                            ${CMAKE_SOURCE_DIR}/platform/log)
  target_compile_options(${NAME} PRIVATE ${CARNIVAL_WARNINGS})
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  carnival_library_pch(${NAME} ${ARG_DEPS})
endfunction()

# Precompiled headers. Parsing the standard library, GoogleTest and the
# engine's core headers is most of the time of a typical source file here, so
# each library precompiles them once, and the test binaries share one header
# of their own. They are force-included, which would hide a missing include:
# the release tree builds without them (CARNIVAL_PCH in CMakePresets.json),
# so a source that forgets an include still fails there. A compiler launcher
# (ccache on a developer's machine) caches better without them.
if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER OR DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  set(_carnival_pch_default OFF)
else()
  set(_carnival_pch_default ON)
endif()
option(CARNIVAL_PCH "Precompile the widely included headers" ${_carnival_pch_default})

set(CARNIVAL_PCH_STD <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory>
                     <mutex> <string> <unordered_map> <utility> <vector>)
# The engine headers that most sources above the engine include (in angle
# brackets: quoted names would be taken relative to each module's folder).
set(CARNIVAL_PCH_ENGINE <android/log.h> <engine/Geometry.h> <engine/Color.h> <engine/Ref.h> <engine/Node.h>
                        <engine/Director.h> <engine/FileUtils.h> <engine/Renderer.h> <engine/Sprite.h>
                        <engine/EventDispatcher.h> <engine/Scheduler.h>)
set(CARNIVAL_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <engine/Scene.h> <engine/TextureCache.h> <engine/Image.h>
                       <LogCapture.h>)

# True in OUT when one of TARGETS is the engine or links it, directly or not.
function(carnival_links_engine OUT)
  set(found FALSE)
  foreach(dep ${ARGN})
    if(dep STREQUAL "platform_engine")
      set(found TRUE)
    elseif(TARGET ${dep} AND dep MATCHES "^[A-Za-z0-9_]+$")
      get_target_property(deps ${dep} INTERFACE_LINK_LIBRARIES)
      if(deps)
        carnival_links_engine(found ${deps})
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${OUT} ${found} PARENT_SCOPE)
endfunction()

# The standard headers for every library, and the engine's for the engine
# and every library above it.
function(carnival_library_pch NAME)
  if(NOT CARNIVAL_PCH)
    return()
  endif()
  set(headers ${CARNIVAL_PCH_STD})
  carnival_links_engine(engine ${ARGN})
  if(NAME STREQUAL "platform_engine" OR engine)
    list(APPEND headers ${CARNIVAL_PCH_ENGINE})
  endif()
  target_precompile_headers(${NAME} PRIVATE ${headers})
endfunction()

# The test binaries reuse the precompiled header of carnival_test_pch
# (tests/CMakeLists.txt), which is compiled as they are (an executable).
function(carnival_use_test_pch NAME)
  if(CARNIVAL_PCH AND TARGET carnival_test_pch)
    target_precompile_headers(${NAME} REUSE_FROM carnival_test_pch)
  endif()
endfunction()

# carnival_test(NAME DIR <folder> DEPS <targets...>)
# One GoogleTest binary from the .cpp files of <folder>; tests run from the
# repository root so fixtures resolve as "tests/fixtures/...". Test names carry
# the binary's name ("test_platform_skeleton.Json.Reads...") so that
# `ctest -R <area>` selects a whole binary.
#
# A tree that runs only some tests sets CARNIVAL_TEST_MATCH (a regular
# expression, as `ctest -R` takes it): a binary is built and listed only when
# its name or one of its test names matches. Other binaries stay defined
# (their CMakeLists may still set properties on them) but are left out of
# `all`, of `carnival_tests` and of ctest.
function(carnival_test NAME)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${NAME} ${srcs})
  target_compile_options(${NAME} PRIVATE ${CARNIVAL_WARNINGS})
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPS} carnival_test_support GTest::gmock GTest::gtest_main)
  carnival_use_test_pch(${NAME})
  if(NOT CARNIVAL_TEST_MATCH STREQUAL "" AND NOT NAME MATCHES "${CARNIVAL_TEST_MATCH}")
    carnival_sources_declare_test_matching(found "${CARNIVAL_TEST_MATCH}" ${srcs})
    if(NOT found)
      set_target_properties(${NAME} PROPERTIES EXCLUDE_FROM_ALL ON)
      return()
    endif()
  endif()
  add_dependencies(carnival_tests ${NAME})
  # ctest runs many test processes at once: the software rasteriser of each
  # gets two threads instead of one per core, which would swamp the machine.
  gtest_discover_tests(${NAME} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       TEST_PREFIX "${NAME}."
                       DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CARNIVAL_SOURCE_DIR=${CMAKE_SOURCE_DIR};TZ=UTC;LP_NUM_THREADS=2")
endfunction()

# Sets OUT to TRUE when a test declaration (TEST, TEST_F, TEST_P, typed
# tests, suite instantiations) in one of the sources names something that
# matches REGEX. A selection read at configure time goes stale when a test
# is renamed, so the sources become configure dependencies of the tree.
function(carnival_sources_declare_test_matching OUT REGEX)
  set(found FALSE)
  foreach(src ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(READ ${src} text)
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|INSTANTIATE_TEST_SUITE_P|INSTANTIATE_TYPED_TEST_SUITE_P)[ \t\r\n]*\\([^)]*"
           decls "${text}")
    foreach(decl IN LISTS decls)
      if(decl MATCHES "${REGEX}")
        set(found TRUE)
        break()
      endif()
    endforeach()
    if(found)
      break()
    endif()
  endforeach()
  set(${OUT} ${found} PARENT_SCOPE)
endfunction()

# carnival_link_whole(TARGET <libraries...>)
# Links each library into TARGET with every object kept, so that static
# registrations nothing calls by name (scenes, hooks, the bridge's native
# entry) survive the link. Plain linker flags rather than CMake's
# WHOLE_ARCHIVE feature, which refuses a library that another one also
# links normally (game_common links app, app links the bridge). Each
# library's three flags form one option: CMake drops repeated options, which
# would leave every library after the first outside the whole-archive span.
function(carnival_link_whole TARGET)
  foreach(lib ${ARGN})
    target_link_libraries(${TARGET} PRIVATE ${lib})
    target_link_options(${TARGET} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
  endforeach()
endfunction()
