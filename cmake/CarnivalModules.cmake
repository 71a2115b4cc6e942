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
endfunction()

# carnival_test(NAME DIR <folder> DEPS <targets...>)
# One GoogleTest binary from the .cpp files of <folder>; tests run from the
# repository root so fixtures resolve as "tests/fixtures/...". Test names carry
# the binary's name ("test_platform_skeleton.Json.Reads...") so that
# `ctest -R <area>` selects a whole binary.
function(carnival_test NAME)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${NAME} ${srcs})
  target_compile_options(${NAME} PRIVATE ${CARNIVAL_WARNINGS})
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPS} carnival_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${NAME} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       TEST_PREFIX "${NAME}."
                       DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CARNIVAL_SOURCE_DIR=${CMAKE_SOURCE_DIR};TZ=UTC")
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
