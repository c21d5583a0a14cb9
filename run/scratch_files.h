// The six scratch files of a run, "i1.dat" … "i6.dat", as a whole: created before the
// iteration, removed after it, and removed by a signal handler when a run is interrupted.
#pragma once

#include <cstdint>
#include <string>

// The room of scratch file i (0 … 5, "i1.dat" … "i6.dat") for transform length n: the largest
// item it ever holds and the store's pad of 1,024 bytes: 8(n + 2) + 1,024 bytes for the
// transforms of "i1.dat" and "i2.dat", 8 + 2(n + 2) + 1,024 for the numbers of "i3.dat" …
// "i6.dat".
int64_t scratch_file_bytes(int i, int32_t n);

// For transform length n: creates the six files afresh (what is at a name is removed, then the
// file is made exclusively) and reserves their room on the disk, scratch_file_bytes each, in
// order (store/file_io.h io_reserve). So a disk that cannot hold the run's scratch data fails
// here, before any arithmetic, and the room checked before the run is the room the run holds
// to its end: the store writes over it and never gives any back. Each descriptor stays with the
// scratch store (scratch_hold) until remove_scratch_files. Returns false with the message
// (naming the file) in error, or at a stop request (scratch_store.h).
bool precreate_scratch_files(int32_t n, std::string& error);

// Closes the files the scratch store keeps open, then removes the six, "i1.dat" first.
void remove_scratch_files();

// Removes everything a command may leave half-made: the scratch files (closed first), "pai.dat"
// and the temporary files. With the directory lock held, when a command ends early.
void remove_run_leftovers();

// Marks whether a compute run's transient files ("pai.dat", the scratch files) belong to this
// process now.
void set_run_files_active(bool active);

// Removes what a command of this process left half-made: the temporary files while it holds
// the directory lock, and the scratch files and "pai.dat" while a run is active. Only unlink(2)
// on fixed names: safe in a signal handler.
void remove_transient_files();
