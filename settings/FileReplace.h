#pragma once
// Replacing a file's whole content in one step: the new text goes to a
// temporary file beside the old one, reaches the disk, and takes the old
// file's place by a single rename. Whatever fails, the old file stays exactly
// as it was and no temporary file is left behind.

#include <string>
#include <string_view>

// A symbolic link at path is followed, so the link stays and its target is
// replaced. A file the user may not write is left alone. On failure, reason
// says why in words for the operator.
bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason);
