# Helpers shared by the project's CMake files.

# qlx_library(name sources...): a static library of the project's own code.
function(qlx_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${QLX_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# qlx_gui_program(name stack sources...): a Windows GUI executable whose stack
# is reserved and committed in one piece. Linked without a time stamp, so that
# two builds of the same sources give the same file (the setup programs carry
# the others byte for byte).
function(qlx_gui_program name stack)
  add_executable(${name} WIN32 ${ARGN})
  target_compile_options(${name} PRIVATE ${QLX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${name} PRIVATE -Xlinker --stack -Xlinker ${stack},${stack} "SHELL:-Xlinker --no-insert-timestamp")
endfunction()

# qlx_test(name sources... LIBS libs...): a GoogleTest executable run by ctest
# under Wine inside the test session (its own prefix, Xvfb and wineserver).
function(qlx_test name)
  cmake_parse_arguments(T "" "" "LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QLX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_session
    ENVIRONMENT "QLX_WINE_SESSION=${QLX_WINE_SESSION_DIR};QLX_BINARY_DIR=${CMAKE_BINARY_DIR}"
    ${T_PROPERTIES})
endfunction()

# qlx_script_test(name command...): a host-side check (shell) run by ctest.
function(qlx_script_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_session
    ENVIRONMENT "QLX_WINE_SESSION=${QLX_WINE_SESSION_DIR};QLX_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
