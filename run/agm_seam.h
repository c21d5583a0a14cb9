// Seams of the AGM run, for tests and benchmarks only.
#pragma once

#include <cstdint>

// The difference D of pass `pass` (from 1) is made zero before its convergence test; 0 disarms.
void seam_agm_fault(int32_t pass);

// The last pass by the series (agm.h) on, as in every run, or off: then every pass makes its
// product and square root, so that a test can compare the two and a benchmark time them.
void seam_agm_series(bool on);
