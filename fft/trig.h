// The transforms' only calls of the math library's cosine and sine, counted so that tests can
// check how many calls a transform makes (two per butterfly group from group 1 on, one per
// radix-8 pass, two for the real-data step).
#pragma once

// cos(x) and sin(x) of the C library, each adding one to the calling thread's count.
double fft_cos(double x);
double fft_sin(double x);

// cos(x) and sin(x) from one call of the C library's sincos (glibc's; with another C library,
// its cos and sin), counted as two calls: the transform's pair per butterfly group at the price
// of one argument reduction. Gives the same
// bits as fft_cos and fft_sin (a test checks every angle a transform of up to 2^26 doubles uses).
void fft_cos_sin(double x, double& c, double& s);

// Calls of fft_cos and fft_sin (each fft_cos_sin counts as two) made so far by this thread,
// together with those that pool workers made for the transforms this thread ran (see
// fft_trig_credit_calls): a transform counts the same calls whatever the number of threads.
long fft_trig_calls();

// Adds calls to this thread's count: those that pool workers made for work items of a
// transform that this thread runs (fft/transform_items.h).
void fft_trig_credit_calls(long calls);
