// The disk room of a run, and the check of the working directory's free space before it starts.
//
// A run holds the most on disk while its six scratch files exist: 24n + 6,224 bytes for transform
// length n (scratch_file_bytes), about six bytes per digit. Their room is reserved before the
// iteration, held to its end and given back when they are removed; what
// follows needs less and gets their room: "pai.dat" (4n + 5 bytes), beside it "pi.dat.tmp"
// (about 4.4n), then "kiroku.dat.tmp" and the log line.
#pragma once

#include <cstdint>
#include <string>

#include "system/disk_room.h"

// Reads the room of the working directory (read_folder_room: the free bytes an unprivileged
// user may fill and the block size); scratch files left by an earlier run (one that did not
// converge leaves them) count as free, since a run replaces them. False when the system
// cannot say.
bool read_disk_room(DiskRoom& room);

// The bytes a run of transform length n needs on a file system of that block size: the six
// scratch files, each rounded up to whole blocks (block 0 or 1: no rounding).
uint64_t disk_need(int32_t n, uint64_t block);

// The warning of a run refused for want of room, naming the need and the free room in MB (2^20
// bytes) to one decimal, the need rounded up and the room down.
std::string disk_warning(uint64_t need, uint64_t free);
