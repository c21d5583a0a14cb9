// The transform done the plain way, one pass after another over the whole array, each routine
// written out once in scalar code: the reference that the blocked, vectorised transform of
// fft/ must match bit for bit. Same arithmetic, same twiddles (from the transform's own source,
// fft/trig.h, one angle at a time), same call order; only the schedule, the lane width and the
// batching of twiddle evaluations differ from fft/.
#pragma once

int ref_reversed_increment(int x, int top);
void ref_bit_reverse_permute(int n, double* a);
void ref_complex_fft_forward(int n, double* a);
void ref_complex_fft_backward(int n, double* a);
// One radix-8 pass of span l over the whole array (l = 2 is the first pass).
void ref_radix8_pass(int n, int l, double* a);
// The closing passes: radix-4 (n = 4l), radix-2 (n = 2l), backward radix-8 (n = 8l).
void ref_radix4_close(int l, double* a, bool conj);
void ref_radix2_close(int l, double* a, bool conj);
void ref_radix8_close_conj(int l, double* a);
void ref_real_fft_post(int n, double* a);
void ref_real_fft_pre(int n, double* a);
void ref_real_fft(int n, int direction, double* a);
