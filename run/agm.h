// run_agm: π by the Gauss–Legendre iteration, carried in scaled squares.
//
// With the classic sequences a, b, t, p the run carries A = 2p·a², B = 2p·b², C = 4t and p.
// The state after two classic steps comes in closed form from r = √(1/2) and
// s = √(4 + 6r): A = 3r + 3/4 + s, B = 2s, C = s − 5/4 − r, p = 4. One pass:
//   p ← 2p;  S = (A + B)/2, R = √(A·B), D = S − R;  A ← S + R, B ← 2R, C ← C − D.
// After the last pass π = (A + B)/(C·p). The pass measure m = −(word exponent of D) about
// doubles per pass; the loop ends after the first pass with 2m > L. Values that have no
// buffer of their own are parked in "i5.dat" and "i6.dat". The last pass takes D from a series
// instead of a product and a square root (see agm.cpp), with 1/R of the pass before parked in
// "i4.dat"; it gives the same words.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"
#include "results/sizes.h"
#include "run/progress.h"

enum class AgmOutcome {
  converged,      // π is in num_a; the scratch files are removed
  not_converged,  // a measure fell, a difference was zero, or a pass too many: scratch files stay
  io_failed,      // a scratch file failed (scratch_failure_file()); the scratch files are removed
  stopped,        // a stop was requested (request_run_stop); the scratch files are removed
  folder_removed,  // the working directory was removed (dir_lock_folder_removed); the scratch
                   // files are removed
};

// Runs the iteration on the run's three numbers of sizes.count words and its transform buffer
// work (sizes.count doubles, transform length sizes.n), reporting the initial values and each
// pass through progress. A scratch failure is looked for after the initial values, in every
// pass before the convergence test (so it wins over non-convergence), and after the quotient;
// a stop request also after each product, square root and reciprocal of the passes, the
// initial values and the quotient, whose stages return at once once it is made.
AgmOutcome run_agm(const RunSizes& sizes, BigReal& num_a, BigReal& num_b, BigReal& num_c,
                   double* work, RunProgress& progress);

