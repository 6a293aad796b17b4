# Windows build: everything a user copies lands in dist/, the test programs in tests/.
set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests)
set(WIN_DEFS WINVER=0x0600 _WIN32_WINNT=0x0600 _CRT_SECURE_NO_WARNINGS STRICT)
set(WIN_LIBS comctl32 comdlg32 shell32 ole32 oleaut32 uuid gdi32 user32 advapi32 kernel32
             version imm32 mpr winmm)
# No MinGW runtime DLLs beside the programs.
set(STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
enable_language(RC)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(tovak_win_defaults target)
  tovak_target_defaults(${target})
  target_compile_definitions(${target} PRIVATE ${WIN_DEFS})
endfunction()

# A static library from a set of sources; an empty set gives an interface library so that
# targets can link it before its folder has code.
function(tovak_win_library name)
  set(sources ${ARGN})
  if(sources)
    add_library(${name} STATIC ${sources})
    tovak_win_defaults(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

tovak_win_library(tov_core ${CORE_SOURCES})

tovak_glob(FRAMEWORK_SOURCES ${PROJECT_SOURCE_DIR}/framework/*.cpp)
tovak_glob(FRAMEWORK_RC ${PROJECT_SOURCE_DIR}/framework/*.rc)
tovak_win_library(tov_framework ${FRAMEWORK_SOURCES})
target_link_libraries(tov_framework INTERFACE tov_core ${WIN_LIBS})

# The filer's code apart from its entry point, so that the in-process tests can link it.
file(GLOB_RECURSE FILER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/filer/*.cpp)
set(FILER_MAIN ${PROJECT_SOURCE_DIR}/filer/app/tovak_main.cpp)
list(REMOVE_ITEM FILER_SOURCES ${FILER_MAIN})
file(GLOB_RECURSE FILER_RC CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/filer/*.rc)
tovak_win_library(tov_filer ${FILER_SOURCES})
target_link_libraries(tov_filer INTERFACE tov_framework)

# Two resource scripts of one program that define the same name (a dialog, a menu, a block of
# strings, a bitmap) leave only one of the two in the program, and the linker merely warns. So
# the scripts of every program are linked once more on their own, with that warning an error:
# such a pair fails the build.
set(RESOURCE_CHECK_MAIN ${CMAKE_BINARY_DIR}/resource_checks/resource_check_main.c)
file(WRITE ${RESOURCE_CHECK_MAIN} "int main(void) { return 0; }\n")
function(tovak_resource_names_check program)
  set(check ${program}_resource_names)
  add_executable(${check} ${RESOURCE_CHECK_MAIN} ${ARGN})
  target_include_directories(${check} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${check} PRIVATE ${WIN_DEFS})
  target_link_options(${check} PRIVATE -Wl,--fatal-warnings)
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/resource_checks)
endfunction()

# A GUI program of dist/ made of an entry point, resources and libraries. Large-address aware:
# the viewer holds large files, and a 32-bit program gets the upper half of the address space.
function(tovak_program name main)
  add_executable(${name} WIN32 ${main} ${ARGN})
  tovak_win_defaults(${name})
  target_link_options(${name} PRIVATE ${STATIC_RUNTIME} -Wl,--large-address-aware)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DIST_DIR})
  set(scripts ${ARGN})
  list(FILTER scripts INCLUDE REGEX "\\.rc$")
  tovak_resource_names_check(${name} ${scripts})
endfunction()

if(EXISTS ${FILER_MAIN})
  tovak_program(Tovak ${FILER_MAIN} ${FILER_RC} ${FRAMEWORK_RC})
  target_link_libraries(Tovak PRIVATE tov_filer)
endif()

# The viewer's code apart from its entry point, so that the in-process tests can link it.
tovak_glob(VIEWER_SOURCES ${PROJECT_SOURCE_DIR}/viewer/*.cpp)
tovak_glob(VIEWER_RC ${PROJECT_SOURCE_DIR}/viewer/*.rc)
set(VIEWER_MAIN ${PROJECT_SOURCE_DIR}/viewer/tovview_main.cpp)
list(REMOVE_ITEM VIEWER_SOURCES ${VIEWER_MAIN})
tovak_win_library(tov_viewer ${VIEWER_SOURCES})
target_link_libraries(tov_viewer INTERFACE tov_filer)
if(EXISTS ${VIEWER_MAIN})
  tovak_program(TovView ${VIEWER_MAIN} ${VIEWER_RC} ${FRAMEWORK_RC})
  target_link_libraries(TovView PRIVATE tov_viewer)
endif()

# Plug-ins: plugins/<name>/ builds <Name>.fpp; stand-ins: standins/<name>/ builds the DLL
# named in its dll_name.txt (the name the filer loads it by).
function(tovak_dll target output_name suffix dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.rc ${dir}/*.def)
  if(NOT sources)
    return()
  endif()
  add_library(${target} SHARED ${sources})
  tovak_win_defaults(${target})
  target_link_options(${target} PRIVATE ${STATIC_RUNTIME} -Wl,--enable-stdcall-fixup)
  target_link_libraries(${target} PRIVATE tov_core ${WIN_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${output_name} SUFFIX ${suffix}
                        RUNTIME_OUTPUT_DIRECTORY ${DIST_DIR}/${ARGN})
endfunction()

set(PLUGIN_NAMES rename Rename talvex Talvex difrex Difrex)
while(PLUGIN_NAMES)
  list(POP_FRONT PLUGIN_NAMES dir out)
  tovak_dll(plugin_${dir} ${out} .fpp ${PROJECT_SOURCE_DIR}/plugins/${dir} fpp)
  if(TARGET plugin_${dir})
    target_sources(plugin_${dir} PRIVATE ${PROJECT_SOURCE_DIR}/fpp/fpp_plugin.cpp)
  endif()
endwhile()
# The line-count report is saved the way the programs save their own files.
if(TARGET plugin_talvex)
  target_sources(plugin_talvex PRIVATE ${PROJECT_SOURCE_DIR}/framework/w_file_replace.cpp
                 ${PROJECT_SOURCE_DIR}/framework/w_exact.cpp)
endif()

# A plug-in that records the host's calls, for the tests of the plug-in host.
tovak_dll(test_plugin_probe FppProbe .fpp ${PROJECT_SOURCE_DIR}/tests/plugins/probe)
if(TARGET test_plugin_probe)
  set_target_properties(test_plugin_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
endif()

set(STANDIN_DIR ${CMAKE_BINARY_DIR}/standins)
set(ARCHIVE_STANDINS tar32 unzip32 zip32j cab32 unrar32 unarj32j unlha32 ish32)
file(GLOB ARCHIVE_IO_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/standins/archive_io/*.cpp)
# Names the code page cannot hold are written as the filer writes them.
list(APPEND ARCHIVE_IO_SOURCES ${PROJECT_SOURCE_DIR}/framework/w_exact.cpp)
# A library, so that a program takes only the parts of the shared file handling it uses.
add_library(tov_archive_io STATIC ${ARCHIVE_IO_SOURCES})
tovak_win_defaults(tov_archive_io)
# libarchive and the compression libraries it reads through, static, as
# scripts/build_archive_libs.sh builds them beside this build folder.
set(ARCHIVE_LIBS_PREFIX ${CMAKE_BINARY_DIR}/../archive_libs/prefix CACHE PATH "libarchive and its compression libraries")
target_include_directories(tov_archive_io SYSTEM PUBLIC ${ARCHIVE_LIBS_PREFIX}/include)
target_compile_definitions(tov_archive_io PUBLIC LIBARCHIVE_STATIC)
target_link_libraries(tov_archive_io PUBLIC tov_core
  ${ARCHIVE_LIBS_PREFIX}/lib/libarchive.a ${ARCHIVE_LIBS_PREFIX}/lib/libzstd.a
  ${ARCHIVE_LIBS_PREFIX}/lib/liblzma.a ${ARCHIVE_LIBS_PREFIX}/lib/libbz2.a z bcrypt ${WIN_LIBS})
file(GLOB STANDIN_DIRS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/standins/*)
foreach(dir ${STANDIN_DIRS})
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/dll_name.txt)
    get_filename_component(stem ${dir} NAME)
    file(STRINGS ${dir}/dll_name.txt dll_name LIMIT_COUNT 1)
    get_filename_component(out ${dll_name} NAME_WE)
    get_filename_component(ext ${dll_name} EXT)
    tovak_dll(standin_${stem} ${out} ${ext} ${dir})
    if(TARGET standin_${stem})
      set_target_properties(standin_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR})
    endif()
    # The archive libraries share their file handling and compress through zlib (static).
    if(TARGET standin_${stem} AND stem IN_LIST ARCHIVE_STANDINS)
      target_link_libraries(standin_${stem} PRIVATE tov_archive_io)
    endif()
  endif()
endforeach()

# The stub program of self-extracting ZIP archives, built in and put into ZIP32J.DLL as its
# resource 1.
if(TARGET standin_zip32j)
  file(GLOB ZIP_SFX_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/standins/zip32j/sfx_stub/*.cpp)
  # The stub reads only what the packing library writes: nothing of it goes through libarchive.
  set(ZIP_SFX_IO_SOURCES ${ARCHIVE_IO_SOURCES})
  list(FILTER ZIP_SFX_IO_SOURCES EXCLUDE REGEX "library_archive\\.cpp$")
  add_executable(zip_sfx_stub WIN32 ${ZIP_SFX_SOURCES} ${PROJECT_SOURCE_DIR}/standins/unzip32/unzip32_command.cpp
                 ${ZIP_SFX_IO_SOURCES})
  tovak_win_defaults(zip_sfx_stub)
  target_compile_options(zip_sfx_stub PRIVATE -Os)
  target_link_options(zip_sfx_stub PRIVATE ${STATIC_RUNTIME} -s)
  target_link_libraries(zip_sfx_stub PRIVATE tov_core z ${WIN_LIBS})
  set_target_properties(zip_sfx_stub PROPERTIES OUTPUT_NAME ZIPSFX RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sfx_stub)
  set(ZIP_SFX_RC ${CMAKE_BINARY_DIR}/sfx_stub/zip32j_stub.rc)
  file(WRITE ${ZIP_SFX_RC} "1 RCDATA \"${CMAKE_BINARY_DIR}/sfx_stub/ZIPSFX.exe\"\n")
  set_source_files_properties(${ZIP_SFX_RC} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/sfx_stub/ZIPSFX.exe)
  target_sources(standin_zip32j PRIVATE ${ZIP_SFX_RC})
  add_dependencies(standin_zip32j zip_sfx_stub)
endif()

# The ARJ and ISH stand-ins read their files through the LHA stand-in's file streams.
foreach(stem unarj32j ish32)
  if(TARGET standin_${stem})
    target_sources(standin_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/standins/unlha32/file_stream.cpp)
  endif()
endforeach()

# The self-extracting program of the LHA stand-in: its code apart from the entry points, with a
# main of its own, built beside the library that copies it in front of archives.
if(TARGET standin_unlha32)
  file(GLOB UNLHA32_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/standins/unlha32/*.cpp)
  list(FILTER UNLHA32_SOURCES EXCLUDE REGEX "_exports\\.cpp$")
  add_executable(lhasfx WIN32 ${PROJECT_SOURCE_DIR}/standins/unlha32/sfx/lhasfx_main.cpp ${UNLHA32_SOURCES})
  tovak_win_defaults(lhasfx)
  # Stripped: the program and its archive are searched for the archive within its first MiB.
  target_link_options(lhasfx PRIVATE ${STATIC_RUNTIME} -s)
  target_link_libraries(lhasfx PRIVATE tov_archive_io tov_core ${WIN_LIBS})
  set_target_properties(lhasfx PROPERTIES OUTPUT_NAME LHASFX RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR})
  add_dependencies(standin_unlha32 lhasfx)
endif()

# In-process tests: each folder tests/win/<group>/ is one executable <group>_tests.exe, run in
# one Wine process. A folder with its own main.cpp keeps it; others get tests/support/test_main.cpp
# (GoogleTest that fails a test on a box it did not expect). Resources of the folder and of the
# framework are linked in.
# tests/support/ holds what several test executables share (scripted message-box answers,
# scratch folders on the test drive, waiting on conditions); every test executable links it.
set(TEST_MAIN ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
tovak_glob(TEST_SUPPORT_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
list(REMOVE_ITEM TEST_SUPPORT_SOURCES ${TEST_MAIN})
if(TEST_SUPPORT_SOURCES)
  add_library(tov_test_support STATIC ${TEST_SUPPORT_SOURCES})
  tovak_win_defaults(tov_test_support)
  target_link_libraries(tov_test_support PUBLIC tov_filer gtest)
else()
  add_library(tov_test_support INTERFACE)
endif()

file(GLOB TEST_GROUPS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/win/*)
foreach(dir ${TEST_GROUPS} ${PROJECT_SOURCE_DIR}/tests/e2e)
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.rc)
  if(NOT sources)
    continue()
  endif()
  get_filename_component(group ${dir} NAME)
  set(group_main)
  if(NOT EXISTS ${dir}/main.cpp)
    set(group_main ${TEST_MAIN})
  endif()
  add_executable(${group}_tests ${sources} ${group_main} ${FRAMEWORK_RC})
  tovak_win_defaults(${group}_tests)
  target_compile_definitions(${group}_tests PRIVATE TOVAK_TEST_SOURCE_DIR="${dir}")
  target_link_options(${group}_tests PRIVATE ${STATIC_RUNTIME})
  target_link_libraries(${group}_tests PRIVATE tov_viewer tov_test_support tov_filer gtest gmock)
  set_target_properties(${group}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
endforeach()
# The synchronisation tests see the filer's resources as Tovak.exe links them: a template that
# two scripts define would show its other window there too.
if(TARGET sync_tests)
  target_sources(sync_tests PRIVATE ${FILER_RC})
endif()
# The archive library tests make CRC-32s of large runs of zeros without reading them.
# The viewer's tests read the peak working set.
foreach(reader viewer_tests e2e_tests)
  if(TARGET ${reader})
    target_link_libraries(${reader} PRIVATE psapi)
  endif()
endforeach()
if(TARGET archlib_tests)
  target_link_libraries(archlib_tests PRIVATE z)
endif()

# A resource script may include others and name binary resources (cursors, bitmaps); the
# compiler does not report those, so every script is rebuilt when any of them changes.
file(GLOB_RECURSE RESOURCE_INPUTS CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/framework/*.rc ${PROJECT_SOURCE_DIR}/filer/*.rc ${PROJECT_SOURCE_DIR}/viewer/*.rc
     ${PROJECT_SOURCE_DIR}/filer/*.cur ${PROJECT_SOURCE_DIR}/filer/*.bmp ${PROJECT_SOURCE_DIR}/filer/*.ico
     ${PROJECT_SOURCE_DIR}/viewer/*.cur ${PROJECT_SOURCE_DIR}/viewer/*.bmp ${PROJECT_SOURCE_DIR}/viewer/*.ico)
file(GLOB_RECURSE ALL_RESOURCE_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*.rc)
list(FILTER ALL_RESOURCE_SCRIPTS EXCLUDE REGEX "/build")
set_source_files_properties(${ALL_RESOURCE_SCRIPTS} PROPERTIES OBJECT_DEPENDS "${RESOURCE_INPUTS}")

# Small programs the tests start (recorders standing in for editors and viewers, and so on).
file(GLOB TEST_TOOLS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/tools/*.cpp)
foreach(src ${TEST_TOOLS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  tovak_win_defaults(${name})
  target_link_options(${name} PRIVATE ${STATIC_RUNTIME})
  target_link_libraries(${name} PRIVATE ${WIN_LIBS} shlwapi)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
endforeach()

# Benchmarks: bench/<name>.cpp becomes bench/<name>.exe (run by scripts/bench.sh, never by the tests).
tovak_glob(BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(src ${BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  # A benchmark that opens the filer's dialogs brings their templates in bench/<name>.rc.
  set(bench_rc)
  if(EXISTS ${PROJECT_SOURCE_DIR}/bench/${name}.rc)
    set(bench_rc ${PROJECT_SOURCE_DIR}/bench/${name}.rc ${FRAMEWORK_RC})
  endif()
  add_executable(bench_${name} ${src} ${bench_rc})
  tovak_win_defaults(bench_${name})
  target_compile_options(bench_${name} PRIVATE -O2)
  target_link_options(bench_${name} PRIVATE ${STATIC_RUNTIME})
  target_link_libraries(bench_${name} PRIVATE tov_filer)
  # A viewer benchmark opens the viewer's frame.
  if(name MATCHES "^viewer")
    target_link_libraries(bench_${name} PRIVATE tov_viewer psapi)
    target_link_options(bench_${name} PRIVATE -Wl,--large-address-aware)
  endif()
  set_target_properties(bench_${name} PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()
# The archive benchmarks run the native tools the way the tests do (and write RAR archives
# with the tests' writer).
foreach(name archive_bench archive_extract_bench)
  if(TARGET bench_${name})
    target_sources(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/unix_tools.cpp
                   ${PROJECT_SOURCE_DIR}/tests/support/scratch.cpp ${PROJECT_SOURCE_DIR}/tests/support/pump.cpp)
  endif()
endforeach()
if(TARGET bench_archive_extract_bench)
  target_sources(bench_archive_extract_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/rar_writer.cpp)
endif()
# The latency benchmark starts real filers the way the end-to-end tests do.
if(TARGET bench_latency_bench)
  target_sources(bench_latency_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e/tovak_processes.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/processes.cpp ${PROJECT_SOURCE_DIR}/tests/support/pump.cpp)
endif()
