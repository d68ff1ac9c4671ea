#pragma once
// Start and end of the socket layer, counted like the library start of the
// operators' platform. Here the start proves that an IPv4 datagram socket
// can be made; the end only balances the count.

bool SocketLibraryStartup();
void SocketLibraryCleanup();
int SocketLibraryStartCount();
