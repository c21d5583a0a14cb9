// The one JSON document of --json, whichever way the command ends: printed once by the code
// that decides the exit status, or, when an ending signal ends the process, by the signal's
// handler from a document prepared beforehand (a handler may not build one).
#pragma once

#include <string>

// The document a signal prints: before_saved while the user's files are as they were,
// after_saved once the run's results are in place. Either may be replaced at any time (the
// handler reads whichever is current, never a part of one); an empty text prints nothing.
void json_ending_prepare(std::string before_saved, std::string after_saved);

// Prints document on stdout with the ending signals held off, so that a signal never adds a
// second document or cuts this one; a signal that arrived meanwhile ends the process right
// after it (printing nothing more). Prints nothing when a document was printed already (in
// parts too). False with errno when stdout could not be written (the earlier printing's error
// when the document was printed already).
bool json_ending_print(const std::string& document);

// Prints part, the next part of a document printed as it is made (after any earlier parts),
// with the ending signals held off, so that a signal finds no part cut. The first part also
// prepares interrupted_tail, the text that closes the parts printed so far into one valid
// document, as what a signal prints from then on. False with errno when stdout could not be
// written.
bool json_ending_part(const std::string& part, const std::string& interrupted_tail);

// Prints tail, the last part of a document printed in parts, as json_ending_print prints a
// whole one: afterwards nothing more is printed. False with errno when stdout could not be
// written, this time or for an earlier part (json_ending_print then says the same).
bool json_ending_last_part(const std::string& tail);

// From the ending signals' hook (async-signal-safe, write(2) only): writes the prepared
// document for results_saved, unless a document was printed already.
void json_ending_on_signal(bool results_saved);
