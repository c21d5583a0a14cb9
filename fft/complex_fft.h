// In-place complex fast Fourier transform of power-of-two length without tables.
//
// The array a holds N = n/2 complex values as interleaved pairs: z_m = a[2m] + i·a[2m+1].
// Every index and span below counts positions in the array of doubles. Twiddle factors are
// computed group by group from one cos and one sin call (fft/trig.h) and derived powers, so
// the only memory is the array itself. The routines keep no state and are reentrant.
//
// bit_reverse_permute followed by complex_fft_forward turns z into
//   Z_k = Σ_{m=0..N−1} z_m · e^{+2πi·mk/N},   k = 0 … N − 1  (no scaling);
// bit_reverse_permute followed by complex_fft_backward turns z into conj(Z_k), bit for bit the
// forward result with every imaginary part negated.
#pragma once

// The next value of a counter that counts in bit-reversed order with top (a power of two) as
// its most significant bit: adds one at bit top and carries towards the lower bits.
// Starting from 0 with top = 8: 8, 4, 12, 2, 10, 6, 14.
int reversed_increment(int x, int top);

// Puts the n/2 complex values of a into the bit-reversed order of their index (log2(n/2)
// bits) by pairwise swaps; values whose index is its own reversal stay. n a power of two ≥ 4.
// Applying it twice restores the array.
void bit_reverse_permute(int n, double* a);

// On input in bit-reversed order, leaves the forward transform (exponent sign +) in natural
// order. n a power of two ≥ 4. Twiddle evaluations (fft/trig.h): one per radix-8 pass and two
// per butterfly group from group 1 on.
void complex_fft_forward(int n, double* a);

// On input in bit-reversed order, leaves the complex conjugate of the forward transform in
// natural order. n a power of two ≥ 4. Same evaluations as complex_fft_forward.
void complex_fft_backward(int n, double* a);

// On input in natural order, leaves the forward transform (exponent sign +) in bit-reversed
// order: the result of bit_reverse_permute, complex_fft_forward and bit_reverse_permute again,
// up to rounding, without moving any value to a distant place. The passes of
// complex_fft_forward transposed, in the opposite order (spans decreasing), with the same
// twiddles and evaluations. n a power of two ≥ 4. complex_fft_backward takes its output as
// it stands and leaves natural order.
void complex_fft_forward_to_reversed(int n, double* a);

// The first radix-8 pass, span 2 positions: one butterfly on each group of 16 positions.
// Identical results and evaluations to radix8_pass(n, 2, a). n a power of two ≥ 16.
void radix8_first_pass(int n, double* a);

// One radix-8 pass of span l positions over the whole array: groups of 8l positions, output k
// of group g multiplied by w^k, w = e^{iθ_g}, θ_g = (π/4)·(g's binary digits reversed after
// the point). l a power of two, 2 ≤ l, 8l ≤ n.
void radix8_pass(int n, int l, double* a);
