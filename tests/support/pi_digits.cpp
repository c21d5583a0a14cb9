/*
 * Gives π's decimals from two sources: MPFR computes π and prints it, and the other runs the pi
 * command and accepts its output only in the expected shape.
 */
#include "support/pi_digits.h"

#include <mpfr.h>

#include <cstdio>

std::string mpfr_pi_decimals(long count) {
  mpfr_t pi;
  // count decimals need count·log2(10) bits; for 1000 that is 3322, plus 64 guard bits.
  mpfr_init2(pi, static_cast<mpfr_prec_t>(count * 3.3220) + 64);  // log2(10) < 3.3220
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_exp_t exp10 = 0;
  // count+1 significant digits, the 3 and count decimals, truncated so the last is never rounded
  // up.
  char* text = mpfr_get_str(nullptr, &exp10, 10, static_cast<size_t>(count) + 1, pi, MPFR_RNDZ);
  std::string decimals(text + 1);  // the 3 has exponent 1; the rest are the decimals
  mpfr_free_str(text);
  mpfr_clear(pi);
  return decimals;
}

std::string pi_command_decimals(long count) {
  const std::string command = "pi " + std::to_string(count + 1) + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  text.reserve(static_cast<size_t>(count) + 4);
  char block[1 << 16];
  for (size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) text.append(block, got);
  const bool ended = ::pclose(pipe) == 0;
  const size_t length = static_cast<size_t>(count);
  // Accepted output is "3.", count decimals and a newline, count+3 bytes, from a clean exit.
  if (!ended || text.size() != length + 3 || text.compare(0, 2, "3.") != 0 || text.back() != '\n')
    return "";
  return text.substr(2, length);
}
