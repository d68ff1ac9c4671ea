#pragma once
// The process's one board link and its UDP endpoint: what the window's
// records (liveCommand, lastStatus, connected, ...) and calls (UdpOpen,
// RunPollTick, ...) work on.

class BoardLink;
class UdpEndpoint;

BoardLink& ProcessLink();
UdpEndpoint& ProcessEndpoint();
