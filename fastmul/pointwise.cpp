// pointwise: products and squares of spectra, plain and within the real-data sweep.
#include "fastmul/pointwise.h"

#include "store/scratch_store.h"

#include "fastmul/pair_products.h"
#include "fastmul/stored_transform.h"
#include "fft/reversed_real_fft.h"
#include "system/stop_request.h"

namespace {

// The exponent slot, the real terms and the lead slot of a square.
void square_ends(int32_t len, double* buf) {
  buf[0] = 2.0 * buf[0];
  buf[1] = buf[1] * buf[1];
  buf[2] = buf[2] * buf[2];
  buf[len + 1] = buf[len + 1] * buf[len + 1];
}

// The pairs of buf[first … first + count − 1] squared: (x, y) becomes (x·x − y·y, 2·x·y).
void square_pairs(double* buf, int32_t first, int32_t count) {
  for (int32_t j = first; j < first + count; j += 2) {
    const double x = buf[j];
    const double y = buf[j + 1];
    buf[j] = x * x - y * y;
    buf[j + 1] = 2.0 * x * y;
  }
}

}  // namespace

void mul_stored_transform(int32_t len, const char* name, double* buf) {
  if (run_stop_requested()) return;
  StoredTransform stored(len, name);
  stored.multiply_ends(buf);
  stored.multiply_pairs(buf, 3, len - 2);
  stored.finish(buf);
}

void square_transform(int32_t len, double* buf) {
  if (run_stop_requested()) return;
  square_ends(len, buf);
  square_pairs(buf, 3, len - 2);
}

// The sweep hands out ranges of the spectrum a = buf + 1: a[0], a[1] are buf[1], buf[2].
void mul_stored_steps(int32_t len, const char* name, bool post, double* buf) {
  if (run_stop_requested()) return;
  StoredTransform stored(len, name, real_fft_product_steps_split(len));
  reversed_product_steps(
      len, post,
      [&](int first, int count) {
        if (first == 0) {
          stored.multiply_ends(buf);
          if (count > 2) stored.multiply_pairs(buf, 3, count - 2);
        } else {
          stored.multiply_pairs(buf, first + 1, count);
        }
      },
      buf + 1);
  stored.finish(buf);
}

void mul_buffer_steps(int32_t len, const double* other, bool post, double* buf) {
  if (run_stop_requested()) return;
  reversed_product_steps(
      len, post,
      [&](int first, int count) {
        int32_t from = first + 1;
        if (first == 0) {  // the ends as StoredTransform::multiply_ends forms them
          buf[0] = other[0] + buf[0];
          buf[1] = other[1] * buf[1];
          buf[2] = other[2] * buf[2];
          buf[len + 1] = other[len + 1] * buf[len + 1];
          from = 3;
          count -= 2;
        }
        if (count > 0) pair_products::multiply_pairs(buf + from, other + from, count);
      },
      buf + 1);
}

void square_steps(int32_t len, bool post, double* buf) {
  if (run_stop_requested()) return;
  reversed_product_steps(
      len, post,
      [&](int first, int count) {
        if (first == 0) {
          square_ends(len, buf);
          square_pairs(buf, 3, count - 2);
        } else {
          square_pairs(buf, first + 1, count);
        }
      },
      buf + 1);
}
