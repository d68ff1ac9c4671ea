#pragma once
// A thread that yields the processor to the others of its program: a thread
// may lower its own priority without any privilege. ThreadPriority.cpp holds
// the Linux call, ThreadPriorityWin.cpp the Windows one.

// Lowers the calling thread's priority by `steps` of nice (1..19); Windows
// has one step below normal, which any number of steps takes.
void LowerThisThreadPriority(int steps);
