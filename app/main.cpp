#include "runtime.h"
#include "start_up.h"

int main(int argc, char** argv) { return rt::runProgram(argc, argv, &app::startUp); }
