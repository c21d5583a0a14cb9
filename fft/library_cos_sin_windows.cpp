// The C library's cos and sin on Windows: those of the C runtime DLL (msvcrt.dll), imported.
//
// mingw-w64 links its own cos, sin and sincos into the program in their place: x87 code
// (fsin, fcos and a long-double argument reduction) that takes about 40 ns for a cosine and a
// sine under Wine against 10 ns for the DLL's two (docs/performance.md), and the twiddles of a
// transform make millions of those calls. The DLL's functions are declared here under other
// names with the library's symbols (an asm label) and dllimport, so that the call goes through
// the import table to the DLL; under their own names the compiler would take them for its
// built-in cos and sin and join the pair into one call of mingw-w64's sincos. This file
// therefore includes no math header.
#include "fft/library_cos_sin.h"

extern "C" __declspec(dllimport) double runtime_cos(double) __asm__("cos");
extern "C" __declspec(dllimport) double runtime_sin(double) __asm__("sin");

namespace fft_detail {

void library_cos_sin(double x, double& c, double& s) {
  c = runtime_cos(x);
  s = runtime_sin(x);
}

}  // namespace fft_detail
