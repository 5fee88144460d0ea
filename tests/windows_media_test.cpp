// The media session on Windows where the system has no media transport
// controls (Wine, a Windows without them): no player is found, and
// steering one that is unknown does nothing; neither holds up the program.
#include <QElapsedTimer>
#include <QTest>
#include <QThreadPool>
#include <string>
#include <vector>

#include "platform/media.h"

class WindowsMediaTest : public QObject {
    Q_OBJECT

private slots:
    void noControlsNoPlayers() {
        std::vector<std::string> found;
        QElapsedTimer asked;
        asked.start();
        reminder::platform::findPlayingPlayers([&found](const std::string& player) { found.push_back(player); });
        reminder::platform::pausePlayer("Contoso.Music#1");
        reminder::platform::playPlayer("Contoso.Music#1");
        QVERIFY2(asked.elapsed() < 500, "the calls wait for the system");
        QTest::qWait(1'000);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5'000));
        QCoreApplication::processEvents();
        QVERIFY(found.empty());
        QVERIFY(!reminder::platform::watchPlayers([](const std::string&, reminder::platform::PlayerStatus) {}));
    }
};

QTEST_GUILESS_MAIN(WindowsMediaTest)
#include "windows_media_test.moc"
