// Descriptors 0, 1 and 2 at the start of a program.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that the first file the
// program opens later cannot become its standard output (progress lines written into a scratch
// file). Call it first thing in main. False when a closed one could not be filled (the program
// should end at once, with status 1 and no output).
bool open_standard_descriptors();
