// WorkDir: a private temporary directory that a fuzz target works in, made the current
// directory for the life of the process and removed with its files at a normal exit.
#pragma once

#include <string>

// Creates the directory (under $TMPDIR, else /dev/shm when writable, else /tmp) and enters it,
// once; later calls do nothing. Aborts when that is impossible.
void enter_work_dir();
