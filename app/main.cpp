#include "instance.h"
#include "launch.h"
#include "runtime.h"
#include "start_up.h"
#include "texts.h"

int main(int argc, char** argv) {
    // The runtime's own lines on standard error come from the same catalogue.
    rt::setTextLookup([](const char* context, const char* source) { return reminder::translate(context, source); });
    // --help, --version, --autostart and usage errors end here, before any
    // display is opened.
    if (const auto code = reminder::handleCommandLine(argc, argv)) return *code;
    // A copy that runs already takes this launch, and the steering options
    // need one; also before any display.
    if (const auto code = reminder::handOver(reminder::launch())) return *code;
    return rt::runProgram(argc, argv, &app::startUp);
}
