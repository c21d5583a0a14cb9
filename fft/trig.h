// The transforms' only source of cosines and sines, counted so that tests can check how many
// evaluations a transform makes (two per butterfly group from group 1 on, one per radix-8
// pass, two for the real-data step).
//
// The source is SLEEF's four-lane sincos for AVX2 (1.0 ULP) where the build has SLEEF and the
// processor runs AVX2, and the C library's cos and sin otherwise. Every lane of a SLEEF call is
// computed on its own, so an angle gets the same bits whether it comes alone or in a group of
// four, whatever the other lanes hold: a transform's twiddles do not depend on how its groups
// are batched, nor on the number of threads.
#pragma once

// cos(x) and sin(x), each counted as one evaluation.
double fft_cos(double x);
double fft_sin(double x);

// cos(x) and sin(x) at once, counted as two evaluations: the same bits as fft_cos and fft_sin.
void fft_cos_sin(double x, double& c, double& s);

// cos and sin of four angles from one call of the source, counted as eight evaluations: lane i
// gives the bits of fft_cos_sin(x[i]).
void fft_cos_sin4(const double x[4], double c[4], double s[4]);

// The two sources. vectorised is SLEEF's where the build has it and the processor runs AVX2,
// the C library's otherwise; it is the default. Benchmarks and tests pick the library to compare
// the two in one process; set the source only while no transform runs.
enum class TrigSource { library, vectorised };
void fft_trig_set_source(TrigSource source);

// True when the twiddles come from SLEEF (false: from the C library's cos and sin).
bool fft_trig_vectorised();

// Evaluations made so far by this thread (each fft_cos_sin counts as two, each fft_cos_sin4 as
// eight), together with those that pool workers made for the transforms this thread ran (see
// fft_trig_credit_calls): a transform counts the same evaluations whatever the number of
// threads.
long fft_trig_calls();

// Adds evaluations to this thread's count: those that pool workers made for work items of a
// transform that this thread runs (fft/transform_items.h).
void fft_trig_credit_calls(long calls);
