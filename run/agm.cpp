#include "run/agm.h"

#include <atomic>
#include <cassert>

#include "bignum/decimal_text.h"
#include "bignum/small_int.h"
#include "fastmul/division.h"
#include "fastmul/square_root.h"
#include "fastmul/transform_mul.h"
#include "results/file_names.h"
#include "run/agm_seam.h"
#include "run/scratch_files.h"
#include "store/scratch_store.h"
#include "system/dir_lock.h"
#include "system/stop_request.h"

namespace {

constexpr int32_t radix = 10000;
constexpr int32_t digits_per_word = 4;

std::atomic<int32_t> fault_pass{0};
std::atomic<bool> series_on{true};

// Steps 1 … 19 of the initial values: A in num_a, B in num_b, C in num_c.
void initial_values(int32_t L, int32_t n, BigReal& num_a, BigReal& num_b, BigReal& num_c,
                    double* work) {
  const int32_t bytes = static_cast<int32_t>(big_bytes(L));
  const char* i5 = file_name::iteration_a;
  const char* i6 = file_name::iteration_b;
  big_parse(L, digits_per_word, "0.5", num_a);       // 1: 1/2
  big_sqrt(L, radix, num_a, num_c, num_b, n, work);  // 2: num_c = r
  if (run_stop_requested()) return;
  scratch_write(bytes, i5, &num_c);                  // 3: i5 = r
  big_mul_small(L, radix, num_c, 6, num_a);          // 4: 6r
  big_parse(L, digits_per_word, "4", num_b);         // 5: 4
  big_add(L, radix, num_a, num_b, num_a);            // 6: 4 + 6r
  big_sqrt(L, radix, num_a, num_b, num_c, n, work);  // 7: num_b = s
  if (run_stop_requested()) return;
  scratch_write(bytes, i6, &num_b);                  // 8: i6 = s
  scratch_read(bytes, i5, &num_c);                   // 9: r
  big_mul_small(L, radix, num_c, 3, num_a);          // 10: 3r
  big_parse(L, digits_per_word, "0.75", num_c);      // 11: 3/4
  big_add(L, radix, num_a, num_c, num_a);            // 12: 3r + 3/4
  big_add(L, radix, num_a, num_b, num_a);            // 13: A
  big_parse(L, digits_per_word, "1.25", num_c);      // 14: 5/4
  big_sub(L, radix, num_b, num_c, num_b);            // 15: s − 5/4
  scratch_read(bytes, i5, &num_c);                   // 16: r
  big_sub(L, radix, num_b, num_c, num_c);            // 17: C
  scratch_read(bytes, i6, &num_b);                   // 18: s
  big_add(L, radix, num_b, num_b, num_b);            // 19: B
}

// The final quotient π = (A + B)/(C·p) into num_a. The division folds the reciprocal's last
// Newton step into the quotient (fastmul/division.h): 1/C to half the words, then
// (A + B)/C in one correction, in place of 1/C to all words and a full product.
void final_quotient(int32_t L, int32_t n, int32_t p, BigReal& num_a, BigReal& num_b, BigReal& num_c,
                    double* work) {
  big_add(L, radix, num_a, num_b, num_a);              // 1: A + B
  big_divide(L, radix, num_a, num_c, num_b, n, work);  // 2 … 5: (A + B)/C
  if (run_stop_requested()) return;
  big_div_small(L, radix, num_a, p, num_a);  // 6: π
}

// The last pass without a square root. With E = A − B and S = (A + B)/2, S² − A·B = E²/4,
// so D = S − R = E²/(4(S + R)) = E²/(8S − 4D). When D is small enough, D = E²/(8S) to the
// run's last word, and 1/(8S) is s/16 with s = 1/R of the pass before: that pass left
// A + B = S + 3R, so 8S = 16R·(1 + D′/(4R)), where D′ is that pass's difference. Errors,
// counted in words below D's first word (D < radix^(1−m)):
//   the neglected D/(2S) of the first identity      below m − 1,
//   s/16 for 1/(8S): D′/(4R)                        below m′ − 1 (m′ the measure before),
//   s rounded to n/2 + 1 words, E cut to n/2 + 1    about n/2,
//   the products cut to `wanted` words               wanted − 1.
// All of them stay below the run's last word L − 1 when m − 1, m′ − 1 and n/2 each reach
// L − m + 3: then D's error is under one unit of word L + 1, and R = S − D has the same
// words as the square root would give, up to the rounding both have in the last word. The
// measure m is at least 2e − 1 for E < radix^(1−e) (8S lies between 1 and radix), so the
// test below needs only E's exponent. Such a pass is always the last one (2m > L). E is the
// pass before's D′ itself (A = S′ + R′, B = 2R′), so e = m′ and the test asks for about
// 3m′ > L + 6: the measures run m′ ≈ 0.34L before the last pass at every size.
// It costs one square and one product of length n, against a full product and a square
// root: about 5n of work against 22n.
constexpr int32_t series_margin = 4;  // words

// True when the pass whose A − B has the exponent −e may take D from the series, given the
// measure before it and a reciprocal root of the pass before parked in "i4.dat".
bool series_pass_exact(int32_t L, int32_t n, int32_t e, int32_t previous) {
  const int32_t m_low = 2 * e - 1;
  return m_low - 1 >= L - m_low + series_margin && previous - 1 >= L - m_low + series_margin &&
         n / 2 >= L - m_low + series_margin;
}

// True when the pass after one whose measure before was previous may be a series pass:
// its measure is about four times previous. The reciprocal root is then parked.
bool series_pass_ahead(int32_t L, int32_t previous) { return 8 * previous + 16 > L; }

// Steps 3 … 11 of a pass by the series: from A in num_a, B in num_b and A − B in num_c
// (exponent −e), with s = 1/R of the pass before in "i4.dat" (n/2 + 1 words), leaves the new
// A in num_a, the new B in num_b and D in num_c, as the square root's steps do.
void series_pass(int32_t L, int32_t n, int32_t e, BigReal& num_a, BigReal& num_b,
                 BigReal& num_c, double* work) {
  const int32_t wanted = L - (2 * e - 1) + series_margin - 1;  // D's words down to word L + 1
  assert(wanted >= 2 && wanted <= L);
  big_add(L, radix, num_a, num_b, num_a);                  // S
  big_halve(L, radix, num_a, num_a);
  big_square_short(wanted, radix, num_c, num_b, n, work);  // E², wanted words
  if (run_stop_requested()) return;
  big_clear_tail(n / 2 + 1, wanted, num_b);  // the product loads n/2 + 1 words
  scratch_read(static_cast<int32_t>(big_bytes(n / 2 + 1)), file_name::scratch[3], &num_c);
  big_mul_short(wanted, radix, num_b, num_c, num_b, n, file_name::scratch[0], work);  // E²·s
  if (run_stop_requested()) return;
  big_div_small(wanted, radix, num_b, 16, num_b);  // D = E²·s/16
  big_clear_tail(L, wanted, num_b);
  big_sub(L, radix, num_a, num_b, num_c);  // R = S − D
  big_add(L, radix, num_a, num_c, num_a);  // 9: new A = S + R
  big_add(L, radix, num_c, num_c, num_b);  // 11: new B = 2R
  big_sub(L, radix, num_a, num_b, num_c);  // 10: D = S − R, the words the test reads
}

}  // namespace

void seam_agm_fault(int32_t pass) { fault_pass.store(pass > 0 ? pass : 0); }

void seam_agm_series(bool on) { series_on.store(on); }

AgmOutcome run_agm(const RunSizes& sizes, BigReal& num_a, BigReal& num_b, BigReal& num_c,
                   double* work, RunProgress& progress) {
  const int32_t L = sizes.count;
  const int32_t n = sizes.n;
  const int32_t bytes = static_cast<int32_t>(big_bytes(L));
  const char* i5 = file_name::iteration_a;
  const char* i6 = file_name::iteration_b;

  // A stop request reads as a scratch failure; it is told apart here.
  const auto io_failed = [] {
    remove_scratch_files();
    return run_stop_requested() ? AgmOutcome::stopped : AgmOutcome::io_failed;
  };
  // The scratch files stay open through the run: thousands of transfers, each one or two
  // system calls. Whatever way the run ends, they are closed before anything else happens.
  struct KeptOpen {
    KeptOpen() { scratch_keep_open(); }
    ~KeptOpen() { scratch_close_files(); }
  } kept_open;

  initial_values(L, n, num_a, num_b, num_c, work);
  if (scratch_failed()) return io_failed();
  progress.initial_values_done();

  int32_t p = 4;
  int32_t j = 0;
  int32_t previous = 1;
  bool recip_root_parked = false;  // "i4.dat" holds 1/R of the last pass
  for (;;) {
    // A removed working directory could keep none of the run's files: end now, not at the end.
    if (dir_lock_folder_removed()) {
      remove_scratch_files();
      return AgmOutcome::folder_removed;
    }
    p *= 2;                                                  // 1
    scratch_write(bytes, i5, &num_c);                        // 2: i5 = C
    // The last pass takes D from A − B when it can (series_pass); otherwise steps 3 … 11.
    bool by_series = false;
    if (recip_root_parked) {
      big_sub(L, radix, num_a, num_b, num_c);  // A − B
      by_series = num_c.sign != 0 && series_pass_exact(L, n, -num_c.exponent, previous);
    }
    if (by_series) {
      series_pass(L, n, -num_c.exponent, num_a, num_b, num_c, work);
      if (run_stop_requested()) return io_failed();
    } else {
      big_add(L, radix, num_a, num_b, num_c);                  // 3: A + B
      big_halve(L, radix, num_c, num_c);                       // 4: S
      scratch_write(bytes, i6, &num_c);                        // 5: i6 = S
      big_mul(L, radix, num_a, num_b, num_a, num_c, n, work);  // 6: A·B
      if (run_stop_requested()) return io_failed();
      big_sqrt(L, radix, num_a, num_b, num_c, n, work);  // 7: num_b = R, num_c = 1/R
      if (run_stop_requested()) return io_failed();
      // 1/R, good to n/2 + 1 words, for a last pass by the series.
      recip_root_parked = series_on.load() && series_pass_ahead(L, previous);
      if (recip_root_parked) {
        scratch_write(static_cast<int32_t>(big_bytes(n / 2 + 1)), file_name::scratch[3], &num_c);
      }
      scratch_read(bytes, i6, &num_c);                         // 8: S
      big_add(L, radix, num_c, num_b, num_a);                  // 9: new A
      big_sub(L, radix, num_c, num_b, num_c);                  // 10: D
      big_add(L, radix, num_b, num_b, num_b);                  // 11: new B
    }
    if (fault_pass.load() == j + 1) big_set_zero(L, radix, num_c);
    if (scratch_failed()) return io_failed();
    const int32_t m = -num_c.exponent;  // 12: convergence test
    if (m < previous || num_c.sign == 0 || j >= sizes.k + 12) return AgmOutcome::not_converged;
    previous = m;                            // 13
    scratch_write(bytes, i6, &num_b);        // 14: i6 = new B
    scratch_read(bytes, i5, &num_b);         // 15: old C
    big_sub(L, radix, num_b, num_c, num_c);  // 16: new C
    scratch_read(bytes, i6, &num_b);         // 17: new B
    ++j;                                     // 18
    progress.pass_done(j);
    assert(!by_series || L < 2 * m);
    if (L < 2 * m) break;  // 19: 2m > L ends the loop
  }

  final_quotient(L, n, p, num_a, num_b, num_c, work);
  progress.quotient_done();
  scratch_close_files();  // a failed close fails the run like any other scratch failure
  if (scratch_failed()) return io_failed();
  remove_scratch_files();
  return AgmOutcome::converged;
}
