// Which catalogue a person gets: the environment read as gettext reads it,
// a language name matched to a catalogue, the `language` setting over the
// desktop's language, and %1… filled once from the left.
#include "texts.h"

#include <QtTest>
#include <map>

using Variables = std::map<std::string, std::string>;
Q_DECLARE_METATYPE(Variables)

namespace {

QStringList asList(const std::vector<std::string>& names) {
    QStringList out;
    for (const std::string& name : names) out << QString::fromStdString(name);
    return out;
}

}  // namespace

class TextsTest : public QObject {
    Q_OBJECT

private slots:
    void theEnvironmentGivesTheLanguages_data() {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<QStringList>("languages");
        QTest::addRow("nothing set") << Variables{} << QStringList{};
        QTest::addRow("LANG") << Variables{{"LANG", "zh_CN.UTF-8"}} << QStringList{"zh_CN.UTF-8"};
        QTest::addRow("LC_MESSAGES over LANG")
            << Variables{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}} << QStringList{"en_GB.UTF-8"};
        QTest::addRow("LC_ALL over both")
            << Variables{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}}
            << QStringList{"zh_TW.UTF-8"};
        QTest::addRow("LANGUAGE's list first, empty entries dropped")
            << Variables{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr::zh_CN:"}}
            << QStringList{"fr", "zh_CN", "de_DE.UTF-8"};
        QTest::addRow("the C locale ignores LANGUAGE")
            << Variables{{"LANG", "C.UTF-8"}, {"LANGUAGE", "zh_CN"}} << QStringList{"C.UTF-8"};
        QTest::addRow("POSIX too") << Variables{{"LC_ALL", "POSIX"}, {"LANGUAGE", "zh_CN"}} << QStringList{"POSIX"};
        QTest::addRow("no locale ignores LANGUAGE") << Variables{{"LANGUAGE", "zh_CN"}} << QStringList{};
    }
    void theEnvironmentGivesTheLanguages() {
        QFETCH(Variables, variables);
        QFETCH(QStringList, languages);
        const auto read = reminder::languagesFromEnvironment([&](const char* name) {
            const auto found = variables.find(name);
            return found == variables.end() ? std::string() : found->second;
        });
        QCOMPARE(asList(read), languages);
    }

    void aLanguageFindsItsCatalogue_data() {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("catalogue");
        QTest::addRow("none wanted") << QStringList{} << "en";
        QTest::addRow("a Chinese locale") << QStringList{"zh_CN.UTF-8"} << "zh_CN";
        QTest::addRow("with a modifier") << QStringList{"zh_CN.GB18030@stroke"} << "zh_CN";
        QTest::addRow("another Chinese region") << QStringList{"zh_TW.UTF-8"} << "zh_CN";
        QTest::addRow("Windows' form") << QStringList{"zh-Hans-CN"} << "zh_CN";
        QTest::addRow("the language alone") << QStringList{"zh"} << "zh_CN";
        QTest::addRow("English of a region") << QStringList{"en_AU.UTF-8"} << "en";
        QTest::addRow("a language with no catalogue, then Chinese") << QStringList{"fr_FR", "zh_CN"} << "zh_CN";
        QTest::addRow("languages with no catalogue") << QStringList{"fr_FR", "de"} << "en";
        QTest::addRow("the C locale") << QStringList{"C"} << "en";
    }
    void aLanguageFindsItsCatalogue() {
        QFETCH(QStringList, wanted);
        QFETCH(QString, catalogue);
        std::vector<std::string> names;
        for (const QString& name : wanted) names.push_back(name.toStdString());
        QCOMPARE(QString::fromStdString(reminder::catalogueFor(names)), catalogue);
    }

    // The tests' desktop reads Chinese (LC_MESSAGES=zh_CN.UTF-8; under Wine,
    // Windows' display languages follow that locale).
    void theSettingOverTheDesktop_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("fixedTranslated");
        QTest::addRow("unset: the desktop's, fixed texts as written") << "" << true << "zh_CN" << false;
        QTest::addRow("system: the desktop's, fixed texts too") << "system" << true << "zh_CN" << true;
        QTest::addRow("English") << "en" << true << "en" << true;
        QTest::addRow("Chinese, as a locale is written") << "zh_CN.UTF-8" << true << "zh_CN" << true;
        QTest::addRow("no catalogue: as if unset") << "fr" << false << "zh_CN" << false;
    }
    void theSettingOverTheDesktop() {
        QFETCH(QString, setting);
        QFETCH(bool, served);
        QFETCH(QString, language);
        QFETCH(bool, fixedTranslated);
        QCOMPARE(reminder::useLanguage(setting.toStdString()), served);
        QCOMPARE(QString::fromStdString(reminder::languageInUse()), language);
        QCOMPARE(reminder::fixedTextsTranslated(), fixedTranslated);
        reminder::useLanguage("");
    }

    void valuesAreFilledOnceFromTheLeft_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::addRow("in order") << "%1 at %2"
                                  << "postponed at 14:10";
        QTest::addRow("out of order") << "%2, %1"
                                      << "14:10, postponed";
        QTest::addRow("a number past the values stays") << "%1 %3 100%"
                                                        << "postponed %3 100%";
    }
    void valuesAreFilledOnceFromTheLeft() {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        QCOMPARE(QString::fromStdString(reminder::filled(text.toStdString(), {"postponed", "14:10"})), filled);
        // A value that holds a marker is not filled again.
        QCOMPARE(QString::fromStdString(reminder::filled("%1 %2", {"%2", "x"})), QString("%2 x"));
    }
};

QTEST_GUILESS_MAIN(TextsTest)
#include "texts_test.moc"
