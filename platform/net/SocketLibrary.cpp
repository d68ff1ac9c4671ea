#include "platform/net/SocketLibrary.h"

#include "platform/net/UdpSocket.h"

namespace {
int startCount = 0;
}

bool SocketLibraryStartup() {
    if (!StartSocketLibrary())
        return false;
    ++startCount;
    return true;
}

void SocketLibraryCleanup() {
    if (startCount == 0)
        return;
    --startCount;
    EndSocketLibrary();
}

int SocketLibraryStartCount() {
    return startCount;
}
