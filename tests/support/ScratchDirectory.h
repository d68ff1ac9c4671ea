#pragma once
// A fresh working directory for one test: the process moves into it and back
// out, and it is removed afterwards. The program keeps its settings file in
// the working directory, so every test that starts the window uses one.

#include <QTemporaryDir>

#include <string>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();

    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    void Write(const QString& name, const std::string& content) const;
    std::string Read(const QString& name) const;
    QStringList Entries() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
