#pragma once
// Many simulated boards in one process, for benchmarks of a gateway: board k
// (from 0) listens on the k-th address from --address on, at --port, with
// board number --board + k, and moves its counts and draws its faults as
// the options say (seed + k). One thread waits on all their sockets, so
// that a thousand boards cost a few wake-ups a tick, not a thousand.

#include "tools/board-sim/SimOptions.h"

// Runs until a stop request; the exit status.
int ServeCrowd(const SimOptions& options);
