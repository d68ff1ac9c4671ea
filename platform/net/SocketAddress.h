#pragma once
// The system's form of an IPv4 endpoint, for the socket calls of this folder
// alone: the socket headers are the system's own.

#include "platform/net/UdpSocket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

sockaddr_in ToSockaddr(Ipv4Endpoint endpoint);
Ipv4Endpoint FromSockaddr(const sockaddr_in& address);
