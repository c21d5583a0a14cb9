// The checks a command makes of its working directory before it touches a file, so that what
// would fail only at the end of a long run (a write-protected pi.log, a directory named pi.dat),
// or hang it (a FIFO at one of its names), is refused at once with a message that names it.
#pragma once

#include <string>

enum class DirUse {
  records,  // the records view: reads kiroku.dat, writes it only to create or repair it
  compute,  // a run: writes every file it names
};

// With the directory lock held: the working directory still exists; for a run it can be written;
// each fixed name the command uses ("kiroku.dat", "kiroku.dat.tmp", "kiroku.dat.commit", and
// for a run "pi.dat",
// "pi.log", the scratch files, "pai.dat", "pi.dat.tmp") is a regular file or absent (a link,
// directory, FIFO, socket or device there is refused); for a run the user files that exist
// ("kiroku.dat", "pi.dat", "pi.log") are writable. Then it finishes the record of a commit that
// was stopped after it replaced "pi.dat" (results/commit_mark.h), with its notice in notice
// when the leftovers of such a commit were refused, and removes what a killed command left
// under the temporary names. Returns false with the message in error: touching nothing when a
// name is refused; naming the leftover that could not be removed (another user's, in a shared
// folder) before any computing.
bool prepare_directory(DirUse use, std::string& error, std::string& notice);
