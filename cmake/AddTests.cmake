# Test programs and the libraries that they share.

include(GoogleTest)
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "")
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest CONFIG REQUIRED)
endif()

# What only one system can run lies in a subfolder of this name, and is built for that system only.
if(WIN32)
  set(CORVANE_SYSTEM_FOLDER Win32)
else()
  set(CORVANE_SYSTEM_FOLDER Posix)
endif()

# corvane_test_support(<target> <folder>... USES <target>... [WITHOUT_GTEST])
#
# A library of the sources in the folders, and of those in their Win32 or Posix folders. WITHOUT_GTEST marks those that
# benchmarks, fuzzers and examples use too.
function(corvane_test_support name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUT_GTEST" "" "USES")
  set(patterns "")
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    list(APPEND patterns ${folder}/*.cpp ${folder}/${CORVANE_SYSTEM_FOLDER}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  if(NOT arg_WITHOUT_GTEST)
    target_link_libraries(${name} PUBLIC GTest::gmock)
  endif()
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
endfunction()

# LeakSanitizer's tracer, which stops the threads at exit to look for leaks, now and then crashes on a loaded machine
# after the test has passed. So where it runs, each test runs through a launcher that runs such a test once more, and
# lets every other failure stand. Newer versions of CMake take the second of these.
if(CORVANE_SANITIZE MATCHES address)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/rerun-after-tracer-crash)
  set(CMAKE_TEST_LAUNCHER ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

# Compiling the tests takes far longer than running them. So they are not optimised, undefined behaviour is looked for
# only in the code that they test, and the headers that they all read are compiled once.
set(CORVANE_TEST_OPTIONS ${CORVANE_WARNINGS} -O0 -fno-sanitize=undefined)
file(CONFIGURE OUTPUT TestHeaders.cpp CONTENT "int main() {}\n")
add_executable(TestHeaders EXCLUDE_FROM_ALL ${CMAKE_CURRENT_BINARY_DIR}/TestHeaders.cpp)
target_link_libraries(TestHeaders PRIVATE GTest::gmock)
target_compile_options(TestHeaders PRIVATE ${CORVANE_TEST_OPTIONS})
target_precompile_headers(TestHeaders PRIVATE
  <gmock/gmock.h> <gtest/gtest.h> <chrono> <condition_variable> <filesystem> <functional> <ranges> <span> <thread>)

# corvane_test_program(<name> <folder> [USES <target>...])
#
# The program <name>Tests from the sources in the folder, linked with the layer <name> if there is one.
function(corvane_test_program name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES")
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/${CORVANE_SYSTEM_FOLDER}/*.cpp)
  add_executable(${name}Tests ${sources})
  target_link_libraries(${name}Tests PRIVATE ${arg_USES} $<TARGET_NAME_IF_EXISTS:${name}> TestSupport)
  target_compile_options(${name}Tests PRIVATE ${CORVANE_TEST_OPTIONS})
  target_precompile_headers(${name}Tests REUSE_FROM TestHeaders)
endfunction()

# corvane_tests(<name> <folder> [SLOW] [USES <target>...])
#
# The same, with its tests labelled <name> for ctest. The library's state is global, so ctest gives each test a process
# of its own. SLOW tests start first, so that the others run beside them.
function(corvane_tests name)
  corvane_test_program(${ARGV})
  if(SLOW IN_LIST ARGV)
    set(cost COST 100)
  endif()
  gtest_discover_tests(${name}Tests
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES
    PROPERTIES LABELS ${name} TIMEOUT 600 ${cost})
endfunction()
