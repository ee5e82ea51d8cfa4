// The called routines of the node classes (see apply_routines.h), in x87
// assembly. Register forms of fsub/fdiv are written as bytes: the assembler's
// mnemonics for them disagree with the processor manual.
#include "formula/apply_routines.h"

extern "C" {
// The Taylor series of gamma about 1.5, used as given.
const double gamma_coefficients[41] = {
    0.886226925452758,    0.0323383973839162,   0.414813453652799,   -0.107294804621347,
    0.144645358997786,    -0.0775230523576894,  0.0586103038584255,  -0.0380019357535036,
    0.0258376068934003,   -0.0172224439921327,  0.0115225167656625,  -0.0076902127924683,
    0.00513164325748591,  -0.00342279641816338, 0.0022825698546101,  -0.00152196328819128,
    0.00101469551663693,  -0.000676409911808236, 0.00045081037204535, -0.000300344369746575,
    0.000199972174708324, -0.000133002968964099, 8.83142113970333e-05, -5.8495192270046e-05,
    3.86078849164104e-05, -2.53602242079107e-05, 1.65550810810814e-05, -1.07235682059987e-05,
    6.881492899015e-06,   -4.3678964896793e-06,  2.7381047821027e-06, -1.69280979372585e-06,
    1.03086780509742e-06, -9.228895686e-08,      4.337040261e-08,     -1.987717455e-08,
    8.887120281e-09,      -3.877533793e-09,      1.651551402e-09,     -6.869607761e-10,
    2.791523849e-10,
};
}

asm(R"(
        .intel_syntax noprefix

        .macro FSUB_ST0_ST1     # st0 = st0 - st1
        .byte 0xD8, 0xE1
        .endm
        .macro FSUBR_ST0_ST1    # st0 = st1 - st0
        .byte 0xD8, 0xE9
        .endm
        .macro FDIV_ST0_ST1     # st0 = st0 / st1
        .byte 0xD8, 0xF1
        .endm
        .macro FDIV_ST0_ST2     # st0 = st0 / st2
        .byte 0xD8, 0xF2
        .endm
        .macro FSUBP_ST1        # st1 = st1 - st0, pop
        .byte 0xDE, 0xE9
        .endm
        .macro FSUBRP_ST1       # st1 = st0 - st1, pop
        .byte 0xDE, 0xE1
        .endm
        .macro FDIVP_ST1        # st1 = st1 / st0, pop
        .byte 0xDE, 0xF9
        .endm
        .macro FDIVRP_ST1       # st1 = st0 / st1, pop
        .byte 0xDE, 0xF1
        .endm

        .section .rdata,"dr"
        .balign 8
qlx_half_pi:    .quad 0x3FF921FB54442D18    # 1.5707963267948966
qlx_one_half_d: .quad 0x3FF8000000000000    # 1.5
qlx_nan:        .long 0xFFC00000
qlx_inf:        .long 0x7F800000
qlx_half:       .long 0x3F000000
qlx_two:        .long 0x40000000
qlx_64:         .long 0x42800000
qlx_2000:       .long 0x44FA0000
qlx_2p32:       .long 0x4F800000

        .text
        .balign 16

# Shared tail: replace the top value by NaN.
qlx_replace_nan:
        fstp    st(0)
        fld     dword ptr [qlx_nan]
        ret

# e^x for x on top; 2 registers of scratch.
qlx_exp:
        fldl2e
        fmulp   st(1), st               # t = x log2 e
        fld     st(0)
        frndint                         # n, t
        fxch    st(1)
        FSUB_ST0_ST1                    # r = t - n, n
        f2xm1
        fld1
        faddp   st(1), st               # 2^r, n
        fscale
        fstp    st(1)
        ret

# Sets AL when the top value is below zero (NaN is not).
qlx_below_zero_to_al:
        fldz
        fucomip st, st(1)
        seta    al
        ret

# --- sign, one, nonneg -------------------------------------------------
        .globl _apply_sign
_apply_sign:
        fldz
        fucomip st, st(1)
        jp      qlx_replace_nan
        je      qlx_replace_nan
        fstp    st(0)
        jb      1f
        fld1
        fchs
        ret
1:      fld1
        ret

        .globl _apply_one
_apply_one:
        fldz
        fucomip st, st(1)
        ja      qlx_replace_nan
        jp      qlx_replace_nan
        fld1
        fucomip st, st(1)
        jb      qlx_replace_nan
        fstp    st(0)
        fld1
        ret

        .globl _apply_nonneg
_apply_nonneg:
        fldz
        fucomip st, st(1)
        ja      qlx_replace_nan
        jp      qlx_replace_nan
        fstp    st(0)
        fld1
        ret

# --- ceiling, floor: round with a directed rounding, then restore ------
        .globl _apply_ceiling
_apply_ceiling:
        sub     esp, 4
        fnstcw  word ptr [esp]
        mov     ax, word ptr [esp]
        and     ax, 0xF3FF
        or      ax, 0x0800
        jmp     1f
        .globl _apply_floor
_apply_floor:
        sub     esp, 4
        fnstcw  word ptr [esp]
        mov     ax, word ptr [esp]
        and     ax, 0xF3FF
        or      ax, 0x0400
1:      mov     word ptr [esp+2], ax
        fldcw   word ptr [esp+2]
        frndint
        fldcw   word ptr [esp]
        add     esp, 4
        ret

# --- circular functions: out of the instruction's range gives NaN ------
        .globl _apply_sin
_apply_sin:
        fsin
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        ret

        .globl _apply_cos
_apply_cos:
        fcos
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        ret

        .globl _apply_tan
_apply_tan:
        fsincos                         # cos, sin
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        FDIVP_ST1                       # sin / cos
        ret

        .globl _apply_cot
_apply_cot:
        fsincos
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        FDIVRP_ST1                      # cos / sin
        ret

        .globl _apply_csc
_apply_csc:
        fsin
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        fld1
        FDIVRP_ST1                      # 1 / sin
        ret

        .globl _apply_sec
_apply_sec:
        fcos
        fnstsw  ax
        test    ah, 4
        jnz     qlx_replace_nan
        fld1
        FDIVRP_ST1                      # 1 / cos
        ret

# --- hyperbolic functions from E = e^x and 1/E --------------------------
        .globl _apply_sinh
_apply_sinh:
        call    qlx_exp
        fld1
        FDIV_ST0_ST1                    # 1/E, E
        FSUBP_ST1                       # E - 1/E
        fmul    dword ptr [qlx_half]
        ret

        .globl _apply_cosh
_apply_cosh:
        call    qlx_exp
        fld1
        FDIV_ST0_ST1
        faddp   st(1), st               # E + 1/E
        fmul    dword ptr [qlx_half]
        ret

        .globl _apply_csch
_apply_csch:
        call    qlx_exp
        fld1
        FDIV_ST0_ST1
        FSUBP_ST1                       # E - 1/E
        fld     dword ptr [qlx_two]
        FDIVRP_ST1                      # 2 / (E - 1/E)
        ret

        .globl _apply_sech
_apply_sech:
        call    qlx_exp
        fld1
        FDIV_ST0_ST1
        faddp   st(1), st
        fld     dword ptr [qlx_two]
        FDIVRP_ST1
        ret

# tanh and coth work on |x| and restore the sign; from |x| = 64 on the
# quotient is 1 at this precision, which also covers an infinite argument.
        .globl _apply_tanh
_apply_tanh:
        call    qlx_below_zero_to_al
        fabs
        fld     dword ptr [qlx_64]
        fucomip st, st(1)
        jp      3f
        jbe     2f
        call    qlx_exp
        fld1
        FDIV_ST0_ST1                    # 1/E, E
        fld     st(1)
        fadd    st, st(1)               # E + 1/E, 1/E, E
        fxch    st(2)                   # E, 1/E, E + 1/E
        FSUBRP_ST1                      # E - 1/E, E + 1/E
        FDIVRP_ST1                      # (E - 1/E) / (E + 1/E)
        jmp     qlx_sign_from_al
2:      fstp    st(0)
        fld1
        jmp     qlx_sign_from_al
3:      ret

        .globl _apply_coth
_apply_coth:
        call    qlx_below_zero_to_al
        fabs
        fld     dword ptr [qlx_64]
        fucomip st, st(1)
        jp      3f
        jbe     2f
        call    qlx_exp
        fld1
        FDIV_ST0_ST1
        fld     st(1)
        fadd    st, st(1)               # E + 1/E, 1/E, E
        fxch    st(2)
        FSUBRP_ST1                      # E - 1/E, E + 1/E
        FDIVP_ST1                       # (E + 1/E) / (E - 1/E)
        jmp     qlx_sign_from_al
2:      fstp    st(0)
        fld1
        jmp     qlx_sign_from_al
3:      ret

# Negates the top value when AL is set.
qlx_sign_from_al:
        test    al, al
        jz      1f
        fchs
1:      ret

# Natural logarithm of the top value: the inline sequence.
qlx_ln:
        fldln2
        fxch    st(1)
        fyl2x
        ret

# asinh and acsch work on |x| and restore the sign, so that no cancellation
# turns a large negative argument into an infinity.
        .globl _apply_asinh
_apply_asinh:
        call    qlx_below_zero_to_al
        fabs
        fld     st(0)
        fmul    st, st(0)               # a^2, a
        fld1
        faddp   st(1), st
        fsqrt
        faddp   st(1), st               # a + sqrt(a^2 + 1)
        call    qlx_ln
        jmp     qlx_sign_from_al

        .globl _apply_acsch
_apply_acsch:
        call    qlx_below_zero_to_al
        fabs
        fld     st(0)
        fmul    st, st(0)
        fld1
        faddp   st(1), st
        fsqrt                           # S, a
        FDIV_ST0_ST1                    # S / a, a
        fld1
        FDIV_ST0_ST2                    # 1 / a, S / a, a
        faddp   st(1), st
        fstp    st(1)
        call    qlx_ln
        jmp     qlx_sign_from_al

        .globl _apply_acosh
_apply_acosh:
        fld1
        fucomip st, st(1)
        ja      qlx_replace_nan         # x < 1
        fld     st(0)
        fmul    st, st(0)
        fld1
        FSUBP_ST1                       # x^2 - 1, x
        fsqrt
        faddp   st(1), st
        jmp     qlx_ln

        .globl _apply_atanh
_apply_atanh:
        fld1
        fadd    st, st(1)               # 1 + x, x
        fld1
        .byte 0xD8, 0xE2                # fsub st, st(2): 1 - x, 1 + x, x
        FDIVP_ST1                       # (1 + x) / (1 - x), x
        fstp    st(1)
        call    qlx_ln
        fmul    dword ptr [qlx_half]
        ret

        .globl _apply_acoth
_apply_acoth:
        fld     st(0)
        fld1
        faddp   st(1), st               # x + 1, x
        fxch    st(1)
        fld1
        FSUBP_ST1                       # x - 1, x + 1
        FDIVP_ST1                       # (x + 1) / (x - 1)
        call    qlx_ln
        fmul    dword ptr [qlx_half]
        ret

        .globl _apply_asech
_apply_asech:
        fld     st(0)
        fmul    st, st(0)
        fld1
        FSUBRP_ST1                      # 1 - x^2, x
        fsqrt
        fld1
        faddp   st(1), st               # 1 + sqrt(1 - x^2), x
        FDIV_ST0_ST1
        fstp    st(1)
        jmp     qlx_ln

# --- inverse circular functions ------------------------------------------
        .globl _apply_asin
_apply_asin:
        fld     st(0)
        fmul    st, st(0)
        fld1
        FSUBRP_ST1                      # 1 - x^2, x
        fsqrt
        fpatan                          # atan2(x, sqrt(1 - x^2))
        ret

        .globl _apply_acos
_apply_acos:
        call    _apply_asin
qlx_from_half_pi:
        fld     qword ptr [qlx_half_pi]
        FSUBRP_ST1                      # pi/2 - value
        ret

        .globl _apply_atan
_apply_atan:
        fld1
        fpatan                          # atan2(x, 1)
        ret

        .globl _apply_acot
_apply_acot:
        call    _apply_atan
        jmp     qlx_from_half_pi

        .globl _apply_acsc
_apply_acsc:
        fld1
        FDIVRP_ST1                      # 1 / x
        jmp     _apply_asin

        .globl _apply_asec
_apply_asec:
        call    _apply_acsc
        jmp     qlx_from_half_pi

# --- gamma ----------------------------------------------------------------
# The series about 1.5 for 1 < y < 2, by Horner's rule from c40 down.
qlx_gamma_poly:
        fsub    qword ptr [qlx_one_half_d]      # t = y - 1.5
        fld     qword ptr [_gamma_coefficients + 320]
        .set    qlx_k, 39
        .rept   40
        fmul    st, st(1)
        fadd    qword ptr [_gamma_coefficients + 8 * qlx_k]
        .set    qlx_k, qlx_k - 1
        .endr
        fstp    st(1)
        ret

        .globl _apply_factorial
_apply_factorial:
        fld1
        faddp   st(1), st
        .globl _apply_gamma
_apply_gamma:
        fucomi  st, st(0)
        jp      9f                      # NaN
        fld     dword ptr [qlx_2000]
        fucomip st, st(1)
        jb      8f                      # x > 2000
        fld     dword ptr [qlx_two]
        fucomip st, st(1)
        je      7f                      # x = 2
        jb      2f                      # x > 2
        fld1
        fucomip st, st(1)
        je      7f                      # x = 1
        ja      4f                      # x < 1
        jmp     qlx_gamma_poly
2:      fld1
        FSUBP_ST1                       # y = x - 1
        fld     st(0)                   # p, y
3:      fld     dword ptr [qlx_two]
        fucomip st, st(2)
        jae     1f                      # y <= 2
        fxch    st(1)
        fld1
        FSUBP_ST1                       # y - 1, p
        fmul    st(1), st               # y, p y
        fxch    st(1)
        jmp     3b
1:      je      6f                      # y = 2: the product
        fxch    st(1)                   # y, p
        call    qlx_gamma_poly
        fmulp   st(1), st
        ret
6:      fstp    st(1)
        ret
4:      fldz
        fucomip st, st(1)
        je      qlx_replace_nan         # x = 0
        ja      5f                      # x < 0
        fld     st(0)
        fld1
        faddp   st(1), st               # x + 1, x
        call    _apply_gamma
        FDIVRP_ST1                      # gamma(x + 1) / x
        ret
5:      fld     st(0)
        frndint
        fucomip st, st(1)
        je      qlx_replace_nan         # a negative integer
        sub     esp, 12
        fnstcw  word ptr [esp]
        mov     ax, word ptr [esp]
        or      ax, 0x0C00
        mov     word ptr [esp+2], ax
        fldcw   word ptr [esp+2]
        fld     st(0)
        frndint                         # n (toward zero), x
        fldcw   word ptr [esp]
        fld     st(1)
        FSUB_ST0_ST1                    # f = x - n, n, x
        fldpi
        fmulp   st(1), st
        fsin                            # sin(pi f), n, x
        fxch    st(1)
        fistp   qword ptr [esp+4]       # s, x
        test    byte ptr [esp+4], 1
        jz      1f
        fchs                            # n odd: s = sin(pi x)
1:      add     esp, 12
        fxch    st(1)
        fld1
        FSUBRP_ST1                      # 1 - x, s
        call    _apply_gamma
        fmulp   st(1), st
        fldpi
        FDIVRP_ST1                      # pi / (s gamma(1 - x))
        ret
7:      fstp    st(0)
        fld1
        ret
8:      fstp    st(0)
        fld     dword ptr [qlx_inf]
9:      ret

        .globl _apply_beta
_apply_beta:
        sub     esp, 12
        fld     st(1)
        fadd    st, st(1)               # a + b, b, a
        fstp    tbyte ptr [esp]
        call    _apply_gamma            # gamma(b), a
        fxch    st(1)
        call    _apply_gamma            # gamma(a), gamma(b)
        fmulp   st(1), st
        fld     tbyte ptr [esp]
        call    _apply_gamma
        FDIVP_ST1
        add     esp, 12
        ret

# --- two-argument functions -----------------------------------------------
        .globl _apply_angle
_apply_angle:
        fxch    st(1)                   # a, b
        fpatan                          # atan2(b, a)
        ret

        .globl _apply_min
_apply_min:
        fucomi  st, st(1)               # b against a
        jae     1f
        fstp    st(1)                   # b
        ret
1:      fstp    st(0)                   # b >= a: a
        ret

        .globl _apply_max
_apply_max:
        fucomi  st, st(1)
        jp      1f
        jb      1f
        fstp    st(1)                   # b
        ret
1:      fstp    st(0)                   # b < a or unordered: a
        ret

# Number form of &: |a||b| / (|a| + |b|), negative when either side is below
# zero or NaN.
        .globl _apply_and
_apply_and:
        fldz
        fucomip st, st(1)
        seta    al
        setp    ah
        or      al, ah
        fldz
        fucomip st, st(2)
        seta    ah
        jnp     2f
        mov     ah, 1                   # a is NaN
2:      or      al, ah
        fabs
        fxch    st(1)
        fabs                            # |a|, |b|
        fld     st(0)
        fmul    st, st(2)               # m, |a|, |b|
        fxch    st(1)
        faddp   st(2), st               # m, s
        fldz
        fucomip st, st(2)
        je      1f                      # s zero or NaN
        FDIVRP_ST1                      # m / s
        jmp     qlx_sign_from_al
1:      fstp    st(0)
        fstp    st(0)
        fldz
        jmp     qlx_sign_from_al

# --- power ------------------------------------------------------------------
# x > 0 on st1, y on top: 2^(y log2 x).
qlx_pow_positive:
        fxch    st(1)
        fyl2x                           # t = y log2 x
        fld     st(0)
        frndint                         # n, t
        fxch    st(1)
        FSUB_ST0_ST1                    # r, n
        f2xm1
        fld1
        faddp   st(1), st
        fscale
        fstp    st(1)
        ret

        .globl _apply_power
_apply_power:
        fldz
        fucomip st, st(2)
        jp      1f                      # x NaN
        je      2f                      # x = 0
        jb      qlx_pow_positive        # x > 0
        fucomi  st, st(0)
        jp      3f                      # x < 0, y NaN
        fld     st(0)
        frndint
        fucomip st, st(1)
        jne     5f                      # y not an integer
        fld     st(0)
        fmul    dword ptr [qlx_half]
        frndint
        fadd    st, st(0)               # 2 round(y / 2), y
        fucomip st, st(1)
        fxch    st(1)
        fabs
        fxch    st(1)                   # y, |x|
        je      qlx_pow_positive        # y even
4:      call    qlx_pow_positive
        fchs
        ret
1:      fstp    st(0)                   # NaN base
        ret
2:      fldz
        fucomip st, st(1)
        je      3f                      # 0^0, 0^NaN
        fstp    st(0)
        fstp    st(0)
        fldz
        ret
3:      fstp    st(0)
        jmp     qlx_replace_nan
# x < 0 and y not an integer: y must be a fraction with an odd denominator.
# The continued fraction of |y| runs on a cleared unit with rounding toward
# minus infinity; the caller's state is saved around it.
5:      sub     esp, 132
        fld     st(0)
        fstp    tbyte ptr [esp+112]
        fnsave  [esp]
        mov     word ptr [esp+108], 0x077F
        fldcw   word ptr [esp+108]
        fldz                            # q_prev
        fld1                            # p_prev
        fld1                            # q
        fld     tbyte ptr [esp+112]
        fabs
        fld     st(0)
        frndint                         # a0, |y|
        fxch    st(1)
        FSUB_ST0_ST1                    # f, p = a0, q, p_prev, q_prev
6:      fld1
        FDIV_ST0_ST1                    # 1/f, f, p, q, p_prev, q_prev
        fld     dword ptr [qlx_2p32]
        fucomip st, st(1)
        jb      7f                      # 1/f > 2^32
        fld     dword ptr [qlx_2p32]
        fucomip st, st(4)
        jb      7f                      # q > 2^32
        fld     st(0)
        frndint                         # a, 1/f, f, p, q, p_prev, q_prev
        fxch    st(1)
        FSUB_ST0_ST1                    # f' = 1/f - a, a, f, ...
        fstp    st(2)                   # a, f', p, q, p_prev, q_prev
        fld     st(0)
        fmul    st, st(3)
        fadd    st, st(5)               # p' = a p + p_prev, a, f', p, q, p_prev, q_prev
        fxch    st(3)
        fstp    st(5)                   # a, f', p', q, p, q_prev
        fmul    st, st(3)
        fadd    st, st(5)               # q' = a q + q_prev, f', p', q, p, q_prev
        fxch    st(3)
        fstp    st(5)                   # f', p', q', p, q
        jmp     6b
7:      fstp    st(0)
        fstp    st(0)                   # p, q, ...
        fistp   qword ptr [esp+112]
        fistp   qword ptr [esp+124]
        frstor  [esp]
        mov     al, byte ptr [esp+112]
        mov     ah, byte ptr [esp+124]
        add     esp, 132
        test    ah, 1
        jz      3b                      # even denominator
        fxch    st(1)
        fabs
        fxch    st(1)                   # y, |x|
        test    al, 1
        jz      qlx_pow_positive
        jmp     4b

# --- coordinate forms: three operands, three results -------------------------
        .globl _apply_cylindrical
_apply_cylindrical:
        fxch    st(1)                   # b, c, a
        fsincos                         # cos b, sin b, c, a
        fnstsw  ax
        test    ah, 4
        jnz     1f
        fmul    st, st(3)               # a cos b, sin b, c, a
        fxch    st(1)
        fmul    st, st(3)               # a sin b, a cos b, c, a
        fxch    st(1)
        fstp    st(3)                   # a sin b, c, a cos b
        fxch    st(1)                   # c, a sin b, a cos b
        ret
1:      fstp    st(0)                   # c, a
        fstp    st(1)                   # c
        fld     dword ptr [qlx_nan]
        fld     st(1)                   # c, NaN, c
        ret

        .globl _apply_spherical
_apply_spherical:
        fsincos                         # cos c, sin c, b, a
        fnstsw  ax
        test    ah, 4
        jnz     2f
        fxch    st(2)                   # b, sin c, cos c, a
        fsincos                         # cos b, sin b, sin c, cos c, a
        fnstsw  ax
        test    ah, 4
        jnz     1f
        fmul    st, st(2)
        fmul    st, st(4)               # X, sin b, sin c, cos c, a
        fxch    st(1)
        fmul    st, st(2)
        fmul    st, st(4)               # Y, X, sin c, cos c, a
        fxch    st(3)
        fmul    st, st(4)               # Z, X, sin c, Y, a
        fstp    st(4)                   # X, sin c, Y, Z
        fstp    st(1)                   # X, Y, Z
        fxch    st(2)                   # Z, Y, X
        ret
1:      fstp    st(0)                   # sin c, cos c, a
        fstp    st(0)
        fmulp   st(1), st               # a cos c
        fld     dword ptr [qlx_nan]
        fld     st(0)
        fxch    st(2)                   # a cos c, NaN, NaN
        ret
2:      fstp    st(0)
        fstp    st(0)
        fstp    st(0)
        fld     dword ptr [qlx_nan]
        fld     st(0)
        fld     st(0)
        ret

# --- inline sequences as routines for the interpreter -----------------------
        .globl _inline_sqrt
_inline_sqrt:
        fsqrt
        ret

        .globl _inline_ln
_inline_ln:
        fldln2
        fxch    st(1)
        fyl2x
        ret

        .globl _inline_log
_inline_log:
        fldlg2
        fxch    st(1)
        fyl2x
        ret

# --- bridges from C++ (cdecl: long double arguments take 12 bytes) ----------
        .globl _call_apply_1
_call_apply_1:
        fld     tbyte ptr [esp+8]
        call    dword ptr [esp+4]
        ret

        .globl _call_apply_2
_call_apply_2:
        fld     tbyte ptr [esp+8]
        fld     tbyte ptr [esp+20]
        call    dword ptr [esp+4]
        ret

        .globl _call_apply_3
_call_apply_3:
        fld     tbyte ptr [esp+8]
        fld     tbyte ptr [esp+20]
        fld     tbyte ptr [esp+32]
        call    dword ptr [esp+4]
        mov     eax, dword ptr [esp+44]
        fstp    tbyte ptr [eax+24]
        fstp    tbyte ptr [eax+12]
        fstp    tbyte ptr [eax]
        ret

        .att_syntax prefix
)");
