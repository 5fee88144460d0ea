// A call on Windows, from the microphone's consent store in the registry of
// the user who runs the test: which entries mean a program uses the
// microphone now, and the watch that tells once none does, as the registry
// tells of the change.
#include <windows.h>

#include <QTest>
#include <string>

#include "platform/desktop.h"

namespace {

const std::wstring kMicrophone =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\microphone";

// A program's entry under the microphone key (a path under it).
void setUse(const std::wstring& program, quint64 start, quint64 stop) {
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, (kMicrophone + L"\\" + program).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                             nullptr, &key, nullptr),
             ERROR_SUCCESS);
    RegSetValueExW(key, L"LastUsedTimeStart", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&start), sizeof start);
    RegSetValueExW(key, L"LastUsedTimeStop", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&stop), sizeof stop);
    RegCloseKey(key);
}

constexpr quint64 kStarted = 133'000'000'000'000'000, kStopped = 133'000'000'100'000'000;

void put(const std::wstring& program, const QString& use) {
    if (use == "using") setUse(program, kStarted, 0);
    if (use == "stopped") setUse(program, kStarted, kStopped);
    if (use == "never") setUse(program, 0, 0);
}

void clearStore() { RegDeleteTreeW(HKEY_CURRENT_USER, kMicrophone.c_str()); }

const std::wstring kApp = L"Contoso.Meetings_8wekyb3d8bbwe";
const std::wstring kDesktopApp = L"NonPackaged\\C:#Program Files#Talk#talk.exe";

}  // namespace

class CallConsentTest : public QObject {
    Q_OBJECT

private slots:
    void init() { clearStore(); }
    void cleanup() { clearStore(); }

    // Each program's entry: none, using the microphone now, stopped, or
    // written but never started.
    void whoUsesTheMicrophone_data() {
        QTest::addColumn<QString>("app");      // a packaged app's entry
        QTest::addColumn<QString>("program");  // a desktop program's, under NonPackaged
        QTest::addColumn<bool>("inCall");
        QTest::addRow("no consent store") << ""
                                          << "" << false;
        QTest::addRow("an app using it now") << "using"
                                             << "" << true;
        QTest::addRow("an app that stopped") << "stopped"
                                             << "" << false;
        QTest::addRow("never started") << "never"
                                       << "" << false;
        QTest::addRow("a desktop program using it now") << ""
                                                        << "using" << true;
        QTest::addRow("a desktop program that stopped") << ""
                                                        << "stopped" << false;
        QTest::addRow("a stopped app beside a desktop program using it") << "stopped"
                                                                         << "using" << true;
    }

    void whoUsesTheMicrophone() {
        QFETCH(QString, app);
        QFETCH(QString, program);
        QFETCH(bool, inCall);
        put(kApp, app);
        put(kDesktopApp, program);
        QCOMPARE(reminder::platform::inCall(), inCall);
    }

    // Told once, from the loop, when the program stops; at once (from the
    // loop) when nothing uses it or there is no store.
    void theWatchTellsTheEnd() {
        put(kDesktopApp, "using");
        int ends = 0;
        auto watch = reminder::platform::watchCallEnds([&ends] { ++ends; });
        QVERIFY(watch);
        QTest::qWait(200);
        QCOMPARE(ends, 0);
        put(kApp, "stopped");  // another, already stopped
        QTest::qWait(200);
        QCOMPARE(ends, 0);
        put(kDesktopApp, "stopped");
        QTRY_COMPARE(ends, 1);
        put(kDesktopApp, "using");
        QTest::qWait(200);
        QCOMPARE(ends, 1);

        clearStore();
        int none = 0;
        auto nothing = reminder::platform::watchCallEnds([&none] { ++none; });
        QCOMPARE(none, 0);  // never inside its own making
        QTRY_COMPARE(none, 1);
    }
};

QTEST_GUILESS_MAIN(CallConsentTest)
#include "call_consent_test.moc"
