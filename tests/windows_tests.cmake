# The tests of the Windows build (make test-windows): every unit and screen
# test that needs no terminal and no POSIX file system, the console
# backend's key mapping and attributes, and the Windows file layer, each
# test program run whole under wine, its exit status the result.

# GoogleTest from Debian's sources (package googletest), built by the cross
# compiler and not held to the program's warnings.
set(KEYTUNE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the cross build")
if(NOT EXISTS ${KEYTUNE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "${KEYTUNE_GOOGLETEST_SOURCE} is missing: run scripts/bootstrap.sh windows")
endif()
set(INSTALL_GTEST OFF)
set(gtest_disable_pthreads OFF)
get_directory_property(program_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${KEYTUNE_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${program_options}")

# The screen tests compare with the golden files of the source tree, which
# wine shows as drive Z:.
set(golden_dir "Z:${CMAKE_CURRENT_SOURCE_DIR}/golden")

file(GLOB support_sources CONFIGURE_DEPENDS support/*.cpp)
# Taking on another user's rights is a POSIX matter.
list(REMOVE_ITEM support_sources ${CMAKE_CURRENT_SOURCE_DIR}/support/ordinary_user.cpp)
add_library(keytune_test_support STATIC ${support_sources})
target_include_directories(keytune_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(keytune_test_support PUBLIC keytune_app gtest)
target_compile_definitions(keytune_test_support PRIVATE KEYTUNE_GOLDEN_DIR="${golden_dir}")

file(GLOB_RECURSE unit_sources CONFIGURE_DEPENDS
  platform/*_test.cpp tui/*_test.cpp keys/*_test.cpp config/*_test.cpp editors/*_test.cpp app/*_test.cpp support/*_test.cpp)
# These check POSIX file modes, owners, links and FIFOs, or run as another
# user (platform/win32/dos_files_test.cpp checks the Windows file layer).
list(FILTER unit_sources EXCLUDE REGEX "/platform/posix/")
list(REMOVE_ITEM unit_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/dos_files_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/editors/record_files_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/editors/contest_program/selection_list_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/start_up_check_test.cpp)
add_executable(keytune_tests ${unit_sources})
target_link_libraries(keytune_tests PRIVATE keytune_test_support keytune_win32 gtest_main)
add_test(NAME WindowsUnitTests COMMAND keytune_tests)
