// A fault seam of the AGM run, for tests only.
#pragma once

#include <cstdint>

// The difference D of pass `pass` (from 1) is made zero before its convergence test; 0 disarms.
void seam_agm_fault(int32_t pass);
