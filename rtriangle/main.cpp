// Copyright 2026 The rucalc developers
// SPDX-License-Identifier: MIT
//
// rtriangle: reads the legs p and q of a right triangle, as floats, and prints
//   hypotenuse = √(p² + q²)    each square and their sum rounded to float,
//                              the root taken and printed in double
//   area = p·q/2               the product and the half rounded to float
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <err.h>

// Every rounding shows in the printed digits. So a build that would round
// differently must not compile, and its error names the cause. Each program
// keeps its own copy of this guard, so that each main.cpp compiles alone.
// A test (guards-agree) fails when the copies differ.
//
// GCC defines a macro for each part of -ffast-math. Clang defines
// __FAST_MATH__ only for the whole of it, and __FINITE_MATH_ONLY__. Clang 15
// alone also sets FLT_EVAL_METHOD to -1 for any of its parts.
#if __FAST_MATH__ || __FINITE_MATH_ONLY__ || __ASSOCIATIVE_MATH__ || __RECIPROCAL_MATH__ || (defined(__clang__) && FLT_EVAL_METHOD < 0)
#error "rtriangle must be built with IEEE 754 arithmetic: no -ffast-math or any of its parts"
// x86 computing on the x87: i386 without SSE2, -mfpmath=387, or GCC's
// -mfpmath=sse,387, which GCC shows as FLT_EVAL_METHOD -1.
#elif (defined(__i386__) || defined(__x86_64__)) && (!defined(__SSE2_MATH__) || FLT_EVAL_METHOD < 0)
#error "rtriangle must be built with IEEE 754 arithmetic: doubles in SSE2 registers alone (-msse2 -mfpmath=sse), not on the x87, whose registers are wider"
// m68k code without FPU instructions: every Clang's, and GCC's with
// -msoft-float. It expects a float result in data registers. Debian's libm
// and libgcc return it in the FPU's %fp0, so every result read is wrong.
#elif defined(__m68k__) && (defined(__clang__) || !defined(__HAVE_68881__))
#error "rtriangle must be built with IEEE 754 arithmetic: m68k code that uses the 68881 FPU, as libm and libgcc do, not soft-float calls that read their results from the wrong registers"
// Any other compiler that does not say how wide it computes.
#elif FLT_EVAL_METHOD < 0
#error "rtriangle must be built with IEEE 754 arithmetic: the compiler does not say how wide it computes (FLT_EVAL_METHOD is -1)"
// Clang widens only when a flag tells it to: -ffp-eval-method.
#elif FLT_EVAL_METHOD != 0 && defined(__clang__)
#error "rtriangle must be built with IEEE 754 arithmetic: evaluation widened by a flag (-ffp-eval-method), not in each operand's own precision"
// GCC widens on m68k's FPU, whose registers are wider than a double.
#elif FLT_EVAL_METHOD != 0
#error "rtriangle must be built with IEEE 754 arithmetic: this target computes in wider registers (FLT_EVAL_METHOD is not 0)"
// main restores the default floating-point environment before anything else.
#elif !defined(FE_DFL_ENV)
#error "rtriangle must be built with IEEE 754 arithmetic: this C library has no default floating-point environment"
#endif

// Clang replaces a division, and on arm64 a square root, by a reciprocal
// estimate when told -mrecip and infinities are not honoured. On PowerPC,
// unsafe math alone does it. No macro shows these flags. Under strict
// floating-point exceptions Clang carries out each operation as written.
// Clang's float_control pragma would not do: Clang 13 to 15 ignore it on
// arm64, and Clang 16 still estimates the root under it.
// Only the targets where Clang estimates get the pragma. On sparc64 it makes
// Clang call __truncdfsf2, which Debian's libgcc lacks, so the link fails.
#if defined(__clang__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__powerpc__))
#pragma clang fp exceptions(strict)
#endif

// On some CPUs Clang may compute floats with a unit or an instruction that
// rounds differently. main is built without it, on the plain FPU.
#if defined(__clang__) && defined(__arm__)
// Under unsafe math, Clang 13 to 19 put float arithmetic on NEON for some
// CPUs, such as the Cortex-A5 and A8. The +neonfp target feature does it
// too. NEON flushes subnormals to zero and makes its own NaN.
#define WITHOUT_INEXACT_UNITS [[gnu::target("no-neon")]]
#elif defined(__clang__) && defined(__loongarch__)
// Under unsafe math, Clang 22 estimates a division where the CPU has
// frecipe, even without -mrecip. The strict pragma does not help there: it
// makes Clang call soft-float routines for every operation.
#define WITHOUT_INEXACT_UNITS [[gnu::target("no-frecipe")]]
#else
#define WITHOUT_INEXACT_UNITS
#endif

WITHOUT_INEXACT_UNITS int main()
{
    // With -ffast-math on the link line, even alone, GCC links start files
    // that flush subnormals to zero. The default environment undoes that.
    std::fesetenv(FE_DFL_ENV);

    std::fputs("Длины двух катетов через пробел: ", stdout);
    // A caller on a pipe may wait for the prompt before it answers.
    if (std::fflush(stdout) != 0)
        err(1, "write error");
    // How many numbers were converted does not matter: the others stay 0.
    // Fortified glibc marks scanf's count warn_unused_result, and GCC ignores
    // a (void) cast there, so the count is kept in an unused name.
    float p = 0.0f, q = 0.0f;
    [[maybe_unused]] const int converted = std::scanf("%f %f", &p, &q);
    const int read_error = std::ferror(stdin) ? errno : 0;

    // q comes before p in every operation. Where both are NaNs, most CPUs
    // pass on the first operand's, so the order fixes the sign printed.
    // Each volatile product is rounded to float before it is halved or added.
    // No compiler fuses or reassociates across it, whatever its flags.
    const volatile float legs_product = q * p;
    const float area = legs_product / 2.0f;
    // Only the root is taken in double precision.
    const volatile float q_squared = q * q, p_squared = p * p;
    const float sum_of_squares = q_squared + p_squared;
    const double hypotenuse = std::sqrt(static_cast<double>(sum_of_squares));

    if (std::printf("Гипотенуза: %f\nПлощадь: %f", hypotenuse, static_cast<double>(area)) < 0 || std::fflush(stdout) != 0)
        err(1, "write error");
    if (read_error != 0) {
        errno = read_error;
        err(1, "read error");
    }
    return 0;
}
