// processor: the feature query behind the choice of kernels.
#include "fastmul/processor.h"

namespace fastmul_detail {

bool avx2_available() {
  // The init call makes the query safe even before the runtime's own constructors have run.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

}  // namespace fastmul_detail
