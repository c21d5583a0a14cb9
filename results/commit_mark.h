// The commit's mark: the file "kiroku.dat.commit" that stands while a commit puts both the
// result and an improved record in place, so that a run after a SIGKILL or a power cut in the
// middle of it can tell the whole "kiroku.dat.tmp" of that commit from any other leftover.
//
// The mark is made (and synced with its directory) only once "pi.dat.tmp" and
// "kiroku.dat.tmp" are complete and synced, and removed before either temporary is removed
// on a failure and after both renames on success. So a mark with "kiroku.dat.tmp" but no
// "pi.dat.tmp" means that the commit renamed "pi.dat.tmp" over "pi.dat" (and had appended its
// log line before) and was stopped before the record's rename. The mark vouches for exactly
// the record it finishes: it holds the size index, the time and the SHA-256 of
// "kiroku.dat.tmp", one line "K SECONDS DIGEST".
#pragma once

#include <cstdint>
#include <string>

// Makes the mark for the record of size k set to seconds, whose records file text has the
// SHA-256 digest (64 hexadecimal digits), synced to the disk with the directory's entries (the
// temporaries' too). False with the message in error on failure, naming "kiroku.dat" (no mark
// left).
bool commit_mark_set(int32_t k, int32_t seconds, const std::string& digest, std::string& error);

// Removes the mark.
void commit_mark_clear();

// With the directory lock held, before leftovers are removed: when a mark is there, finishes
// the commit it stands for, renaming "kiroku.dat.tmp" over "kiroku.dat", but only when
// "pi.dat.tmp" is gone (so "pi.dat" was replaced), the mark and "kiroku.dat.tmp" are both
// regular files of one link that belong to the user, the temporary's SHA-256 is the mark's,
// and its records differ from those of "kiroku.dat" at most in the mark's size, which holds
// the mark's time. Otherwise the mark and the temporary are removed and "kiroku.dat" stays as
// it was. Removes the mark. Returns the notice to show when a mark was refused, else empty.
std::string finish_interrupted_commit();
