#pragma once
// Reading a file that cannot hang the reader: a named pipe without a writer
// would block the open, and a device such as /dev/zero would never end.
// RegularFile.cpp holds the POSIX calls, RegularFileWin.cpp the Windows ones.

#include <cstdio>

// path opened for reading as text, or null when it is missing, unreadable or
// anything but a regular file (a symbolic link counts as what it leads to).
FILE* OpenRegularFile(const char* path);
