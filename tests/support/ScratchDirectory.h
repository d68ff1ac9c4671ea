#pragma once
// A fresh working directory for one test: the process moves into it and back
// out, and it is removed afterwards. The program keeps its settings file in
// the working directory, so every test that starts the window uses one.

#include <filesystem>
#include <string>
#include <vector>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string Path() const { return m_path.string(); }
    // name is relative to the directory; '/' separates folders everywhere.
    std::string FilePath(const std::string& name) const;
    void Write(const std::string& name, const std::string& content) const;
    // The file's bytes; empty when it cannot be read.
    std::string Read(const std::string& name) const;
    void MakeFolder(const std::string& name) const;
    // The names in the directory itself, hidden ones too, in order.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
