#include "platform/net/SocketLibrary.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int startCount = 0;
}

bool SocketLibraryStartup() {
    int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (probe < 0)
        return false;
    ::close(probe);
    ++startCount;
    return true;
}

void SocketLibraryCleanup() {
    if (startCount > 0)
        --startCount;
}

int SocketLibraryStartCount() {
    return startCount;
}
