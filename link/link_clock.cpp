// The real clock behind LinkClock.

#include "link/link_clock.h"

#include <chrono>
#include <thread>

namespace {

class SteadyClock final : public LinkClock {
public:
    std::int64_t NowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    serial::Status Wait(serial::Device* device, bool forWrite, int ms, bool* ready) override {
        return serial::Wait(device, forWrite, ms < 0 ? 0 : ms, ready);
    }
    void SleepMs(int ms) override {
        if (ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
};

} // namespace

LinkClock& SystemClock() {
    static SteadyClock clock;
    return clock;
}
