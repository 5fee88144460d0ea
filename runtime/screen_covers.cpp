// Covers for the monitors other than the primary one during a break: the
// break's picture stretched over each (black where it cannot be decoded),
// above everything there. They follow monitors that come and go, and they
// take no focus, so Escape stays with the break on the primary screen.
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <memory>
#include <vector>

#include "hooks.h"
#include "internal.h"
#include "picture_window.h"

namespace rt::detail {
namespace {

// A cover is a picture window as the break's own is: the server stretches
// the picture where it can, Qt paints it in strips where it cannot.
class ScreenCover final : public PictureWindow {
public:
    ScreenCover(QScreen* screen, const QImage& picture)
        : PictureWindow(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus, QColor(Qt::black)),
          m_screen(screen) {
        setObjectName(QStringLiteral("screenCover"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setPicture(picture);
        setScreen(screen);
        setGeometry(screen->geometry());
    }

    ~ScreenCover() override { forgetTopLevel(this); }

    QScreen* screenCovered() const { return m_screen; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        PictureWindow::resizeEvent(e);
        // Some window managers (xfwm4 where monitors are not separate
        // outputs) spread a full-screen window over every monitor: then the
        // cover asks for its monitor's rectangle as a plain window instead.
        if (m_screen && isFullScreen() && !m_fellBack && size() != m_screen->geometry().size()) {
            m_fellBack = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_screen) return;
                    setWindowState(Qt::WindowNoState);
                    setGeometry(m_screen->geometry());
                },
                Qt::QueuedConnection);
        }
    }

private:
    QPointer<QScreen> m_screen;
    bool m_fellBack = false;
};

struct Covers {
    WindowId breakWindow = -1;
    bool open = false;
    QImage picture;
    std::vector<std::unique_ptr<ScreenCover>> shown;
    std::vector<QMetaObject::Connection> connections;
    bool rebuildQueued = false;
};

Covers& covers() {
    static Covers c;
    return c;
}

void coverEveryOtherScreen() {
    auto& c = covers();
    c.shown.clear();
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary || screen->geometry().isEmpty()) continue;
        auto cover = std::make_unique<ScreenCover>(screen, c.picture);
        const platform::TopLevel window = topLevel(cover.get());
        platform::hideFromTaskbar(window);
        platform::hideName(window);
        // A cover sits on another monitor: above everything there, never
        // full screen over the primary one.
        if (!platform::keepAbove(window, false)) cover->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Full screen without showFullScreen(), which would also activate it.
        cover->setWindowState(Qt::WindowFullScreen);
        cover->show();
        c.shown.push_back(std::move(cover));
    }
}

void queueRebuild() {
    auto& c = covers();
    if (c.rebuildQueued) return;
    c.rebuildQueued = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            auto& later = covers();
            later.rebuildQueued = false;
            if (later.open) coverEveryOtherScreen();
        },
        Qt::QueuedConnection);
}

void followScreen(QScreen* screen) {
    covers().connections.push_back(QObject::connect(screen, &QScreen::geometryChanged, qApp, queueRebuild));
}

}  // namespace
}  // namespace rt::detail

namespace rt {

void coverOtherScreens(WindowId breakWindow) {
    using namespace detail;
    uncoverScreens();
    auto& c = covers();
    auto& runtime = Runtime::get();
    const LoadedWindow* w = runtime.find(breakWindow);
    if (!w) return;
    c.breakWindow = breakWindow;
    c.open = true;
    // The break's own picture as its window shows it, decoded once for both.
    c.picture = w->host ? w->host->picture() : QImage();
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    c.connections.push_back(QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen* screen) {
        followScreen(screen);
        queueRebuild();
    }));
    // A monitor that goes takes its cover at once: Qt would move the cover
    // to a remaining screen, over the break's own window.
    c.connections.push_back(QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, [](QScreen* screen) {
        auto& shown = covers().shown;
        std::erase_if(shown, [screen](const auto& cover) { return cover->screenCovered() == screen; });
        queueRebuild();
    }));
    c.connections.push_back(QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, queueRebuild));
    coverEveryOtherScreen();
}

void uncoverScreens() {
    auto& c = detail::covers();
    for (const auto& connection : c.connections) QObject::disconnect(connection);
    c.connections.clear();
    c.shown.clear();
    c.picture = {};
    c.open = false;
}

}  // namespace rt
