#include "tools/vexo-quad/serve/MetricsEndpoint.h"

#include "tools/vexo-quad/serve/HelperPriority.h"
#include "tools/vexo-quad/serve/MetricFamilies.h"
#include "tools/vexo-quad/serve/ServeOptions.h"

#include <prometheus/exposer.h>

BoardMetrics::BoardMetrics(std::vector<GatewayBoard> boards, std::chrono::milliseconds patience)
    : m_boards(std::move(boards)), m_patience(patience), m_snapshots(m_boards.size()) {}

std::vector<prometheus::MetricFamily> BoardMetrics::Collect() const {
    LowerThisThreadBelowTicks();
    std::vector<BoardSnapshot> snapshots;
    {
        std::unique_lock lock(m_mutex);
        const uint64_t before = m_generation;
        m_wanted.store(true, std::memory_order_release);
        // Stopped ticks leave the last copy standing.
        m_offered.wait_for(lock, m_patience, [&] { return m_generation != before; });
        // The page is made outside the lock: a tick never waits for it.
        snapshots = m_snapshots;
    }
    return BoardMetricFamilies(m_boards, snapshots);
}

void BoardMetrics::Offer(const std::function<void(std::vector<BoardSnapshot>&)>& fill) {
    {
        std::lock_guard lock(m_mutex);
        fill(m_snapshots);
        ++m_generation;
        m_wanted.store(false, std::memory_order_release);
    }
    m_offered.notify_all();
}

std::unique_ptr<prometheus::Exposer> ServeMetrics(const HttpListen& listen,
                                                  const std::shared_ptr<BoardMetrics>& metrics,
                                                  std::string& error) {
    try {
        // Two threads: the metrics server's scrape and a person's look.
        auto exposer = std::make_unique<prometheus::Exposer>(HttpListenText(listen), 2);
        exposer->RegisterCollectable(metrics);
        return exposer;
    } catch (const std::exception& failure) {
        error = "cannot serve the metrics at " + HttpListenText(listen) + ": " + failure.what();
        return nullptr;
    }
}
