# Whole-program tests of the setup programs and the uninstallers: each case
# runs alone in a fresh copy of the session's prefix
# (tests/harness/run-in-fresh-prefix), so that what one installs or removes
# meets nothing another left.

# The driver and the checks they share.
add_library(qlx_program_scenarios STATIC program_driver.cpp setup_scenarios.cpp)
target_compile_options(qlx_program_scenarios PRIVATE ${QLX_WARNINGS})
target_include_directories(qlx_program_scenarios PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(qlx_program_scenarios PUBLIC qlx_setup_test_support qlx_setup)

# qlx_scenario_test(name sources... LIBS libs... CASES Suite.Case...): a
# GoogleTest program whose cases are ctest tests of their own, each in a
# fresh prefix. A case that skips itself counts as skipped.
function(qlx_scenario_test name)
  cmake_parse_arguments(T "" "" "LIBS;CASES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QLX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  foreach(case IN LISTS T_CASES)
    qlx_script_test(${name}.${case} ${QLX_HARNESS}/run-in-fresh-prefix $<TARGET_FILE:${name}> ${case})
    set_tests_properties(${name}.${case} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] 1 test")
  endforeach()
endfunction()
