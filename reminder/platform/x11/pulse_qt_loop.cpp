// The main loop interface on Qt. An event freed inside its own callback
// (libpulse does that) is only marked dead and disabled there; its Qt
// objects go from the loop, and the event itself with the loop.
#include "pulse_qt_loop.h"

#include <sys/time.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <vector>

struct pa_io_event {
    pa_mainloop_api* api;
    int fd;
    pa_io_event_cb_t cb;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    QSocketNotifier *read = nullptr, *write = nullptr;
    bool dead = false;
};

struct pa_time_event {
    pa_mainloop_api* api;
    pa_time_event_cb_t cb;
    void* userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
    QTimer* timer = nullptr;
    timeval due{};
    bool dead = false;
};

struct pa_defer_event {
    pa_mainloop_api* api;
    pa_defer_event_cb_t cb;
    void* userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    QTimer* timer = nullptr;
    bool dead = false;
};

namespace reminder::platform {

struct PulseQtLoop::Events {
    std::vector<pa_io_event*> io;
    std::vector<pa_time_event*> time;
    std::vector<pa_defer_event*> defer;
};

namespace {

PulseQtLoop::Events& eventsOf(pa_mainloop_api* api) { return *static_cast<PulseQtLoop::Events*>(api->userdata); }

template <class Object>
void dropQt(Object*& object) {
    if (!object) return;
    object->disconnect();
    object->deleteLater();
    object = nullptr;
}

void ioEnable(pa_io_event* e, pa_io_event_flags_t events) {
    if (e->dead) return;
    e->read->setEnabled(events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR));
    e->write->setEnabled(events & PA_IO_EVENT_OUTPUT);
}

pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t cb, void* userdata) {
    auto* e = new pa_io_event{api, fd, cb, userdata};
    e->read = new QSocketNotifier(fd, QSocketNotifier::Read);
    e->write = new QSocketNotifier(fd, QSocketNotifier::Write);
    // A hang-up shows as readable: libpulse finds it on reading.
    QObject::connect(e->read, &QSocketNotifier::activated, [e] {
        if (!e->dead) e->cb(e->api, e, e->fd, PA_IO_EVENT_INPUT, e->userdata);
    });
    QObject::connect(e->write, &QSocketNotifier::activated, [e] {
        if (!e->dead) e->cb(e->api, e, e->fd, PA_IO_EVENT_OUTPUT, e->userdata);
    });
    ioEnable(e, events);
    eventsOf(api).io.push_back(e);
    return e;
}

void ioFree(pa_io_event* e) {
    if (e->dead) return;
    e->dead = true;
    dropQt(e->read);
    dropQt(e->write);
    if (e->destroy) e->destroy(e->api, e, e->userdata);
}

void ioSetDestroy(pa_io_event* e, pa_io_event_destroy_cb_t cb) { e->destroy = cb; }

// libpulse gives a time of the wall clock for a foreign loop.
int millisUntil(const timeval& due) {
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::int64_t ms = (due.tv_sec - now.tv_sec) * std::int64_t{1000} + (due.tv_usec - now.tv_usec) / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 24 * 3600 * 1000));
}

void timeRestart(pa_time_event* e, const timeval* tv) {
    if (e->dead) return;
    e->timer->stop();
    if (!tv) return;
    e->due = *tv;
    e->timer->start(millisUntil(e->due));
}

pa_time_event* timeNew(pa_mainloop_api* api, const timeval* tv, pa_time_event_cb_t cb, void* userdata) {
    auto* e = new pa_time_event{api, cb, userdata};
    e->timer = new QTimer;
    e->timer->setSingleShot(true);
    QObject::connect(e->timer, &QTimer::timeout, [e] {
        if (!e->dead) e->cb(e->api, e, &e->due, e->userdata);
    });
    timeRestart(e, tv);
    eventsOf(api).time.push_back(e);
    return e;
}

void timeFree(pa_time_event* e) {
    if (e->dead) return;
    e->dead = true;
    dropQt(e->timer);
    if (e->destroy) e->destroy(e->api, e, e->userdata);
}

void timeSetDestroy(pa_time_event* e, pa_time_event_destroy_cb_t cb) { e->destroy = cb; }

void deferEnable(pa_defer_event* e, int on) {
    if (e->dead) return;
    if (on)
        e->timer->start(0);
    else
        e->timer->stop();
}

pa_defer_event* deferNew(pa_mainloop_api* api, pa_defer_event_cb_t cb, void* userdata) {
    auto* e = new pa_defer_event{api, cb, userdata};
    e->timer = new QTimer;
    QObject::connect(e->timer, &QTimer::timeout, [e] {
        if (!e->dead) e->cb(e->api, e, e->userdata);
    });
    deferEnable(e, 1);
    eventsOf(api).defer.push_back(e);
    return e;
}

void deferFree(pa_defer_event* e) {
    if (e->dead) return;
    e->dead = true;
    dropQt(e->timer);
    if (e->destroy) e->destroy(e->api, e, e->userdata);
}

void deferSetDestroy(pa_defer_event* e, pa_defer_event_destroy_cb_t cb) { e->destroy = cb; }

// The program's own loop is not libpulse's to end.
void quit(pa_mainloop_api*, int) {}

}  // namespace

PulseQtLoop::PulseQtLoop() : m_events(std::make_unique<Events>()) {
    m_api.userdata = m_events.get();
    m_api.io_new = ioNew;
    m_api.io_enable = ioEnable;
    m_api.io_free = ioFree;
    m_api.io_set_destroy = ioSetDestroy;
    m_api.time_new = timeNew;
    m_api.time_restart = timeRestart;
    m_api.time_free = timeFree;
    m_api.time_set_destroy = timeSetDestroy;
    m_api.defer_new = deferNew;
    m_api.defer_enable = deferEnable;
    m_api.defer_free = deferFree;
    m_api.defer_set_destroy = deferSetDestroy;
    m_api.quit = quit;
}

PulseQtLoop::~PulseQtLoop() {
    for (pa_io_event* e : m_events->io) {
        ioFree(e);
        delete e;
    }
    for (pa_time_event* e : m_events->time) {
        timeFree(e);
        delete e;
    }
    for (pa_defer_event* e : m_events->defer) {
        deferFree(e);
        delete e;
    }
}

}  // namespace reminder::platform
