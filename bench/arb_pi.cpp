// arb_pi DIGITS FILE [THREADS]: π to DIGITS decimals with Arb's arb_const_pi (FLINT), written to
// FILE as the digit 3, a full stop, the DIGITS decimals (truncated, not rounded) and a newline,
// like mpfr_pi. THREADS (default 1) goes to flint_set_num_threads. The peer that bench/compare
// times beside kelvoru-cli: one library call plus the decimal output.
#include <arb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: arb_pi DIGITS FILE [THREADS]\n");
    return 2;
  }
  const long digits = std::strtol(argv[1], nullptr, 10);
  const int threads = argc == 4 ? std::atoi(argv[3]) : 1;
  if (digits < 1 || threads < 1) {
    std::fprintf(stderr, "arb_pi: DIGITS and THREADS must be positive integers\n");
    return 2;
  }
  flint_set_num_threads(threads);
  // log2(10) < 3.3220; 64 guard bits keep the truncated decimals exact unless π holds a run of
  // some twenty nines or zeros right after the last one.
  const slong bits = static_cast<slong>(digits * 3.3220) + 64;
  arb_t pi, scale;
  arb_init(pi);
  arb_init(scale);
  arb_const_pi(pi, bits);
  // ⌊π·10^DIGITS⌋ from the midpoint, whose decimal digits are 3 and then the decimals.
  arb_ui_pow_ui(scale, 10, static_cast<ulong>(digits), bits);
  arb_mul(pi, pi, scale, bits);
  fmpz_t whole;
  fmpz_init(whole);
  arf_get_fmpz(whole, arb_midref(pi), ARF_RND_FLOOR);
  char* text = fmpz_get_str(nullptr, 10, whole);
  FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const size_t rest = std::strlen(text + 1);
  const bool ok = std::fputc(text[0], out) != EOF && std::fputc('.', out) != EOF &&
                  std::fwrite(text + 1, 1, rest, out) == rest && std::fputc('\n', out) != EOF;
  if (std::fclose(out) != 0 || !ok) {
    std::perror(argv[2]);
    return 1;
  }
  flint_free(text);
  fmpz_clear(whole);
  arb_clear(scale);
  arb_clear(pi);
  flint_cleanup();
  return 0;
}
