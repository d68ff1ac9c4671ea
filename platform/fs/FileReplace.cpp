// The safe save's policy: a new file beside the old one, swapped in; the old
// file rewritten in place where it has further names or its folder takes no
// new file; the reason for the operator wherever a step fails. The system's
// calls are FileCalls.h.

#include "platform/fs/FileReplace.h"

#include "platform/fs/FileCalls.h"

#include <random>

namespace {

std::string Because(FileError error) {
    return " (" + FileErrorText(error) + ")";
}

const char* KindText(FileKind kind) {
    switch (kind) {
    case FileKind::Folder:
        return "a folder";
    case FileKind::NamedPipe:
        return "a named pipe";
    case FileKind::Device:
        return "a device";
    case FileKind::Socket:
        return "a socket";
    default:
        return "another kind of file";
    }
}

bool WriteAll(FileHandle file, std::string_view content) {
    std::size_t written = 0;
    for (; !content.empty(); content.remove_prefix(written))
        if (!WriteSome(file, content, written))
            return false;
    return true;
}

bool ReadAll(FileHandle file, std::string& content) {
    char buffer[4096];
    for (std::size_t count = 0;; content.append(buffer, count)) {
        if (!ReadSome(file, buffer, sizeof buffer, count))
            return false;
        if (count == 0)
            return true;
    }
}

// The file becomes exactly content, on the disk.
bool WriteWhole(FileHandle file, std::string_view content) {
    return Rewind(file) && WriteAll(file, content) && EndFileAt(file, content.size()) &&
           FlushToDisk(file);
}

// A new file beside target, under a name nobody else has.
FileHandle CreateBeside(const std::string& target, bool replacing, std::string& name) {
    const std::string_view letters = TemporaryNameLetters();
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int n = 0; n < 6; ++n)
            name += letters[letter(random)];
        const FileHandle file = CreateNewFile(name, replacing);
        if (file != NO_FILE || !NameTaken(LastFileError()))
            return file;
    }
    return NO_FILE;
}

enum class Outcome { SAVED, FAILED, FOLDER_REFUSES };

Outcome SaveBeside(const std::string& target, const ExistingFile& old, std::string_view content,
                   std::string& reason) {
    const bool replacing = old.kind != FileKind::Missing;
    std::string temporary;
    const FileHandle file = CreateBeside(target, replacing, temporary);
    if (file == NO_FILE) {
        const FileError error = LastFileError();
        if (replacing && FolderRefusesNewFile(error))
            return Outcome::FOLDER_REFUSES;
        reason = PlaceOf(target).folder + " is not writable" + Because(error);
        return Outcome::FAILED;
    }

    bool written = (!replacing || TakeOverAttributes(file, old)) && WriteAll(file, content) &&
                   FlushToDisk(file);
    FileError error = LastFileError();
    if (!CloseFile(file) && written) {
        written = false;
        error = LastFileError();
    }
    if (!written) {
        RemoveFile(temporary);
        reason = "writing to " + PlaceOf(target).folder + " failed" + Because(error);
        return Outcome::FAILED;
    }

    switch (SwapIn(temporary, target, replacing, error)) {
    case SwapOutcome::Swapped:
        return Outcome::SAVED;
    case SwapOutcome::FolderRefuses:
        RemoveFile(temporary);
        if (replacing)
            return Outcome::FOLDER_REFUSES;
        break;
    case SwapOutcome::Failed:
        RemoveFile(temporary);
        break;
    }
    reason = PlaceOf(target).file + " could not be replaced" + Because(error);
    return Outcome::FAILED;
}

bool RewriteInPlace(const std::string& target, std::string_view content, std::string& reason) {
    const std::string place = PlaceOf(target).file;
    const FileHandle file = OpenForRewrite(target);
    if (file == NO_FILE) {
        reason = place + " could not be opened to rewrite it" + Because(LastFileError());
        return false;
    }
    // The old text, to write back should the new one fail.
    std::string old;
    if (!ReadAll(file, old)) {
        const FileError error = LastFileError();
        CloseFile(file);
        reason = place + " could not be read before rewriting it" + Because(error);
        return false;
    }

    if (!WriteWhole(file, content)) {
        const FileError error = LastFileError();
        const bool restored = WriteWhole(file, old);
        CloseFile(file);
        reason = "writing " + place + " failed" + Because(error) +
                 (restored ? "; its old content was written back"
                           : "; its old content could not be written back");
        return false;
    }
    if (!CloseFile(file)) {
        reason = "writing " + place + " failed" + Because(LastFileError());
        return false;
    }
    return true;
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason) {
    const std::string target = SaveTarget(path);
    const ExistingFile old = InspectFile(target);
    const bool exists = old.kind != FileKind::Missing;
    if (exists && old.kind != FileKind::Regular) {
        reason = PlaceOf(target).file + " is " + KindText(old.kind) + ", not a regular file";
        return false;
    }
    // A write-protected file stays protected, as it would for a write in place.
    FileError error = 0;
    if (exists && RefusesWriting(target, old, error)) {
        reason = PlaceOf(target).file + " is not writable" + Because(error);
        return false;
    }
    // Its other names must go on naming the new content.
    if (exists && old.links > 1)
        return RewriteInPlace(target, content, reason);

    switch (SaveBeside(target, old, content, reason)) {
    case Outcome::SAVED:
        return true;
    case Outcome::FOLDER_REFUSES:
        return RewriteInPlace(target, content, reason);
    case Outcome::FAILED:
        break;
    }
    return false;
}
