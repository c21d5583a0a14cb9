// Fuzz target: big_parse on arbitrary text. The first input byte picks the digits per word D
// (1 … 4), the second the word count (1 … 48); the rest, up to a NUL, is the text, placed in a
// buffer that ends at its terminating NUL (so the address sanitizer sees any read past it) and
// parsed into a record of exactly count words. Checked:
// - the result is normalised: zero (sign 0, exponent 0, all words 0), or sign ±1, a first word
//   of 1 … radix − 1 and every word below the radix;
// - formatting it and parsing the text back gives the same sign and words (word exponent 0);
// - for texts of the plain form [-]digits[.digits][e[±]digits] the number is the one a
//   direct reading of the digits gives: the significant digits cut into words, the first
//   word taking the digits down to a place that is a multiple of D, no rounding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bignum/decimal_text.h"
#include "fuzz/fuzz_check.h"

namespace {

struct Freed {
  void operator()(void* p) const { std::free(p); }
};
using Record = std::unique_ptr<BigReal, Freed>;

Record new_record(int32_t count) {
  return Record(static_cast<BigReal*>(std::malloc(big_bytes(count))));
}

void check_normalised(int32_t count, int32_t radix, const BigReal& x) {
  if (x.sign == 0) {
    fuzz_check(x.exponent == 0, "zero with an exponent");
    for (int32_t i = 0; i < count; ++i) fuzz_check(x.words[i] == 0, "zero with a nonzero word");
    return;
  }
  fuzz_check(x.sign == 1 || x.sign == -1, "sign not -1, 0 or 1");
  fuzz_check(x.words[0] >= 1, "nonzero number with a zero first word");
  for (int32_t i = 0; i < count; ++i)
    fuzz_check(x.words[i] >= 0 && x.words[i] < radix, "word outside 0 ... radix - 1");
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads text of the form [-]digits[.digits][e[±]1-6 digits] (at least one digit before the
// exponent). False for any other text.
bool plain_form(const std::string& text, bool& negative, std::string& digits, int64_t& point,
                int64_t& exponent) {
  size_t i = 0;
  negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  digits.clear();
  point = -1;
  for (; i < text.size() && (is_digit(text[i]) || (text[i] == '.' && point < 0)); ++i) {
    if (text[i] == '.') {
      point = static_cast<int64_t>(digits.size());
    } else {
      digits += text[i];
    }
  }
  if (digits.empty()) return false;
  if (point < 0) point = static_cast<int64_t>(digits.size());
  exponent = 0;
  if (i == text.size()) return true;
  if (text[i] != 'e') return false;
  ++i;
  const bool minus = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t first = i;
  for (; i < text.size() && is_digit(text[i]) && i - first < 6; ++i)
    exponent = exponent * 10 + (text[i] - '0');
  if (i == first || i != text.size()) return false;
  if (minus) exponent = -exponent;
  return true;
}

// The number a plain-form text denotes, read directly: sign, word exponent and count words.
void direct_reading(int32_t count, int32_t D, bool negative, const std::string& digits,
                    int64_t point, int64_t exponent, int32_t& sign, int32_t& word_exponent,
                    std::vector<int32_t>& words) {
  words.assign(static_cast<size_t>(count), 0);
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    sign = 0;
    word_exponent = 0;
    return;
  }
  // The first significant digit stands at decimal place e (it is worth 10^e).
  const int64_t e = point - 1 - static_cast<int64_t>(first) + exponent;
  const int64_t we = e >= 0 ? e / D : -((-e + D - 1) / D);
  sign = negative ? -1 : 1;
  word_exponent = static_cast<int32_t>(we);
  int64_t place = D * we + D - 1;  // the place of the first word's leading digit
  for (int32_t w = 0; w < count; ++w) {
    int32_t value = 0;
    for (int32_t d = 0; d < D; ++d, --place) {
      const int64_t at = static_cast<int64_t>(first) + (e - place);  // index in digits
      const int32_t digit =
          at >= static_cast<int64_t>(first) && at < static_cast<int64_t>(digits.size())
              ? digits[static_cast<size_t>(at)] - '0'
              : 0;
      value = value * 10 + digit;
    }
    words[static_cast<size_t>(w)] = value;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t D = 1 + data[0] % 4;
  const int32_t count = 1 + data[1] % 48;
  int32_t radix = 1;
  for (int32_t i = 0; i < D; ++i) radix *= 10;
  const char* bytes = reinterpret_cast<const char*>(data + 2);
  const size_t length = strnlen(bytes, size - 2);
  const std::unique_ptr<char[]> text(new char[length + 1]);
  std::memcpy(text.get(), bytes, length);
  text[length] = '\0';

  const Record x = new_record(count);
  big_parse(count, D, text.get(), *x);
  check_normalised(count, radix, *x);

  const size_t formatted_bytes = static_cast<size_t>(D) * static_cast<size_t>(count) + 5;
  const std::unique_ptr<char[]> formatted(new char[formatted_bytes]);
  big_format(count, D, *x, formatted.get());
  fuzz_check(std::strlen(formatted.get()) < formatted_bytes, "formatted text overruns");
  const Record y = new_record(count);
  big_parse(count, D, formatted.get(), *y);
  fuzz_check(y->sign == x->sign && y->exponent == 0, "round trip changed the sign or exponent");
  fuzz_check(std::memcmp(x->words, y->words, 2 * static_cast<size_t>(count)) == 0,
             "round trip changed a word");

  bool negative = false;
  std::string digits;
  int64_t point = 0, exponent = 0;
  if (plain_form(std::string(text.get(), length), negative, digits, point, exponent)) {
    int32_t sign = 0, word_exponent = 0;
    std::vector<int32_t> words;
    direct_reading(count, D, negative, digits, point, exponent, sign, word_exponent, words);
    fuzz_check(x->sign == sign, "plain form: sign differs from the direct reading");
    fuzz_check(sign == 0 || x->exponent == word_exponent,
               "plain form: exponent differs from the direct reading");
    for (int32_t i = 0; i < count; ++i)
      fuzz_check(x->words[i] == words[static_cast<size_t>(i)],
                 "plain form: a word differs from the direct reading");
  }
  return 0;
}
