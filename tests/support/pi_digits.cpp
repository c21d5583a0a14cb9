#include "support/pi_digits.h"

#include <mpfr.h>

std::string mpfr_pi_decimals(long count) {
  mpfr_t pi;
  mpfr_init2(pi, static_cast<mpfr_prec_t>(count * 3.3220) + 64);  // log2(10) < 3.3220
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_exp_t exp10 = 0;
  char* text = mpfr_get_str(nullptr, &exp10, 10, static_cast<size_t>(count) + 1, pi, MPFR_RNDZ);
  std::string decimals(text + 1);  // the 3 has exponent 1; the rest are the decimals
  mpfr_free_str(text);
  mpfr_clear(pi);
  return decimals;
}
