// A fault seam of file_io, for tests only: seam_io_fail_at(op, k) makes the k-th call (k ≥ 1,
// counted from that moment) of the given kind fail as a real I/O error would (open returns
// nullptr, read/write/close/rename/sync return false, errno = EIO; a failed rename leaves both
// names as they were). seam_io_counts() tells a test how many
// calls of each kind a piece of work makes, so it can fail each one in turn. The counters are
// per process; the seam costs one increment per call.
#pragma once

#include "store/file_io.h"

struct IoCounts {
  long open, read, write, close, rename, sync;
};

// The k-th call of op from now fails; k ≤ 0 disarms.
void seam_io_fail_at(IoOp op, long k);
// Disarms every fault and zeroes the counters.
void seam_io_reset();
IoCounts seam_io_counts();
