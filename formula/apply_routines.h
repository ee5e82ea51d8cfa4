// The called routines of the node classes, with the x87 convention of
// generated code: operands on the floating-point stack (first deepest, last on
// top), replaced by the result(s); EAX may change, every other register is
// kept. Evaluation reaches the very same routines through the call_apply
// bridges, so interpreted and compiled values agree bit for bit.
//
// Each comment gives the x87 registers the routine uses beyond its operands.
#pragma once

#include "formula/expr_node.h"

extern "C" {

// One operand.
void apply_sign();       // 1
void apply_one();        // 1
void apply_nonneg();     // 1
void apply_ceiling();    // 0
void apply_floor();      // 0
void apply_gamma();      // 3
void apply_factorial();  // 3: gamma(x + 1)
void apply_sin();        // 0
void apply_cos();        // 0
void apply_tan();        // 1
void apply_cot();        // 1
void apply_csc();        // 1
void apply_sec();        // 1
void apply_sinh();       // 2
void apply_cosh();       // 2
void apply_tanh();       // 2
void apply_coth();       // 2
void apply_csch();       // 2
void apply_sech();       // 2
void apply_asinh();      // 2
void apply_acosh();      // 2
void apply_atanh();      // 2
void apply_acoth();      // 2
void apply_acsch();      // 2
void apply_asech();      // 2
void apply_asin();       // 2
void apply_acos();       // 2
void apply_atan();       // 1
void apply_acot();       // 1
void apply_acsc();       // 2
void apply_asec();       // 2

// Two operands.
void apply_beta();       // 3
void apply_angle();      // 0
void apply_min();        // 0
void apply_max();        // 0
void apply_power();      // 1
void apply_and();        // 1: number form of &

// Three operands, three results.
void apply_cylindrical();  // 1
void apply_spherical();    // 2

// The sequences that generated code writes inline, as routines for the
// interpreter: the same instructions, so the same bits.
void inline_sqrt();      // D9 FA
void inline_ln();        // D9 ED D9 C9 D9 F1
void inline_log();       // D9 EC D9 C9 D9 F1

// Bridges from C++: load the operands, call the routine, return the result.
long double call_apply_1(ApplyRoutine routine, long double x);
long double call_apply_2(ApplyRoutine routine, long double a, long double b);
void call_apply_3(ApplyRoutine routine, long double a, long double b, long double c,
                  long double* results);  // results[0..2]: first to third

// gamma_core's series coefficients c0..c40 about 1.5.
extern const double gamma_coefficients[41];
}
