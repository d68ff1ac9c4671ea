#pragma once
// The metrics page. The exposer answers on threads of its own; a scrape asks
// the tick thread for a fresh copy of the links and waits for it at most a
// few ticks, so that the ticks pay for a copy only when a scrape comes, and
// never wait for the page.

#include "tools/vexo-quad/serve/BoardSnapshot.h"
#include "tools/vexo-quad/serve/GatewayBoard.h"
#include "tools/vexo-quad/serve/ServeSettings.h"

#include <prometheus/collectable.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace prometheus {
class Exposer;
}

class BoardMetrics final : public prometheus::Collectable {
public:
    explicit BoardMetrics(std::vector<GatewayBoard> boards,
                          std::chrono::milliseconds patience = std::chrono::milliseconds(250));

    // Exposer's threads.
    std::vector<prometheus::MetricFamily> Collect() const override;

    // The tick thread, after each tick: whether a scrape waits for a copy,
    // and the copy; `fill` fills one snapshot per board, in order.
    bool CopyWanted() const { return m_wanted.load(std::memory_order_acquire); }
    void Offer(const std::function<void(std::vector<BoardSnapshot>&)>& fill);

private:
    const std::vector<GatewayBoard> m_boards;
    const std::chrono::milliseconds m_patience;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_offered;
    mutable std::atomic<bool> m_wanted{false};
    std::vector<BoardSnapshot> m_snapshots;
    uint64_t m_generation = 0;
};

// The exposer serving `metrics` at http://LISTEN/metrics, or the reason it cannot.
std::unique_ptr<prometheus::Exposer> ServeMetrics(const HttpListen& listen,
                                                  const std::shared_ptr<BoardMetrics>& metrics,
                                                  std::string& error);
