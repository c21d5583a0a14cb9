// A seam of usable_cpus, for tests only: the number of usable processors that a test sets, so
// that the thread default and the pool can be tried for any machine on a small one.
#pragma once

// usable_cpus() returns cpus (at least 1) from now on; 0 returns to the machine's count.
void seam_usable_cpus(int cpus);
