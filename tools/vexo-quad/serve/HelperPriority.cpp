#include "tools/vexo-quad/serve/HelperPriority.h"

#include "platform/console/ThreadPriority.h"

namespace {

// Ten steps of nice below the ticks: such a thread gets about a tenth of
// the processor while a tick wants it.
constexpr int HELPER_NICE = 10;

} // namespace

void LowerThisThreadBelowTicks() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    LowerThisThreadPriority(HELPER_NICE);
    lowered = true;
}
