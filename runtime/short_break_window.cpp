// The short break's window: small and calm, one per monitor it shows on,
// above every window and without the keyboard until the person clicks it
// (the window manager is told it takes no input, and it is shown without
// activating). Built ahead and kept hidden between short breaks, so a
// short break only maps it; its seconds run on the runtime's clock.
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>
#include <vector>

#include "hooks.h"
#include "internal.h"

namespace rt::detail {
namespace {

constexpr QSize kSize{380, 120};

class ShortBreakWindow final : public QWidget {
public:
    ShortBreakWindow(QScreen* screen, std::function<void(Closed)> close)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_close(close) {
        setObjectName(QStringLiteral("shortBreak"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setStyleSheet(QStringLiteral("#shortBreak { background: #f4f7f2; border: 1px solid #b8c4b0; }"));
        m_line = new QLabel(this);
        m_line->setObjectName(QStringLiteral("shortBreakLine"));
        m_line->setAlignment(Qt::AlignCenter);
        QFont big = m_line->font();
        big.setPointSizeF(big.pointSizeF() * 1.4);
        m_line->setFont(big);
        m_seconds = new QLabel(this);
        m_seconds->setObjectName(QStringLiteral("shortBreakSeconds"));
        m_seconds->setAlignment(Qt::AlignCenter);
        auto* closeButton = new QToolButton(this);
        closeButton->setObjectName(QStringLiteral("shortBreakClose"));
        closeButton->setText(QStringLiteral("×"));
        closeButton->setAutoRaise(true);
        closeButton->setFocusPolicy(Qt::NoFocus);
        connect(closeButton, &QToolButton::clicked, this, [this] { m_close(Closed::byPerson); });
        auto* top = new QHBoxLayout;
        top->addStretch();
        top->addWidget(closeButton);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 4, 4, 12);
        column->addLayout(top);
        column->addWidget(m_line);
        column->addWidget(m_seconds);
        column->addStretch();
        setScreen(screen);
        place(screen);
        // The native window and the style's polish now, not when shown.
        winId();
        ensurePolished();
        layout()->activate();
    }

    ~ShortBreakWindow() override { forgetTopLevel(this); }

    void place(QScreen* screen) {
        m_screen = screen;
        const QRect area = screen->geometry();
        setGeometry(QRect(area.x() + (area.width() - kSize.width()) / 2,
                          area.y() + (area.height() - kSize.height()) / 2, kSize.width(), kSize.height()));
    }
    QScreen* placedOn() const { return m_screen; }

    void showWith(const QString& line, const QString& seconds) {
        m_line->setText(line);
        m_seconds->setText(seconds);
        // Not focusable again: a click gave it the keyboard last time.
        if (windowHandle()) windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        const platform::TopLevel window = topLevel(this);
        platform::hideFromTaskbar(window);
        platform::hideName(window);
        if (!platform::keepAbove(window, false)) setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
        raise();
    }
    void setSeconds(const QString& seconds) { m_seconds->setText(seconds); }

protected:
    // The person's click: now the window may have the keyboard (Escape).
    void mousePressEvent(QMouseEvent* e) override {
        if (QWindow* w = windowHandle()) {
            w->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            w->requestActivate();
        }
        QWidget::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) return m_close(Closed::byPerson);
        QWidget::keyPressEvent(e);
    }

private:
    std::function<void(Closed)> m_close;
    QLabel* m_line = nullptr;
    QLabel* m_seconds = nullptr;
    QScreen* m_screen = nullptr;
};

struct ShortBreaks {
    std::vector<std::unique_ptr<ShortBreakWindow>> windows;
    bool everyScreen = false;
    bool shown = false;
    int left = 0;
    ShortBreak current;
    std::unique_ptr<TickSource> seconds;
};

ShortBreaks& shortBreaks() {
    static ShortBreaks s;
    return s;
}

std::vector<QScreen*> screensFor(bool everyScreen) {
    if (!everyScreen) return {QGuiApplication::primaryScreen()};
    std::vector<QScreen*> screens;
    for (QScreen* screen : QGuiApplication::screens())
        if (!screen->geometry().isEmpty()) screens.push_back(screen);
    return screens;
}

QString secondsLine(int left) {
    const auto& text = shortBreaks().current.secondsText;
    return QString::fromStdString(text ? text(left) : std::to_string(left));
}

void close(Closed why);

// Windows for the monitors as they are now; those that still fit are kept.
void build(bool everyScreen) {
    auto& s = shortBreaks();
    const std::vector<QScreen*> screens = screensFor(everyScreen);
    bool same = s.everyScreen == everyScreen && s.windows.size() == screens.size();
    for (std::size_t i = 0; same && i < screens.size(); ++i) same = s.windows[i]->placedOn() == screens[i];
    if (same) {
        for (std::size_t i = 0; i < screens.size(); ++i) s.windows[i]->place(screens[i]);
        return;
    }
    s.windows.clear();
    s.everyScreen = everyScreen;
    for (QScreen* screen : screens)
        if (screen) s.windows.push_back(std::make_unique<ShortBreakWindow>(screen, close));
}

void close(Closed why) {
    auto& s = shortBreaks();
    if (!s.shown) return;
    s.shown = false;
    // Stopped, not destroyed: this may be the timer's own tick.
    if (s.seconds) s.seconds->disarm();
    // Nothing is watched for a hidden window: between short breaks the
    // stacking of other windows wakes nobody.
    for (auto& window : s.windows) {
        forgetTopLevel(window.get());
        window->hide();
    }
    // The windows stay, hidden: the caller may be a click inside one.
    if (auto ended = std::move(s.current.ended)) ended(why);
}

void secondPassed() {
    auto& s = shortBreaks();
    if (--s.left <= 0) return close(Closed::byProgram);
    for (auto& window : s.windows) window->setSeconds(secondsLine(s.left));
}

}  // namespace
}  // namespace rt::detail

namespace rt {

void prepareShortBreak(bool everyScreen) {
    if (!detail::shortBreaks().shown) detail::build(everyScreen);
}

void showShortBreak(ShortBreak shortBreak) {
    using namespace detail;
    auto& s = shortBreaks();
    if (s.shown) {
        s.current.ended = nullptr;
        close(Closed::byProgram);
    }
    build(shortBreak.everyScreen);
    s.current = std::move(shortBreak);
    s.left = std::max(1, s.current.seconds);
    s.shown = true;
    const QString line = QString::fromStdString(s.current.line);
    for (auto& window : s.windows) window->showWith(line, secondsLine(s.left));
    if (!s.seconds) s.seconds = makeTimer(secondPassed);
    s.seconds->arm(1000);
}

bool shortBreakShown() { return detail::shortBreaks().shown; }

void closeShortBreak(Closed why) {
    detail::close(why);
    if (why != Closed::atShutDown) return;
    // Before the runtime's clock goes.
    detail::shortBreaks().windows.clear();
    detail::shortBreaks().seconds.reset();
}

}  // namespace rt
