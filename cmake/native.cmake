# Native build: the portable core and its tests, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
enable_testing()
set(SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(-g -O1 ${SANITIZE})
add_link_options(${SANITIZE})

add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(tov_core STATIC ${CORE_SOURCES})
tovak_target_defaults(tov_core)
target_compile_definitions(tov_core PUBLIC TOVAK_NATIVE=1)
target_include_directories(tov_core PUBLIC ${PROJECT_SOURCE_DIR})

tovak_glob(CORE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/core/*.cpp)
# The RAR writer of the Wine tests makes the fixtures of the RAR reader's native tests too.
add_executable(core_tests ${CORE_TEST_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/rar_writer.cpp)
tovak_target_defaults(core_tests)
target_link_libraries(core_tests PRIVATE tov_core gtest_main)

# Each tests/fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. In the test run it is linked to a
# replay driver that feeds the seeds in tests/fuzz/<name>/ and a fixed number of mutations
# of them; scripts/fuzz.sh builds the same target with libFuzzer for open-ended runs.
tovak_glob(FUZZ_TARGETS ${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp)
foreach(src ${FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} ${PROJECT_SOURCE_DIR}/tests/fuzz/driver/replay_driver.cc)
  tovak_target_defaults(fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE tov_core)
endforeach()

# The fault-injecting file system the Wine tests mount (libfuse3 from the system); left out
# where the library is missing, and the tests that need it then say so.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(FUSE3 QUIET IMPORTED_TARGET fuse3)
endif()
if(FUSE3_FOUND)
  add_executable(faultfs ${PROJECT_SOURCE_DIR}/tests/faultfs/faultfs.c)
  target_compile_options(faultfs PRIVATE -Wall -Wextra)
  target_link_libraries(faultfs PRIVATE PkgConfig::FUSE3 pthread)
endif()
