#pragma once
// Making the folders for a file of the user's own. PrivateFolder.cpp holds the
// POSIX calls, PrivateFolderWin.cpp the Windows ones; the build takes one of
// the two.

#include <string>

// Makes the folder that is to hold the file at filePath, and each missing one
// above it, unless something of its name is there already. On POSIX systems
// only their owner may enter them; on Windows they take the permissions of the
// folder they are made in, which under %APPDATA% are the user's alone. On
// failure, reason says which folder could not be made and why.
bool MakePrivateFoldersFor(const std::string& filePath, std::string& reason);
