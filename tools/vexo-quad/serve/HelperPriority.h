#pragma once
// The threads that publish (the metrics page's, the broker's) run at a lower
// priority than the ticks, so that making a page or writing to the broker
// never takes the processor from a tick. A thread may lower its own priority
// without any privilege.

// Lowers the calling thread's priority, once per thread.
void LowerThisThreadBelowTicks();
