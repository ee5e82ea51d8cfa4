# Tests of the updater and the viewer installer, and what the uninstallers'
# cases share with them. Whole-program cases run alone like the installer's
# (installer-case): in a fresh copy of the session's prefix with its own
# HOME, screen and wineserver.

# What they add to the installer cases' driver and checks.
add_library(qlx_program_scenarios STATIC setup_scenarios.cpp)
target_compile_options(qlx_program_scenarios PRIVATE ${QLX_WARNINGS})
target_include_directories(qlx_program_scenarios PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(qlx_program_scenarios PUBLIC qlx_setup_program_checks qlx_setup)

# qlx_scenario_test(name sources... LIBS libs... CASES Suite.Case...): a
# GoogleTest program whose cases are ctest tests of their own
# (name.Suite.Case), each run by installer-case. A case passes only when it
# ran and passed, and counts as skipped when it skipped itself.
function(qlx_scenario_test name)
  cmake_parse_arguments(T "" "" "LIBS;CASES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QLX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  foreach(case IN LISTS T_CASES)
    string(REPLACE "." ";" parts ${case})
    list(GET parts 0 suite)
    list(GET parts 1 case_name)
    qlx_script_test(${name}.${case} ${CMAKE_COMMAND} -E env QLX_CASE_PROGRAM=$<TARGET_FILE:${name}>
      QLX_CASE_SUITE=${suite} sh ${PROJECT_SOURCE_DIR}/tests/setup/installer-case ${case_name})
    set_tests_properties(${name}.${case} PROPERTIES
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] 1 test")
  endforeach()
endfunction()

# UpdateQuorlax over a damaged installation.
qlx_scenario_test(setup_updater_cases updater_cases_test.cpp
  LIBS qlx_program_scenarios qlx_setup_wide_stubs
  CASES
    Updater.CancelLeavesTheDamageAndOkRestoresTheInstallation
    Updater.Windows4ReplacesAChangedOperaLine)
add_dependencies(setup_updater_cases InstallQuorlax UpdateQuorlax)

# InstallQuorlaxViewer alone and beside a full program.
qlx_scenario_test(setup_viewer_installer_cases viewer_installer_cases_test.cpp
  LIBS qlx_program_scenarios qlx_installer_data qlx_viewer_installer_data qlx_setup_wide_stubs
  CASES
    ViewerInstaller.NoAndCancelWriteNothingThenYesInstallsTheViewerAlone
    ViewerInstaller.BesideAFullProgramHeldOpenWritesOnlyItsOwnEntries
    ViewerInstaller.Windows4BesideAFullProgramWithoutBrowserKeys)
add_dependencies(setup_viewer_installer_cases InstallQuorlax InstallQuorlaxViewer)

# The viewer installer's probe for a full program, in the session's prefix.
qlx_test(setup_probe_tests full_program_probe_test.cpp LIBS qlx_setup_test_support qlx_setup qlx_setup_wide_stubs)
