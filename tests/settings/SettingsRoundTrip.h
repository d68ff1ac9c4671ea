#pragma once
// The promise of the settings file: what a save writes, the next start reads
// back as the same values. Shared by the settings tests and a fuzz target.

#include <string>

// Starts with `fileText` as the settings file of the working directory and
// saves with the window as it showed (the DEF set); then starts from the
// saved file, puts every value read back where the save took it from, and
// saves again. Values read back as written give the same file twice.
// Returns what went wrong, or nothing. Changes the settings file.
std::string RoundTripProblem(const std::string& fileText);
