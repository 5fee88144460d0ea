// X11: idle time from the X Sync extension's IDLETIME counter, with one
// alarm the server fires when the threshold is crossed and, once idle, when
// input comes back. The program is woken only by those two events.
#include <xcb/sync.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstdlib>
#include <cstring>

#include "../desktop.h"
#include "x11_server.h"

namespace reminder::platform {
namespace {

// XWayland's counter sees only input to X11 windows: on a Wayland session
// it would call a person busy in other windows idle. GNOME's idle monitor
// over D-Bus sees all input there.
bool waylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

xcb_sync_counter_t idleCounter(xcb_connection_t* c) {
    auto* reply = xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
    if (!reply) return XCB_NONE;
    // Read by hand: each entry is padded to four bytes, which libxcb's
    // iterator does not step over (the names come out shifted).
    const auto* at = reinterpret_cast<const uint8_t*>(xcb_sync_list_system_counters_counters_iterator(reply).data);
    const auto* end = reinterpret_cast<const uint8_t*>(reply) + sizeof(*reply) + reply->length * 4;
    constexpr std::size_t kHeader = 4 + 8 + 2;  // counter, resolution, name length on the wire
    xcb_sync_counter_t found = XCB_NONE;
    for (uint32_t i = 0; i < reply->counters_len && at + kHeader <= end; ++i) {
        const auto* entry = reinterpret_cast<const xcb_sync_systemcounter_t*>(at);
        const auto* name = at + kHeader;
        if (entry->name_len == 8 && name + 8 <= end && std::memcmp(name, "IDLETIME", 8) == 0) found = entry->counter;
        at += (kHeader + entry->name_len + 3) & ~std::size_t{3};
    }
    std::free(reply);
    return found;
}

xcb_sync_int64_t int64Of(std::int64_t value) {
    return {static_cast<int32_t>(value >> 32), static_cast<uint32_t>(value & 0xFFFFFFFF)};
}

class IdleAlarm final : public Watch, public QAbstractNativeEventFilter {
public:
    IdleAlarm(xcb_connection_t* c, xcb_sync_counter_t counter, uint8_t firstEvent, int thresholdMs,
              std::function<void(bool)> onChange)
        : m_c(c),
          m_notify(firstEvent + XCB_SYNC_ALARM_NOTIFY),
          m_threshold(thresholdMs),
          m_onChange(std::move(onChange)) {
        m_alarm = xcb_generate_id(c);
        xcb_sync_create_alarm_value_list_t values{};
        values.counter = counter;
        values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
        values.value = int64Of(m_threshold);
        values.testType = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
        values.delta = int64Of(0);
        values.events = 1;
        xcb_sync_create_alarm_aux(c, m_alarm,
                                  XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                      XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                                  &values);
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~IdleAlarm() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_sync_destroy_alarm(m_c, m_alarm);
        xcb_flush(m_c);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != m_notify) return false;
        auto* alarm = reinterpret_cast<xcb_sync_alarm_notify_event_t*>(event);
        if (alarm->alarm != m_alarm) return false;
        // The counter's value says which edge this was. A comparison alarm
        // with no delta goes inactive once it fires: the next one waits for
        // the other edge.
        const std::int64_t idleMs =
            (static_cast<std::int64_t>(alarm->counter_value.hi) << 32) | alarm->counter_value.lo;
        if ((idleMs >= m_threshold) == m_idle) return true;
        m_idle = !m_idle;
        xcb_sync_change_alarm_value_list_t values{};
        values.value = int64Of(m_idle ? m_threshold - 1 : m_threshold);
        values.testType = m_idle ? XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON : XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
        xcb_sync_change_alarm_aux(m_c, m_alarm, XCB_SYNC_CA_VALUE | XCB_SYNC_CA_TEST_TYPE, &values);
        xcb_flush(m_c);
        m_onChange(m_idle);
        return true;
    }

private:
    xcb_connection_t* m_c;
    uint8_t m_notify;
    int m_threshold;
    std::function<void(bool)> m_onChange;
    xcb_sync_alarm_t m_alarm = XCB_NONE;
    bool m_idle = false;
};

}  // namespace

std::unique_ptr<Watch> watchIdle(int thresholdMs, std::function<void(bool)> onChange) {
    xcb_connection_t* c = rt::x11::connection();
    if (!c || waylandSession()) return watchIdleOverDBus(thresholdMs, std::move(onChange));
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_sync_id);
    if (!extension || !extension->present) return nullptr;
    auto* version = xcb_sync_initialize_reply(c, xcb_sync_initialize(c, 3, 1), nullptr);
    if (!version) return nullptr;
    std::free(version);
    const xcb_sync_counter_t counter = idleCounter(c);
    if (counter == XCB_NONE) return nullptr;
    return std::make_unique<IdleAlarm>(c, counter, extension->first_event, thresholdMs, std::move(onChange));
}

}  // namespace reminder::platform
