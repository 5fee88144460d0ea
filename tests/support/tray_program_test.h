// The base of a test case that runs the shipped program with a tray, on the
// wall clock's zone the program fixture's times of day are in (UTC). Qt
// Test runs these slots of the base before and around every test.
#pragma once

#include <QObject>

class TrayProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
};
