// The assembly routines of code_entry.h. Written in Intel syntax; only x87
// loads, stores and state saves appear here (no fsubp/fdivp forms, whose
// AT&T spellings are swapped).
#include "formula/code_entry.h"

// The pair must bracket the subtree. After enter returns, ESP sits 144 bytes below its value
// before the call: the 140-byte frame plus the old return slot. Only leave returns over both,
// writing its own return address into that slot. Leave keeps just the subtree's top value, because
// FRSTOR then replaces the whole x87 state, and it overwrites EAX.
const ApplyRoutine x87_spill_slots[2] = {qlx_x87_spill_enter, qlx_x87_spill_leave};

// The run_compiled thunks push the four registers a C caller expects kept, since EBP is loaded
// with the frame. The arguments then lie at +20 to +32. The triple stores to +24, +12 and +0 in
// that order because the third value is on top. The trampoline keeps its base in EBX, which the
// cdecl call of the C++ routine preserves, and places operand i at context byte 12 * i. It saves
// the x87 state only when FXAM reports st(0) non-empty, and LEA drops the descriptor without
// changing the flags.
asm(R"(
        .intel_syntax noprefix
        .text

# Enters compiled code: arguments code buffer, sample record, plot frame at
# [esp+20], [esp+24], [esp+28] once the four kept registers are pushed. The
# code starts after the buffer's 4-byte size header.
.macro ENTER_COMPILED_CODE
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     eax, [esp+20]
        mov     edx, [esp+24]
        mov     ebp, [esp+28]
        add     eax, 4
        call    eax
.endm

.macro LEAVE_COMPILED_CODE
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
.endm

        .globl  _run_compiled_value
_run_compiled_value:
        ENTER_COMPILED_CODE
        LEAVE_COMPILED_CODE             # the value stays in st(0), where a long double is returned

        .globl  _run_compiled_status
_run_compiled_status:
        ENTER_COMPILED_CODE
        movzx   eax, ax                 # the status word alone
        LEAVE_COMPILED_CODE

        .globl  _run_compiled_triple
_run_compiled_triple:
        ENTER_COMPILED_CODE
        mov     ecx, [esp+32]           # results: the third value is on top
        fstp    TBYTE PTR [ecx+24]
        fstp    TBYTE PTR [ecx+12]
        fstp    TBYTE PTR [ecx]
        LEAVE_COMPILED_CODE

# Entered from a C++ routine stub with [esp] = descriptor and [esp+4] = the
# return address into compiled code. Frame below EBX, 16-byte aligned:
# context at +0 (48 bytes), FNSAVE area at +48 (108 bytes), saved flag at +156.
        .globl  _qlx_x87_cpp_trampoline
_qlx_x87_cpp_trampoline:
        push    ebp
        push    ecx
        push    edx
        push    ebx
        push    esi
        mov     esi, [esp+20]           # descriptor: routine, operands, results
        mov     ebx, esp
        sub     esp, 160
        and     esp, -16
        mov     [esp+36], edx
        mov     [esp+40], ebp
        mov     [esp+44], eax
        mov     DWORD PTR [esp+156], 0
        mov     ecx, [esi+4]            # operands, stored last (top) to first
1:      test    ecx, ecx
        jz      2f
        dec     ecx
        lea     edx, [ecx+ecx*2]
        fstp    TBYTE PTR [esp+edx*4]
        jmp     1b
2:      fxam                            # anything left beneath the operands?
        fnstsw  ax
        and     ax, 0x4500
        cmp     ax, 0x4100              # C3 and C0 without C2: st(0) is empty
        je      3f
        fnsave  [esp+48]                # saves and empties the stack
        fldcw   WORD PTR [esp+48]       # FNSAVE reset the control word
        mov     DWORD PTR [esp+156], 1
3:      mov     eax, esp
        push    eax
        call    DWORD PTR [esi]
        add     esp, 4
        cmp     DWORD PTR [esp+156], 0
        je      4f
        frstor  [esp+48]
4:      mov     ecx, [esi+8]            # results, pushed first to last
        xor     edx, edx
5:      cmp     edx, ecx
        jae     6f
        lea     eax, [edx+edx*2]
        fld     TBYTE PTR [esp+eax*4]
        inc     edx
        jmp     5b
6:      mov     eax, [esp+44]
        mov     esp, ebx
        pop     esi
        pop     ebx
        pop     edx
        pop     ecx
        pop     ebp
        lea     esp, [esp+4]            # drop the descriptor
        ret

# Spill frame, 140 bytes on the machine stack plus the stale return slot:
# FNSAVE area at +0 (108 bytes), the subtree's value at +108.
        .globl  _qlx_x87_spill_enter
_qlx_x87_spill_enter:
        lea     esp, [esp-140]
        push    DWORD PTR [esp+140]     # the return address, below the frame
        fnsave  [esp+4]                 # saves and empties the stack
        fldcw   WORD PTR [esp+4]        # FNSAVE reset the control word
        ret

        .globl  _qlx_x87_spill_leave
_qlx_x87_spill_leave:
        fstp    TBYTE PTR [esp+112]
        frstor  [esp+4]
        fld     TBYTE PTR [esp+112]
        mov     eax, [esp]              # return over the frame and the stale slot
        mov     [esp+144], eax
        lea     esp, [esp+144]
        ret

        .att_syntax prefix
)");
