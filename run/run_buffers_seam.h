// A fault seam of the run's buffers, for tests only.
#pragma once

// The which-th allocation from now (1 … 4 within the next allocate, 5 the second transform
// buffer of a size that has one) fails; 0 disarms.
void seam_run_buffers_fail_at(int which);
