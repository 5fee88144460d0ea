// Enter and Space in the settings window under the platform themes of the
// desktops: GNOME's (which Xfce, MATE and Cinnamon get too) makes Enter
// press a focused check box, as Space does; the offscreen platform's own,
// like KDE's, lets Enter reach the window. Under each, Enter saves and
// closes from every field with the check boxes as they were, and Space
// flips the check box that has the keyboard.
#include <private/qgenericunixthemes_p.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "settings_table.h"
#include "settings_window.h"

namespace {

QWidget* window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("settingsWindow") && w->isVisible()) return w;
    return nullptr;
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every field of the window, the settings table's keys and autostart, and
// whether it is a check box.
std::vector<std::pair<QString, bool>> fields() {
    std::vector<std::pair<QString, bool>> names;
    for (const reminder::SettingKey& key : reminder::settingKeys())
        names.emplace_back(QString::fromLatin1(key.name.data(), static_cast<qsizetype>(key.name.size())),
                           key.kind == reminder::SettingKey::Kind::flag);
    names.emplace_back(QStringLiteral("autostart"), true);
    return names;
}

}  // namespace

class SettingsWindowKeysTest : public QObject {
    Q_OBJECT

    // The platform's own theme, put back after each test.
    QPlatformTheme* m_platformTheme = nullptr;
    std::unique_ptr<QPlatformTheme> m_theme;
    QTemporaryDir m_home;

    // Runs the rest of the test under the named desktop theme ("" keeps
    // the platform's): the one Qt picks from XDG_CURRENT_DESKTOP there.
    void useTheme(const QString& name) {
        if (name.isEmpty()) return;
        m_theme.reset(QGenericUnixTheme::createUnixTheme(name));
        QVERIFY(m_theme);
        QGuiApplicationPrivate::platform_theme = m_theme.get();
    }

    // Each theme with each field (with the check boxes alone: `boxesOnly`),
    // each with the main keyboard's Enter and the keypad's.
    static void rows(bool boxesOnly) {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keypad");
        for (const char* theme : {"", "gnome"})
            for (const auto& [name, flag] : fields())
                for (const bool keypad : {false, true})
                    if (flag || !boxesOnly)
                        QTest::addRow("%s %s%s", *theme ? theme : "offscreen", qPrintable(name),
                                      keypad ? " keypad" : "")
                            << theme << name << keypad;
    }

private slots:
    void initTestCase() {
        m_platformTheme = QGuiApplicationPrivate::platform_theme;
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + "/home"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_home.path() + "/etc"));
    }

    void init() {
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path() + "/home/pauzio");
        QFile file(m_home.path() + "/home/pauzio/pauzio.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[reminder]\ninterval_minutes=50\n");
        file.close();
        reminder::openSettingsWindow({});
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanup() {
        if (QWidget* w = window()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QGuiApplicationPrivate::platform_theme = m_platformTheme;
        m_theme.reset();
    }

    // Enter, on the main keys and the keypad's, from a field: the window
    // goes, the file has what was typed before it, no check box changed.
    void enterSavesFromEveryField_data() { rows(false); }
    void enterSavesFromEveryField() {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(bool, keypad);
        useTheme(theme);
        QSpinBox* interval = window()->findChild<QSpinBox*>("interval_minutes");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(interval, "45");
        QWidget* field = window()->findChild<QWidget*>(name);
        QVERIFY(field);
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        const auto* box = qobject_cast<QCheckBox*>(field);
        const bool before = box && box->isChecked();
        if (keypad)
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(!window(), "the window stayed open");
        if (box) QCOMPARE(box->isChecked(), before);
        QCOMPARE(read(m_home.path() + "/home/pauzio/pauzio.conf"), QByteArray("[reminder]\ninterval_minutes=45\n"));
    }

    // Space flips the check box that has the keyboard, and only that; the
    // window stays open, and Enter then saves the flipped value.
    void spaceFlipsACheckBox_data() { rows(true); }
    void spaceFlipsACheckBox() {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(bool, keypad);
        useTheme(theme);
        auto* box = window()->findChild<QCheckBox*>(name);
        QVERIFY(box);
        box->setFocus();
        const bool before = box->isChecked();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(window());
        QCOMPARE(box->isChecked(), !before);
        if (keypad)
            QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!window());
        if (name == QLatin1String("autostart")) {
            QVERIFY(QFileInfo::exists(m_home.path() + "/home/autostart/io.github.pauzio.Pauzio.desktop"));
            return;
        }
        const QByteArray text = read(m_home.path() + "/home/pauzio/pauzio.conf");
        QVERIFY2(text.contains(name.toLatin1() + '='), text.constData());
    }
};

QTEST_MAIN(SettingsWindowKeysTest)
#include "settings_window_keys_test.moc"
