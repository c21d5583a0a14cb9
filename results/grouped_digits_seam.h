// A fault seam of the grouped copy (results/grouped_digits.cpp), for tests only.
#pragma once

#include <cstdint>

// From now on every grouped copy, after the first sound_copies copies, writes decimal place
// `place` (1 = the first after the point) one higher, 9 as 0, as a fault of the arithmetic or
// of the memory would leave it; 0 turns the fault off again.
void seam_grouped_digits_fault(int64_t place, int32_t sound_copies = 0);
