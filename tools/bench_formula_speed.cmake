# bench_formula_speed: compiled formulas against the interpreter and against
# C++ built with the program's own options. A developer's measurement, not a
# test and not shipped.
add_executable(bench_formula_speed ${CMAKE_CURRENT_LIST_DIR}/bench_formula_speed.cpp)
target_compile_options(bench_formula_speed PRIVATE ${QLX_WARNINGS})
target_include_directories(bench_formula_speed PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_formula_speed PRIVATE qlx_shell)
