// The process around the program: the application object, the orderly
// shut-down, fatal run-time errors and the checked integer division.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "internal.h"
#include "own_texts.h"
#include "platform/display_lost.h"
#include "platform/fonts_ahead.h"
#include "platform/process_end.h"
#include "platform/session_bus.h"
#include "runtime.h"

namespace rt {
namespace {

QtMessageHandler g_qtHandler = nullptr;

// Messages Qt prints while it connects to the display; a failure there is
// told in one line of our own instead, with Qt's reason in it.
std::string g_startUpMessages;
std::string g_platformReasons;  // what the platform plugin said went wrong
bool g_noDisplay = false;

// Set while the program runs: a Qt that ends the process itself (the X
// server went away) still ends it by the fatal-error rule.
bool g_running = false;
std::string g_lostConnection;

void printLine(const std::string& text) {
    std::fprintf(stderr, "pauzio: %s: %s\n", detail::translate("Messages", "错误").c_str(), text.c_str());
    std::fflush(stderr);
}

// The platform's one-line reason: the display that does not answer, or
// what Qt said about its platform plugin and which plugins there are.
std::string startUpFailure(const QString& fatal) {
    if (g_noDisplay)
        return QString::fromStdString(
                   detail::translate("Messages", "cannot open the display (%1); set DISPLAY to a running X server"))
            .arg(QString::fromStdString(qEnvironmentVariableIsEmpty("DISPLAY")
                                            ? detail::translate("Messages", "DISPLAY is not set")
                                            : detail::translate("Messages", "no X server answers")))
            .toStdString();
    std::string reason = detail::translate("Messages", "cannot start the platform plugin");
    if (!g_platformReasons.empty()) reason += ": " + g_platformReasons;
    const qsizetype available = fatal.indexOf(QLatin1String("Available platform plugins are:"));
    if (available >= 0) reason += "; " + fatal.mid(available).simplified().toStdString();
    return reason;
}

void startUpMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        printLine(startUpFailure(message));
        std::_Exit(255);
    }
    const QLatin1String category(context.category ? context.category : "");
    if (message.contains(QLatin1String("could not connect to display")))
        g_noDisplay = true;
    else if (category.startsWith(QLatin1String("qt.qpa")))
        g_platformReasons += (g_platformReasons.empty() ? "" : "; ") + message.trimmed().toStdString();
    g_startUpMessages += message.toStdString() + '\n';
}

void runningMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's xcb platform says this, then ends the process with exit(1).
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        g_lostConnection = message.toStdString();
        return;
    }
    // openbox sends KDE's iconify request to every window it manages; Qt
    // does not know it and says so at each break. Nothing is lost.
    if (message.startsWith(QLatin1String("Unhandled client message:")) &&
        message.contains(QLatin1String("\"_KDE_WM_CHANGE_STATE\"")))
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

void onExitWhileRunning() {
    if (!g_running) return;
    printLine(g_lostConnection.empty()
                  ? detail::translate("Messages", "the window system ended the program")
                  : QString::fromStdString(detail::translate("Messages", "lost the connection to the display (%1)"))
                        .arg(QString::fromStdString(g_lostConnection))
                        .toStdString());
    std::_Exit(255);
}

void onDisplayLost() {
    printLine(detail::translate("Messages", "lost the connection to the display (the X server went away)"));
    std::_Exit(255);
}

// Xlib writes the legacy window title (WM_NAME) in the C library's
// character set; without a UTF-8 locale (LANG unset) a Chinese title would
// come out garbled. Only the character type is switched, nothing else.
void useUtf8Characters() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const QByteArray name = QByteArray(current ? current : "").toLower();
    if (name.contains("utf-8") || name.contains("utf8")) return;
    // C.UTF-8 is always there with glibc; where it is not, nothing changes.
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string (*g_errorBoxText)(std::string_view text) = nullptr;

QString errorBoxText(std::string_view text) {
    return QString::fromStdString(g_errorBoxText ? g_errorBoxText(text) : std::string(text));
}

// Kept back so that a failed allocation still has memory to report with.
char* g_reserve = nullptr;

void onOutOfMemory() {
    delete[] g_reserve;
    g_reserve = nullptr;
    std::set_new_handler(nullptr);
    fatalError("内存不足");
}

bool canShowBox() {
    const QString platform = QGuiApplication::platformName();
    return qApp && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

double checkedDivisor(double divisor) {
    if (divisor == 0) fatalError("除数为零");
    return divisor;
}

}  // namespace

double divide(double dividend, double divisor) { return std::trunc(dividend / checkedDivisor(divisor)); }

double remainder(double dividend, double divisor) { return std::fmod(dividend, checkedDivisor(divisor)); }

void fatalError(std::string_view message) {
    auto& runtime = detail::Runtime::get();
    // No handler runs from here on, and the exit routine is never called.
    runtime.eventsEnabled = false;
    runtime.exitRoutine = nullptr;
    const std::string text(message);
    printLine(text);
    if (canShowBox()) {
        QMessageBox box(QMessageBox::Critical, errorBoxText("错误"), errorBoxText(text), QMessageBox::Ok);
        box.exec();
    }
    std::_Exit(255);
}

void detail::useErrorBoxText(std::string (*errorBoxText)(std::string_view text)) { g_errorBoxText = errorBoxText; }

int runProgram(int argc, char** argv, int (*startUp)()) {
    detail::platform::chooseWindowSystem();

    // Before Qt first asks for the session bus: one that never answers would
    // keep the first window, and every break, from coming.
    if (const std::string givenUp = detail::platform::leaveSilentSessionBus(); !givenUp.empty()) {
        std::fprintf(stderr, "pauzio: %s\n", givenUp.c_str());
        std::fflush(stderr);
    }

    g_reserve = new char[64 * 1024];
    std::set_new_handler(onOutOfMemory);
    detail::platform::sayHowTheProcessEnds();

    g_qtHandler = qInstallMessageHandler(startUpMessageHandler);
    // The font system loads while Qt connects to the display.
    detail::platform::beginFontSystem();
    QApplication app(argc, argv);
    detail::platform::fontSystemReady();
    if (!g_startUpMessages.empty()) std::fputs(g_startUpMessages.c_str(), stderr);
    qInstallMessageHandler(runningMessageHandler);
    detail::platform::onDisplayLost(&onDisplayLost);
    useUtf8Characters();
    QApplication::setQuitOnLastWindowClosed(false);

    g_running = true;
    std::atexit(onExitWhileRunning);
    const int code = startUp();
    g_running = false;

    // The orderly shut-down: no more events, then the exit routine once.
    auto& runtime = detail::Runtime::get();
    runtime.eventsEnabled = false;
    if (auto routine = std::exchange(runtime.exitRoutine, nullptr)) routine();
    runtime.destroyAllNow();
    runtime.clock.reset();
    return code;
}

}  // namespace rt
