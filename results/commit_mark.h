// The commit's mark: an empty file "kiroku.dat.commit" that stands while a commit puts both
// the result and an improved record in place, so that a run after a SIGKILL or a power cut in
// the middle of it can tell a whole "kiroku.dat.tmp" of that commit from any other leftover.
//
// The mark is made (and synced with its directory) only once "pi.dat.tmp" and
// "kiroku.dat.tmp" are complete and synced, and removed before either temporary is removed
// on a failure and after both renames on success. So a mark with "kiroku.dat.tmp" but no
// "pi.dat.tmp" means exactly that the commit renamed "pi.dat.tmp" over "pi.dat" (and had
// appended its log line before) and was stopped before the record's rename.
#pragma once

#include <string>

// Makes the mark, synced to the disk with the directory's entries (the temporaries' too).
// False with the message in error on failure, naming "kiroku.dat" (no mark left).
bool commit_mark_set(std::string& error);

// Removes the mark.
void commit_mark_clear();

// With the directory lock held, before leftovers are removed: when a mark is there, finishes
// the commit it stands for (renames "kiroku.dat.tmp" over "kiroku.dat" when "pi.dat.tmp" is
// gone, that is, "pi.dat" was replaced) and removes the mark.
void finish_interrupted_commit();
