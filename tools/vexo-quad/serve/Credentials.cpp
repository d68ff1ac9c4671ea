#include "tools/vexo-quad/serve/Credentials.h"

#include "platform/fs/OwnerOnlyFile.h"

#include <sstream>

namespace {

// Far more than a user name and a password need.
constexpr std::size_t MAX_CREDENTIALS_BYTES = 65536;

} // namespace

std::string ReadCredentials(const std::string& path, Credentials& credentials) {
    const std::string file = "MQTT credentials file " + path;
    const OwnerOnlyText read = ReadOwnerOnlyFile(path, MAX_CREDENTIALS_BYTES);
    switch (read.problem) {
    case OwnerOnlyText::Problem::None:
        break;
    case OwnerOnlyText::Problem::CannotRead:
        return "cannot read " + file + ": " + read.detail;
    case OwnerOnlyText::Problem::NotRegular:
        return file + " is not a regular file";
    case OwnerOnlyText::Problem::OpenToOthers:
        return file + " is open to its group or others (mode " + read.detail +
               "); only its owner may read it: chmod 600 " + path;
    }

    std::istringstream lines(read.text);
    std::string user, password, extra;
    std::getline(lines, user);
    std::getline(lines, password);
    for (std::string* line : {&user, &password})
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
    while (std::getline(lines, extra))
        if (!extra.empty() && extra != "\r")
            return file + " has more than two lines: the user name, then the password";
    if (user.empty())
        return file + " has no user name on its first line";
    credentials = {user, password};
    return {};
}
