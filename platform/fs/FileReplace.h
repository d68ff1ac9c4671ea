#pragma once
// Replacing a file's whole content in one step: the new text goes to a
// temporary file beside the old one, reaches the disk, and takes the old
// file's place by a single rename. Whatever fails, the old file stays exactly
// as it was and no temporary file is left behind.
//
// Where the folder lets no new file be made or swapped in, but the file itself
// is writable, and where the file has further hard links that must stay one
// file with it, the file is rewritten in place instead: the old text is kept
// in memory and written back if the new one cannot be written whole.
//
// FileReplace.cpp holds this policy once, over the system's file calls
// (FileCalls.h).

#include <string>
#include <string_view>

// A symbolic link at path is followed, so the link stays and its target is
// replaced. A file the user may not write is left alone, and so is anything
// but a regular file. The new file keeps the old one's permissions, and its
// owner and group where the process may set them; a file that did not exist
// gets the permissions the process gives new files. On Windows the new file
// keeps the old one's access list, attributes and creation time instead. On
// failure, reason says why in words for the operator.
bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason);
