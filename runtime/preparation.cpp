#include "preparation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "internal.h"
#include "window_host.h"

namespace rt::detail {
namespace {

// How long before its tick a window is built: two seconds, or a quarter of
// a shorter interval.
int leadFor(int interval) { return std::min(2000, interval / 4); }

// A window built ahead; it goes with its widgets unless it is taken.
struct Prepared {
    std::unique_ptr<LoadedWindow> window;
    Prepared() = default;
    Prepared(Prepared&&) = default;
    Prepared& operator=(Prepared&& other) noexcept {
        reset();
        window = std::move(other.window);
        return *this;
    }
    ~Prepared() { reset(); }
    void reset() {
        if (window) delete window->host.data();
        window.reset();
    }
};

class UnitTimer;

// The ticks being raised, innermost last: a load during one of them may
// take what its timer built.
struct Tick {
    UnitTimer* timer;
    Prepared* offered;
};
std::vector<Tick> g_ticks;

std::map<WindowId, QSize> g_shownSizes;

// Ticks on the grid of the moment it was armed: tick k is due at that
// moment + k intervals, whatever a tick, a preparation or a nested loop in
// between costs. A tick that could not come in time (the machine was busy
// for a whole interval) is dropped; the grid stays.
class UnitTimer final : public TickSource {
public:
    UnitTimer(Clock& clock, WindowId window, WindowId loads, std::function<void()> onTick)
        : m_clock(clock),
          m_window(window),
          m_loads(loads),
          m_onTick(std::move(onTick)),
          m_inner(clock.makeTickSource([this] { fired(); })) {}

    ~UnitTimer() override {
        for (Tick& tick : g_ticks)
            if (tick.timer == this) tick.timer = nullptr;
    }

    void arm(int interval) override {
        m_prepared.reset();
        m_interval = interval;
        m_origin = Runtime::get().armedFrom(m_clock);
        m_done = 0;
        armNext();
    }

    void disarm() override {
        // A stop before the tick throws its preparation away.
        m_prepared.reset();
        m_interval = 0;
        m_inner->disarm();
    }

private:
    Millis due() const { return m_origin + (m_done + 1) * static_cast<Millis>(m_interval); }

    // Arms for the next tick on the grid: straight to it, or first to the
    // moment its window is built.
    void armNext() {
        const Millis now = m_clock.now();
        while (due() <= now) ++m_done;
        const int lead = m_loads > 0 ? leadFor(m_interval) : 0;
        m_early = lead > 0 && due() - lead > now;
        armAt(m_early ? due() - lead : due());
    }

    void armAt(Millis at) { m_inner->arm(static_cast<int>(std::max<Millis>(0, at - m_clock.now()))); }

    void fired() {
        if (m_early) {
            m_early = false;
            prepare();
            armAt(due());
            return;
        }
        ++m_done;
        // Before the tick: its handler may stay in a nested loop for a
        // whole break.
        armNext();
        raiseTick();
    }

    void prepare() {
        auto& runtime = Runtime::get();
        const LoadedWindow* owner = runtime.find(m_window);
        auto form = runtime.forms.find(m_loads);
        if (!owner || owner->destroying || form == runtime.forms.end() || runtime.find(m_loads)) return;
        m_prepared.reset();
        m_prepared.window = createWindow(*form->second);
        WindowHost* host = m_prepared.window->host;
        // The native window and the style's polish, both otherwise done
        // when the window is first shown.
        host->winId();
        host->ensurePolished();
        auto shown = g_shownSizes.find(m_loads);
        host->preparePicture(shown == g_shownSizes.end() ? QSize() : shown->second);
    }

    void raiseTick() {
        auto& runtime = Runtime::get();
        const LoadedWindow* w = runtime.find(m_window);
        if (!w || w->destroying) return;
        // Offered to the loads of this tick; whatever is left goes after it.
        Prepared offered = std::move(m_prepared);
        // A copy: the handler may destroy this timer with its window.
        const std::function<void()> onTick = m_onTick;
        g_ticks.push_back({this, &offered});
        onTick();
        // This timer may be gone by now (a nested loop destroyed its window).
        g_ticks.pop_back();
    }

    Clock& m_clock;
    WindowId m_window;
    WindowId m_loads;
    std::function<void()> m_onTick;
    std::unique_ptr<TickSource> m_inner;
    int m_interval = 0;
    Millis m_origin = 0;
    Millis m_done = 0;  // ticks since the grid's origin
    bool m_early = false;
    Prepared m_prepared;
};

}  // namespace

std::unique_ptr<TickSource> makePreparingTimer(Clock& clock, WindowId window, WindowId loads,
                                               std::function<void()> onTick) {
    return std::make_unique<UnitTimer>(clock, window, loads, std::move(onTick));
}

std::unique_ptr<LoadedWindow> takePrepared(WindowId id) {
    if (g_ticks.empty()) return nullptr;
    Tick& tick = g_ticks.back();
    if (tick.offered->window && tick.offered->window->id == id) return std::move(tick.offered->window);
    return nullptr;
}

void forgetPreparations() { g_shownSizes.clear(); }

void rememberShownSize(WindowId id, QSize size) { g_shownSizes[id] = size; }

}  // namespace rt::detail
