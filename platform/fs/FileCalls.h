#pragma once
// The file calls a safe save is made of, one function each, for
// FileReplace.cpp, which writes the save's policy once over them.
// FileCalls.cpp holds the POSIX calls, FileCallsWin.cpp the Windows ones; the
// build takes one of the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An open file: the system's descriptor or handle.
using FileHandle = std::intptr_t;
constexpr FileHandle NO_FILE = -1;

// The system's code for why the last call failed, and its words for it.
using FileError = unsigned long;
FileError LastFileError();
std::string FileErrorText(FileError error);

// Where a file lies, named so that the operator can find it.
struct FilePlace {
    std::string folder; // "the folder /home/op" or "the working folder"
    std::string file;
};
FilePlace PlaceOf(const std::string& path);

// The file a save of `path` writes: the target of a symbolic link, so the
// link stays (POSIX); the path itself on Windows. A dangling link is replaced
// by the file itself.
std::string SaveTarget(const std::string& path);

enum class FileKind { Missing, Regular, Folder, NamedPipe, Device, Socket, Other };

struct ExistingFile {
    FileKind kind = FileKind::Missing;
    uint32_t links = 1; // its names: further ones must go on naming the new content
    // What the system tells of its permissions: the mode, owner and group on
    // POSIX systems; the file's attributes on Windows.
    uint32_t permissions = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
};
ExistingFile InspectFile(const std::string& path);

// Whether the existing file refuses this process's writes, and why. Other
// failures to open it are left to the save, which reports them.
bool RefusesWriting(const std::string& path, const ExistingFile& file, FileError& error);

// A file made only where nothing has the name yet, open for writing;
// NO_FILE on failure. One that is to take an existing file's place is made
// private, until it has that file's permissions.
FileHandle CreateNewFile(const std::string& path, bool replacing);
// The letters temporary names are made of: one case only where the file
// system ignores case.
std::string_view TemporaryNameLetters();
bool NameTaken(FileError error);
// Where the folder lets no new file be made.
bool FolderRefusesNewFile(FileError error);
// The old file's owner, group and permissions, where the system does not
// carry them over with the swap itself (POSIX); whether the permissions were.
bool TakeOverAttributes(FileHandle file, const ExistingFile& old);

FileHandle OpenForRewrite(const std::string& path);
// Writes some of content, at least a byte; false with the reason kept when
// it wrote nothing.
bool WriteSome(FileHandle file, std::string_view content, std::size_t& written);
// Reads up to size bytes; count 0 at the end.
bool ReadSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count);
bool Rewind(FileHandle file);
// The file ends at `size` bytes, which is where it was written up to.
bool EndFileAt(FileHandle file, std::size_t size);
bool FlushToDisk(FileHandle file);
bool CloseFile(FileHandle file);
void RemoveFile(const std::string& path);

enum class SwapOutcome { Swapped, FolderRefuses, Failed };
// The new file takes the place of `to` (which exists when `replacing`) in
// one step, on the disk; the old file is left as it was on failure.
SwapOutcome SwapIn(const std::string& from, const std::string& to, bool replacing,
                   FileError& error);
