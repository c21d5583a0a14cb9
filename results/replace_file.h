// Whole-file replacement: a user file ("kiroku.dat", "pi.dat") is written under a temporary
// name in the same directory and renamed over the old one only when complete, so a crash, a
// kill or a full disk leaves either the old file or the new one, never a part.
#pragma once

#include <cstdio>

// Creates name afresh for writing: whatever is at the name (a stale file of a killed run, or a
// hard link to another file) is removed first, then the file is made exclusively (O_EXCL, no
// link followed), with mode 0666 less the umask. nullptr on failure.
FILE* create_fresh(const char* name);

// Opens temp_name for writing, created afresh (create_fresh). nullptr on failure.
FILE* replace_begin(const char* temp_name);

// The two halves of replace_commit, for a caller that puts several files in place at once.
// replace_ready: flushes f, gives it the permission bits (and owner) of name as below, syncs it
// to the disk and closes it; on failure removes temp_name. replace_put: renames temp_name to
// name; on failure removes temp_name. Both return false on failure, leaving name as it was.
bool replace_ready(FILE* f, const char* temp_name, const char* name);
bool replace_put(const char* temp_name, const char* name);

// Closes f and renames temp_name to name. An existing name keeps its permission bits (and, where
// allowed, its owner), as a file rewritten in place would; a name that is not a regular file, or
// a file that this process may not write, is not replaced. On failure the temporary file is
// removed, name is left as it was, and errno tells why (0 for a name refused). f may not be
// used afterwards.
bool replace_commit(FILE* f, const char* temp_name, const char* name);

// Closes f (if not null) and removes temp_name; name is left as it was, and so is errno (the
// reason of the failure that made the caller give up).
void replace_abandon(FILE* f, const char* temp_name);
