# Tests are Windows programs: ctest runs them through Wine in a prefix under
# the build folder (scripts/test.sh boots it and provides the display).
set(ZT_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                      WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

enable_testing()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
# Wine 8.0 can kill a process that exits while one of its threads is still
# starting: the exit signal reaches the new thread before Wine has set it up,
# and Wine's own signal handler faults (SIGSEGV after "[  PASSED  ]", in
# several runs of a thousand of a test program that ends at once).
# Thread-safe GoogleTest on Windows starts such a thread in every program: a
# watcher for each thread that touches its thread-local values, the main
# thread at the first test. Built without thread safety it starts none. Its
# assertions then belong to the main thread alone: a test that looks at
# something from a second thread hands what it saw to the main thread to
# check. gtest-autohandle.h supplies what that build of GoogleTest 1.12
# lacks on MinGW.
target_compile_definitions(gtest PUBLIC GTEST_IS_THREADSAFE=0)
target_compile_options(gtest PRIVATE -include ${CMAKE_CURRENT_LIST_DIR}/gtest-autohandle.h)

# Every test requires it: the suite's first and last checks, that the prefix
# is left as the tests found it (tests/CMakeLists.txt), are its setup and cleanup.
set(ZT_PREFIX_FIXTURE zt_prefix_state)

# zt_add_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...] [LOCKS ...] [GUI])
#   A GoogleTest program whose cases ctest runs one by one under Wine. Its
#   main (tests/common/src/Main.cpp) gives it a temporary folder of its own
#   and fails a case that ends skipped not on purpose.
#   GUI:     the cases need a display (labelled "gui").
#   LOCKS:   shared state (a registry tree, the temporary folder's names)
#            that cases of different programs must not touch at once.
#   DEPENDS: targets built before the test runs (DLLs or programs it starts).
function(zt_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;DEPENDS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zt_testing zt_testing_main)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(labels unit)
  if(T_GUI)
    set(labels gui)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${labels} FIXTURES_REQUIRED ${ZT_PREFIX_FIXTURE})
  if(T_LOCKS)
    # Locks are set once the cases are known: gtest_discover_tests would pass
    # a list of several as separate words, keeping only the first lock.
    set(lock_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_locks.cmake")
    file(WRITE "${lock_script}"
      "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES RESOURCE_LOCK [==[${T_LOCKS}]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${lock_script}")
  endif()
endfunction()
