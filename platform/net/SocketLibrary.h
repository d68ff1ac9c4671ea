#pragma once
// Start and end of the socket library, counted. On Windows the start is the
// socket library's own (Windows Sockets 1.1); elsewhere it proves that an
// IPv4 datagram socket can be made and the end only balances the count.

bool SocketLibraryStartup();
void SocketLibraryCleanup();
int SocketLibraryStartCount();
