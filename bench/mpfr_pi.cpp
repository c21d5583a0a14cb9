// mpfr_pi DIGITS FILE: π to DIGITS decimals with MPFR's mpfr_const_pi, written to FILE as the
// digit 3, a full stop, the DIGITS decimals (truncated, not rounded) and a newline. The peer
// that bench/compare times beside kelvoru-cli: one library call plus the decimal output.
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mpfr_pi DIGITS FILE\n");
    return 2;
  }
  const long digits = std::strtol(argv[1], nullptr, 10);
  if (digits < 1) {
    std::fprintf(stderr, "mpfr_pi: DIGITS must be a positive integer\n");
    return 2;
  }
  // log2(10) < 3.3220; 64 guard bits keep the truncated decimals exact unless π holds a run of
  // some twenty nines or zeros right after the last one.
  const mpfr_prec_t bits = static_cast<mpfr_prec_t>(digits * 3.3220) + 64;
  mpfr_t pi;
  mpfr_init2(pi, bits);
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_exp_t exp10 = 0;
  char* text = mpfr_get_str(nullptr, &exp10, 10, static_cast<size_t>(digits) + 1, pi, MPFR_RNDZ);
  FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const bool ok = std::fputc(text[0], out) != EOF && std::fputc('.', out) != EOF &&
                  std::fwrite(text + 1, 1, std::strlen(text + 1), out) == std::strlen(text + 1) &&
                  std::fputc('\n', out) != EOF;
  if (std::fclose(out) != 0 || !ok) {
    std::perror(argv[2]);
    return 1;
  }
  mpfr_free_str(text);
  mpfr_clear(pi);
  return 0;
}
