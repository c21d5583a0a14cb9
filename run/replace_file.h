// Whole-file replacement: a user file ("kiroku.dat", "pi.dat") is written under a temporary
// name in the same directory and renamed over the old one only when complete, so a crash, a
// kill or a full disk leaves either the old file or the new one, never a part.
#pragma once

#include <cstdio>

// Opens temp_name for writing, created exclusively (a stale one from a crashed run is removed
// first). nullptr on failure.
FILE* replace_begin(const char* temp_name);

// Closes f and renames temp_name to name. On failure the temporary file is removed and name
// is left as it was. f may not be used afterwards.
bool replace_commit(FILE* f, const char* temp_name, const char* name);

// Closes f (if not null) and removes temp_name; name is left as it was.
void replace_abandon(FILE* f, const char* temp_name);
