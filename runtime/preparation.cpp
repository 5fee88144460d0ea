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

// The ticks being raised, innermost last: a load during one of them
// teaches its timer which window it loads.
struct Tick {
    UnitTimer* timer;
    Prepared* offered;
};
std::vector<Tick> g_ticks;

// Which window the tick of a window's unit loads, once seen.
std::map<std::pair<WindowId, UnitId>, WindowId> g_loads;
std::map<WindowId, QSize> g_shownSizes;

class UnitTimer final : public TickSource {
public:
    UnitTimer(Clock& clock, WindowId window, UnitId unit, std::function<void()> onTick)
        : m_window(window),
          m_unit(unit),
          m_onTick(std::move(onTick)),
          m_inner(clock.makeTickSource([this] { fired(); })) {}

    ~UnitTimer() override {
        for (Tick& tick : g_ticks)
            if (tick.timer == this) tick.timer = nullptr;
    }

    void arm(int interval) override {
        m_prepared.reset();
        m_interval = interval;
        armForTick();
    }

    void disarm() override {
        // A stop before the tick throws its preparation away.
        m_prepared.reset();
        m_interval = 0;
        m_inner->disarm();
    }

    // The tick being raised has loaded this window.
    void learn(WindowId loaded) {
        const bool known = target().has_value();
        g_loads[{m_window, m_unit}] = loaded;
        // This is the tick's own moment: the next one is an interval away.
        if (!known && m_interval > 0) armForTick();
    }

private:
    std::optional<WindowId> target() const {
        auto it = g_loads.find({m_window, m_unit});
        return it == g_loads.end() ? std::nullopt : std::optional(it->second);
    }

    bool preparing() const { return target() && leadFor(m_interval) > 0; }

    // Arms for the tick one interval from now: straight to it, or first to
    // the moment its window is built. The inner timer is periodic, so a
    // timer that prepares nothing runs exactly as it always did.
    void armForTick() {
        m_early = preparing();
        m_inner->arm(m_early ? m_interval - leadFor(m_interval) : m_interval);
    }

    void fired() {
        if (m_early) {
            m_early = false;
            m_inner->arm(leadFor(m_interval));
            prepare();
            return;
        }
        if (preparing()) armForTick();
        raiseTick();
    }

    void prepare() {
        const std::optional<WindowId> id = target();
        auto& runtime = Runtime::get();
        const LoadedWindow* owner = runtime.find(m_window);
        auto form = id ? runtime.forms.find(*id) : runtime.forms.end();
        if (!owner || owner->destroying || form == runtime.forms.end() || runtime.find(*id)) return;
        m_prepared.reset();
        m_prepared.window = createWindow(*form->second);
        WindowHost* host = m_prepared.window->host;
        // The native window and the style's polish, both otherwise done
        // when the window is first shown.
        host->winId();
        host->ensurePolished();
        auto shown = g_shownSizes.find(*id);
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

    WindowId m_window;
    UnitId m_unit;
    std::function<void()> m_onTick;
    std::unique_ptr<TickSource> m_inner;
    int m_interval = 0;
    bool m_early = false;
    Prepared m_prepared;
};

}  // namespace

std::unique_ptr<TickSource> makePreparingTimer(Clock& clock, WindowId window, UnitId unit,
                                               std::function<void()> onTick) {
    return std::make_unique<UnitTimer>(clock, window, unit, std::move(onTick));
}

std::unique_ptr<LoadedWindow> takePrepared(WindowId id) {
    if (g_ticks.empty()) return nullptr;
    Tick& tick = g_ticks.back();
    if (tick.timer) tick.timer->learn(id);
    if (tick.offered->window && tick.offered->window->id == id) return std::move(tick.offered->window);
    return nullptr;
}

void forgetPreparations() {
    g_loads.clear();
    g_shownSizes.clear();
}

void rememberShownSize(WindowId id, QSize size) { g_shownSizes[id] = size; }

}  // namespace rt::detail
