#include "tray_program_test.h"

#include <QtGlobal>
#include <ctime>

#include "test_seams.h"

void TrayProgramTest::initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
}

void TrayProgramTest::init() { rt::testing::overrideTrayAvailable(true); }

void TrayProgramTest::cleanup() {
    rt::testing::overrideTrayAvailable(std::nullopt);
    rt::testing::setLaunch({});
}
