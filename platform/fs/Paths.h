#pragma once
// Paths made absolute by the system's own rules: on Windows those of drive
// letters, shares (\\server\share) and either slash, which the C++ library
// of MinGW does not all know. Paths.cpp holds the POSIX rules,
// PathsWin.cpp the Windows ones; the build takes one of the two.

#include <string>

// path made absolute from the working folder, without "." and ".." parts;
// unchanged when the system cannot tell.
std::string AbsolutePath(const std::string& path);

// The folder that holds the file at an absolute path: everything before its
// last separator; the root itself for a file in the root.
std::string FolderOf(const std::string& absolutePath);
