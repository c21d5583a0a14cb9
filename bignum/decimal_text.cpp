// decimal_text: parsing and formatting of decimal text, D digits per word.
#include "bignum/decimal_text.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The white space that "%d" skips.
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A magnitude past which further exponent digits are absorbed: far beyond any word
// exponent, far below the int64 limit even after a text's worth of digit counts is added.
constexpr int64_t kExponentCap = 1000000000000000;

// Reads a decimal integer at p as "%d" does: white space, an optional sign, digits. Leaves
// value alone and returns false when no digit follows. Stops at the null character.
bool read_exponent(const char* p, int64_t& value) {
  while (is_white(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!is_digit(*p)) return false;
  int64_t v = 0;
  for (; is_digit(*p); ++p) v = std::min(v * 10 + (*p - '0'), kExponentCap);
  value = negative ? -v : v;
  return true;
}

// Floor of e / d for d > 0.
int64_t floor_div(int64_t e, int64_t d) { return e >= 0 ? e / d : -((-e + d - 1) / d); }

// Writes v as exactly D digits, leading zeros kept, one division by 10 per digit.
char* put_digits(int32_t v, int32_t D, char* out) {
  for (int32_t k = D - 1; k >= 0; --k) {
    out[k] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return out + D;
}

}  // namespace

void big_parse(int32_t count, int32_t D, const char* text, BigReal& x) {
  assert(count >= 1 && D >= 1 && D <= 4);
  const char* p = text;
  // 1.–2. Blanks, then a sign.
  while (*p == ' ') ++p;
  int32_t sign = 1;
  if (*p == '-') {
    sign = -1;
    ++p;
  } else if (*p == '+') {
    ++p;
  }
  // 3. Blanks and leading zeros; the significant part starts after them.
  while (*p == ' ' || *p == '0') ++p;
  const char* start = p;
  // 4. The exponent after the first exponent letter, if any.
  int64_t E = 0;
  for (const char* q = start; *q != '\0'; ++q) {
    if (is_exponent_letter(*q)) {
      read_exponent(q + 1, E);
      break;
    }
  }
  // 5. Make E the decimal place of the first significant digit: one down for the full stop
  // and for each zero after it, or one up for each further digit before the full stop.
  if (*start == '.') {
    --E;
    for (p = start + 1; *p == '0' || *p == ' '; ++p) {
      if (*p == '0') --E;
    }
    start = p;
  } else if (*start != '\0') {
    for (p = start + 1; is_digit(*p) || *p == ' '; ++p) {
      if (is_digit(*p)) ++E;
    }
  }
  // 6. The word exponent rounds E down to a multiple of D; the first word then takes the
  // r + 1 digits down to place D × exponent.
  E = std::clamp<int64_t>(E, static_cast<int64_t>(D) * INT32_MIN, static_cast<int64_t>(D) * INT32_MAX);
  const int64_t exponent = floor_div(E, D);
  const int32_t r = static_cast<int32_t>(E - D * exponent);
  // 7. Collect digits into words, skipping full stops and blanks, until a character that
  // cannot belong to the number or until count words are full (no rounding).
  int32_t stored = 0;
  int32_t value = 0;
  int32_t digits = 0;
  int32_t need = r + 1;
  for (p = start; stored < count; ++p) {
    if (*p == '.' || *p == ' ') continue;
    if (!is_digit(*p)) break;
    value = value * 10 + (*p - '0');
    if (++digits == need) {
      x.words[stored++] = static_cast<int16_t>(value);
      value = 0;
      digits = 0;
      need = D;
    }
  }
  // 8. A partial word is completed with zero digits; all later words are 0.
  if (stored < count && digits > 0) {
    for (; digits < need; ++digits) value *= 10;
    x.words[stored++] = static_cast<int16_t>(value);
  }
  std::fill(x.words + stored, x.words + count, int16_t{0});
  // 9. A zero first word means no significant digit came first: the number is zero. (Only
  // malformed text such as "..00005" can leave later words nonzero; they are cleared too.)
  if (x.words[0] == 0) {
    big_set_zero(count, 0, x);
    return;
  }
  x.sign = sign;
  x.exponent = static_cast<int32_t>(exponent);
}

void big_format(int32_t count, int32_t D, const BigReal& x, char* text) {
  assert(count >= 1 && D >= 1 && D <= 9);
  char* out = text;
  // 1.
  if (x.sign < 0) *out++ = '-';
  // 2. words[0]'s D digits go to places 1 … D; p is the place of the first nonzero one (D
  // when there is none, which leaves the single digit 0).
  put_digits(x.words[0], D, out + 1);
  int32_t p = 1;
  while (p < D && out[p] == '0') ++p;
  // 3. That digit moves to place 0, the full stop follows it, then the D − p digits after it
  // (moving left or staying put).
  out[0] = out[p];
  out[1] = '.';
  std::memmove(out + 2, out + p + 1, static_cast<size_t>(D - p));
  out += 2 + (D - p);
  // 4. Every further word as D digits.
  for (int32_t i = 1; i < count; ++i) out = put_digits(x.words[i], D, out);
  // 5. The letter e and the count D − p (at most 8) of words[0]'s digits after its first.
  *out++ = 'e';
  *out++ = static_cast<char>('0' + (D - p));
  *out = '\0';
}
