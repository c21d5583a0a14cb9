// fuzz_check: the assertion of the fuzz targets. Unlike assert it stays in every build type,
// and it aborts, which libFuzzer and the replay driver both report together with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzz_check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
