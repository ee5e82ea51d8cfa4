// bench_formula_speed: samples per second of a few typical formulas, run
// three ways once per sample: through their compiled x87 code, through the
// interpreter (evaluate), and as C++ functions compiled with the program's
// own options and called through a pointer. Each reads x from a sample
// record and y and z from their cells. Prints the figures and the ratios;
// asserts nothing.
//
//   bench_formula_speed [milliseconds per measurement, default 1000]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formula/code_entry.h"
#include "formula/compile_node.h"
#include "formula/node_memory.h"
#include "formula/statement_parser.h"
#include "formula/variable_cells.h"
#include "render/render_frame.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/pool_allocator.h"
#include "shell/program_start.h"
#include "shell/state_block.h"

namespace {

constexpr int kSampleCount = 1024;

using NativeFormula = long double (*)(const SampleRecord* sample, const StateBlock* state);

long double cell(const StateBlock* state, CellIndex index) { return state->variable_cells[index].value; }

__attribute__((noinline)) long double native_polynomial(const SampleRecord* sample, const StateBlock* state) {
  const long double x = sample->coordinate;
  const long double y = cell(state, kCellY);
  const long double z = cell(state, kCellZ);
  return 2 * x * x + 3 * y * y + z * z - 9;
}

__attribute__((noinline)) long double native_sin_sqrt(const SampleRecord* sample, const StateBlock* state) {
  const long double x = sample->coordinate;
  const long double y = cell(state, kCellY);
  const long double z = cell(state, kCellZ);
  return std::sin(x * y) + std::sqrt(x * x + z * z);
}

__attribute__((noinline)) long double native_power_gamma(const SampleRecord* sample, const StateBlock* state) {
  const long double x = sample->coordinate;
  const long double y = cell(state, kCellY);
  const long double z = cell(state, kCellZ);
  return std::pow(x, 2.5L) * z + std::tgamma(y + x);
}

struct Formula {
  const char* text;
  NativeFormula native;
};

const Formula kFormulas[] = {
    {"2*x^2+3*y^2+z^2-9", native_polynomial},
    {"sin(x*y) + sqrt(x^2 + z^2)", native_sin_sqrt},
    {"x^2.5*z + gamma(y + x)", native_power_gamma},
};

// Samples per second of `step` run over the samples, round after round, for
// about `milliseconds`.
// Each step is an opaque call (compiled code, a class's evaluate, a pointer
// read through a volatile), so its value may be dropped without the call.
template <typename Step>
double measure(std::uint32_t milliseconds, Step step) {
  std::uint64_t samples = 0;
  const DWORD start = call_get_tick_count();
  DWORD elapsed = 0;
  do {
    for (int i = 0; i < kSampleCount; ++i) step(i);
    samples += kSampleCount;
    elapsed = call_get_tick_count() - start;
  } while (elapsed < milliseconds);
  return static_cast<double>(samples) * 1000.0 / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  load_program_control_word();
  const std::uint32_t milliseconds = argc > 1 ? static_cast<std::uint32_t>(std::atoi(argv[1])) : 1000;

  StateBlock* state = create_state_block();
  set_program_first_values(state);
  state->variable_cells[kCellY].value = 0.7;
  state->variable_cells[kCellZ].value = 1.3;

  static SampleRecord samples[kSampleCount];
  for (int i = 0; i < kSampleCount; ++i) samples[i] = {0.5 + 2.0 * i / kSampleCount, 0, 0};
  NativeFormula volatile native = nullptr;

  std::printf("%-30s %14s %14s %14s %10s %10s\n", "formula", "compiled/s", "interpreted/s", "C++ -O2/s",
              "vs interp", "vs C++");
  for (const Formula& formula : kFormulas) {
    const std::string text = formula.text;
    const ParsedStatement parsed = parse_statement(state, text.data(), static_cast<std::uint32_t>(text.size()));
    if (parsed.token != kTokenEnd) {
      std::printf("%-30s does not parse\n", formula.text);
      return 1;
    }
    // As a plot row runs it: x from the sample record, y and z kept in their cells.
    state->variable_cells[kCellX].binding_flags = 3;
    state->variable_cells[kCellY].binding_flags = 2;
    state->variable_cells[kCellZ].binding_flags = 2;
    ExprNode* folded = fold_node_number(state, parsed.node);
    CodeBuffer* code = compile_node_number(state, folded);
    native = formula.native;

    const auto run_compiled = [&](int i) { return run_compiled_value(code, &samples[i], nullptr); };
    const auto run_interpreter = [&](int i) {
      state->variable_cells[kCellX].value = samples[i].coordinate;
      return evaluate_node(state, parsed.node);
    };
    const auto run_native = [&](int i) { return native(&samples[i], state); };
    const double compiled = measure(milliseconds, run_compiled);
    const double interpreted = measure(milliseconds, run_interpreter);
    const double cpp = measure(milliseconds, run_native);

    std::printf("%-30s %14.0f %14.0f %14.0f %9.2fx %9.2fx\n", formula.text, compiled, interpreted, cpp,
                compiled / interpreted, compiled / cpp);
    const int probe = kSampleCount / 3;
    std::printf("%-30s at x = %.6g: %.17g %.17g %.17g\n", "", samples[probe].coordinate,
                static_cast<double>(run_compiled(probe)), static_cast<double>(run_interpreter(probe)),
                static_cast<double>(run_native(probe)));
    free_code_buffer(state, code);
    release_node(state, folded);
  }
  return 0;
}
