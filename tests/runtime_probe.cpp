// A tiny program on the runtime whose first argument picks what it does,
// so that a test can watch whole processes: exit codes, the exit routine,
// fatal run-time errors. It prints "exit routine N" when an exit routine runs.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime.h"

namespace {

constexpr rt::WindowId kWindow = 1;
const char* g_scenario = "";
volatile int g_zero = 0;  // a divisor the compiler cannot see

void firstExitRoutine() { std::puts("exit routine 1"); }
void secondExitRoutine() { std::puts("exit routine 2"); }

void onCreated() {
    const std::string scenario = g_scenario;
    if (scenario == "unloaded-unit")
        rt::readInt({99, 0}, rt::prop::left);
    else if (scenario == "missing-unit")
        rt::readInt({kWindow, 7}, rt::prop::left);
    else if (scenario == "divide-by-zero")
        std::printf("%g\n", rt::divide(300, g_zero));
    else if (scenario == "remainder-by-zero")
        std::printf("%g\n", rt::remainder(300, g_zero));
    else if (scenario == "property-of-another-kind")
        rt::writeText({kWindow, 1}, rt::prop::labelCaption, "a timer has no caption");
    else if (scenario == "property-of-another-type")
        std::printf("%d\n", rt::readInt({kWindow, 0}, rt::prop::windowTitle));
    else if (scenario == "unknown-property")
        rt::readBool({kWindow, 0}, 99);
}

void onTick() {
    // Events after the destroy request would print twice.
    std::puts("tick");
    rt::destroy(kWindow);
}

const rt::FormDescription& form() {
    static const rt::FormDescription description{
        .id = kWindow,
        .name = "probe",
        .window = {.design = {0, 0, 120, 80}, .title = "probe"},
        .bindings = {{rt::event::creation, &onCreated}},
        .units = {{.name = "timer",
                   .kind = rt::UnitKind::timer,
                   .settings = {.interval = 50},
                   .bindings = {{rt::event::tick, &onTick}}}},
    };
    return description;
}

int startUp() {
    rt::initialise({&form()});
    rt::registerExitRoutine(&firstExitRoutine);
    rt::registerExitRoutine(&secondExitRoutine);  // replaces the first
    rt::loadStartWindow(std::strcmp(g_scenario, "no-start-window") == 0 ? 42 : kWindow);
    rt::runMessageLoop();
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_scenario = argc > 1 ? argv[1] : "normal";
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return rt::runProgram(argc, argv, &startUp);
}
