// The disk room of a run, and the check of the working directory's free space before it starts.
//
// A run holds the most on disk while its six scratch files exist: 24n + 6,224 bytes for transform
// length n (scratch_file_bytes), about six bytes per digit. Their room is reserved before the
// iteration, held to its end and given back when they are removed; what
// follows needs less and gets their room: "pai.dat" (4n + 5 bytes), beside it "pi.dat.tmp"
// (about 4.4n), then "kiroku.dat.tmp" and the log line.
#pragma once

#include <sys/statvfs.h>

#include <cstdint>
#include <string>

struct DiskRoom {
  uint64_t free;   // bytes the run may fill: free to an unprivileged user, plus old scratch files
  uint64_t block;  // the file system's unit of allocation in bytes
};

// The room that a file system's statvfs record leaves an unprivileged user: its available blocks
// (f_bavail, never f_bfree, which counts the blocks kept for root) times the fragment size
// (f_frsize, or f_bsize where that is 0).
DiskRoom disk_room_of(const struct statvfs& fs);

// Reads the room of the working directory: statvfs(".") gives the free blocks an unprivileged
// user may fill and their size; scratch files left by an earlier run (one that did not converge
// leaves them) count as free, since a run replaces them. False when statvfs fails.
bool read_disk_room(DiskRoom& room);

// The bytes a run of transform length n needs on a file system of that block size: the six
// scratch files, each rounded up to whole blocks (block 0 or 1: no rounding).
uint64_t disk_need(int32_t n, uint64_t block);

// The warning of a run refused for want of room, naming the need and the free room in MB (2^20
// bytes) to one decimal, the need rounded up and the room down.
std::string disk_warning(uint64_t need, uint64_t free);
