#include "platform/console/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

void LowerThisThreadPriority(int steps) {
    // On Linux the nice value belongs to the thread named by its id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), steps);
}
