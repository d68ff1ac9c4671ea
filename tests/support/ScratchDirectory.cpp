#include "tests/support/ScratchDirectory.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

ScratchDirectory::ScratchDirectory() : m_previous(QDir::currentPath()) {
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        throw std::runtime_error("cannot enter a scratch directory");
}

ScratchDirectory::~ScratchDirectory() {
    QDir::setCurrent(m_previous);
}

void ScratchDirectory::Write(const QString& name, const std::string& content) const {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + name.toStdString());
    file.write(content.data(), static_cast<qint64>(content.size()));
}

std::string ScratchDirectory::Read(const QString& name) const {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

QStringList ScratchDirectory::Entries() const {
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
