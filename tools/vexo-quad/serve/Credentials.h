#pragma once
// The broker's user name and password, from a file that only its owner may
// read: the user name on the first line, the password on the second. The
// password never reaches the command line or a log.

#include <string>

struct Credentials {
    std::string user;
    std::string password;
};

// Empty when read, else one line naming the file: it cannot be read, it is
// open to its group or others (with its mode), or it does not hold the two lines.
std::string ReadCredentials(const std::string& path, Credentials& credentials);
