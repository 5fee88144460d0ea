// The process around the program: the application object, the orderly
// shut-down and fatal run-time errors.
#include "internal.h"
#include "runtime.h"
#include "test_seams.h"

#include <QApplication>
#include <QMessageBox>

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

namespace rt {
namespace {

std::function<void(std::string_view)> g_presenter;

// Messages Qt prints while it connects to the display; a failure there is
// told in one line of our own instead.
bool g_startingUp = false;
std::string g_startUpMessages;

void startUpMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "pauzio: 错误: cannot open the display (%s); set DISPLAY to a running X server\n",
                     qgetenv("DISPLAY").isEmpty() ? "DISPLAY is not set" : "no X server answers");
        std::fflush(stderr);
        std::_Exit(255);
    }
    if (g_startingUp) {
        g_startUpMessages += message.toStdString() + '\n';
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A zero divisor in a handler traps (SIGFPE). The handler jumps back to the
// dispatch of the event that ran it, which reports the error with its box;
// outside any handler the message goes to standard error only.
sigjmp_buf* g_divideTrap = nullptr;

void onDivideByZero(int) {
    if (sigjmp_buf* trap = std::exchange(g_divideTrap, nullptr))
        siglongjmp(*trap, 1);
    static const char text[] = "pauzio: 错误: 除数为零\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
    _exit(255);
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

}  // namespace

namespace detail {

void callGuarded(const Binding& binding, std::int32_t argument) {
    sigjmp_buf trap;
    sigjmp_buf* const outer = g_divideTrap;
    if (sigsetjmp(trap, 1) != 0)
        fatalError("除数为零");
    g_divideTrap = &trap;
    if (binding.plain)
        binding.plain();
    else if (binding.withArgument)
        binding.withArgument(argument);
    g_divideTrap = outer;
}

}  // namespace detail

namespace testing {
void setFatalErrorPresenter(std::function<void(std::string_view)> presenter) { g_presenter = std::move(presenter); }
}  // namespace testing

void fatalError(std::string_view message) {
    auto& runtime = detail::Runtime::get();
    // No handler runs from here on, and the exit routine is never called.
    runtime.eventsEnabled = false;
    runtime.exitRoutine = nullptr;
    const std::string text(message);
    std::fprintf(stderr, "pauzio: 错误: %s\n", text.c_str());
    std::fflush(stderr);
    if (g_presenter) {
        g_presenter(message);
    } else if (canShowBox()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), QString::fromStdString(text), QMessageBox::Ok);
        box.exec();
    }
    std::_Exit(255);
}

int runProgram(int argc, char** argv, int (*startUp)()) {
    // A Wayland client can neither place a window nor keep it on top; where
    // XWayland runs, the X11 platform does both.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    std::signal(SIGFPE, onDivideByZero);
    g_reserve = new char[64 * 1024];
    std::set_new_handler(onOutOfMemory);

    qInstallMessageHandler(startUpMessageHandler);
    g_startingUp = true;
    QApplication app(argc, argv);
    g_startingUp = false;
    if (!g_startUpMessages.empty())
        std::fputs(g_startUpMessages.c_str(), stderr);
    qInstallMessageHandler(nullptr);
    QApplication::setQuitOnLastWindowClosed(false);

    const int code = startUp();

    // The orderly shut-down: no more events, then the exit routine once.
    auto& runtime = detail::Runtime::get();
    runtime.eventsEnabled = false;
    if (auto routine = std::exchange(runtime.exitRoutine, nullptr))
        routine();
    runtime.destroyAllNow();
    runtime.clock.reset();
    return code;
}

}  // namespace rt
