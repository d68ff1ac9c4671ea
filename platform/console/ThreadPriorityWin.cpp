#include "platform/console/ThreadPriority.h"

#include <windows.h>

void LowerThisThreadPriority(int) {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
