// A damaged file of the user's kept, never deleted: renamed aside under a dated name before a
// fresh one takes its place.
#pragma once

#include <string>

// Renames name to "<name>.damaged-YYYYMMDDTHHMMSSZ" (UTC now), or with "-2", "-3", … when that
// is taken, never over an existing file. True with the new name in aside; false (errno set)
// when it could not be renamed.
bool keep_damaged(const char* name, std::string& aside);
