// The documentation against the program: every key of the settings table
// has its row in docs/settings.md, with what it allows and its default, and
// its line in --help; the options have their table in docs/command-line.md;
// no table or list names an entry twice, and each table lives in one page
// only, so an entry edited in one place cannot live on, stale, in another;
// and every link between the pages, and every picture, reaches its file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "command_line.h"
#include "english_terminal.h"
#include "settings_table.h"

namespace {

const QString kSourceDir = QStringLiteral(PAUZIO_SOURCE_DIR);

// A file of the source tree by its path from the top, "" if it cannot be read.
std::string sourceFile(const QString& path) {
    QFile file(kSourceDir + '/' + path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The pages a reader follows: the README, docs/ and the benchmark's.
QStringList pages() {
    QStringList paths{QStringLiteral("README.md"), QStringLiteral("bench/README.md")};
    for (const QString& name :
         QDir(kSourceDir + QStringLiteral("/docs")).entryList({QStringLiteral("*.md")}, QDir::Files))
        paths << QStringLiteral("docs/") + name;
    return paths;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The rows of a page's table under this header line, without the
// header and its rule; empty if there is no such table.
std::vector<std::string> tableRows(const std::string& text, const std::string& header) {
    std::vector<std::string> rows;
    const std::vector<std::string> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != header) continue;
        for (i += 2; i < lines.size() && lines[i].starts_with('|'); ++i) rows.push_back(lines[i]);
        break;
    }
    return rows;
}

// A row's first cell: "| `--start` | arms ..." gives "`--start`".
std::string firstCell(const std::string& row) {
    const std::size_t end = row.find(" |", 2);
    return row.substr(2, end == std::string::npos ? std::string::npos : end - 2);
}

// The items of --help's OPTIONS section: its lines indented by four.
std::vector<std::string> helpOptions(const std::string& help) {
    std::vector<std::string> items;
    bool inOptions = false;
    for (const std::string& line : linesOf(help)) {
        if (!line.empty() && line[0] != ' ') inOptions = line == "OPTIONS";
        if (inOptions && line.starts_with("    ") && line.size() > 4 && line[4] != ' ') items.push_back(line);
    }
    return items;
}

// Entries given more than once, "a, b".
std::string repeated(const std::vector<std::string>& entries) {
    std::map<std::string, int> seen;
    std::string twice;
    for (const std::string& entry : entries)
        if (++seen[entry] == 2) twice += (twice.empty() ? "" : ", ") + entry;
    return twice;
}

// The anchor GitHub gives a heading: lower case, spaces as hyphens, other
// ASCII punctuation dropped ("## One copy per session" gives
// "one-copy-per-session"); letters of other scripts stay.
std::string anchorOf(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_')
            anchor += static_cast<char>(std::tolower(byte));
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

// The anchors of a page's headings.
std::vector<std::string> anchorsOf(const std::string& text) {
    std::vector<std::string> anchors;
    for (const std::string& line : linesOf(text)) {
        const std::size_t hashes = line.find_first_not_of('#');
        if (hashes == 0 || hashes == std::string::npos || line[hashes] != ' ') continue;
        anchors.push_back(anchorOf(line.substr(hashes + 1)));
    }
    return anchors;
}

const std::string kSettingsHeader = "| key | what it does | allowed | default |";
const std::string kOptionsHeader = "| option | what it does |";
// Where each table lives.
const QString kSettingsPage = QStringLiteral("docs/settings.md");
const QString kOptionsPage = QStringLiteral("docs/command-line.md");

}  // namespace

class DocumentationTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    // The settings table is the program's, row for row: each key with what
    // it does, allows and defaults to, once; no row for a key the program
    // does not have. --help names each key with its default.
    void everyKeyIsDocumented() {
        const std::string help = reminder::detail::helpText();
        const std::vector<std::string> rows = tableRows(sourceFile(kSettingsPage), kSettingsHeader);
        QVERIFY2(!rows.empty(), "docs/settings.md has no settings table");
        std::vector<std::string> expected;
        for (const reminder::SettingKey& key : reminder::settingKeys()) {
            const std::string name(key.name);
            // A key that is unset by default says so in the table.
            const std::string byDefault = reminder::defaultValue(key);
            const std::string row = "| `" + name + "` | " + std::string(key.help) + " | " +
                                    reminder::allowedValues(key) + " | " + (byDefault.empty() ? "unset" : byDefault) +
                                    " |";
            expected.push_back(row);
            QVERIFY2(std::count(rows.begin(), rows.end(), row) == 1,
                     ("docs/settings.md does not have the row once: " + row).c_str());
            const std::string line = name + "=" + reminder::defaultValue(key);
            QVERIFY2(help.find(line) != std::string::npos, ("--help lacks " + line).c_str());
            QVERIFY2(help.find(reminder::allowedValues(key)) != std::string::npos, name.c_str());
            if (!key.option.empty())
                QVERIFY2(help.find("--" + std::string(key.option)) != std::string::npos, name.c_str());
        }
        for (const std::string& row : rows)
            QVERIFY2(std::find(expected.begin(), expected.end(), row) != expected.end(),
                     ("docs/settings.md's settings table has a row the program does not: " + row).c_str());
    }

    // Each key, option and item once in each list a reader looks one up in.
    void noEntryTwice_data() {
        QTest::addColumn<QString>("list");
        QTest::addRow("the settings table") << "settings";
        QTest::addRow("the option table") << "options";
        QTest::addRow("the options of --help") << "help";
    }

    void noEntryTwice() {
        QFETCH(QString, list);
        std::vector<std::string> entries;
        if (list == QLatin1String("help")) {
            entries = helpOptions(reminder::detail::helpText());
        } else {
            const bool settings = list == QLatin1String("settings");
            for (const std::string& row : tableRows(sourceFile(settings ? kSettingsPage : kOptionsPage),
                                                    settings ? kSettingsHeader : kOptionsHeader))
                entries.push_back(firstCell(row));
        }
        QVERIFY2(entries.size() > 3, "the list was not found");
        const std::string twice = repeated(entries);
        QVERIFY2(twice.empty(), ("listed twice: " + twice).c_str());
    }

    // A table has one page: a copy of it in another page (the README, say)
    // would go stale when the program changes.
    void eachTableInOnePage_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("page");
        QTest::addRow("the settings table") << QString::fromStdString(kSettingsHeader) << kSettingsPage;
        QTest::addRow("the option table") << QString::fromStdString(kOptionsHeader) << kOptionsPage;
    }

    void eachTableInOnePage() {
        QFETCH(QString, header);
        QFETCH(QString, page);
        for (const QString& path : pages()) {
            const bool has = !tableRows(sourceFile(path), header.toStdString()).empty();
            QVERIFY2(has == (path == page), qPrintable(path + (has ? " has " : " lacks ") + header));
        }
    }

    // Every relative link and picture of the pages names a file of the
    // source tree, and a link to a heading names one the page has.
    void everyLinkReachesItsFile() {
        const std::regex link(R"(\]\(([^)\s]+)\))");
        int links = 0;
        for (const QString& path : pages()) {
            const std::string text = sourceFile(path);
            QVERIFY2(!text.empty(), qPrintable(path + " cannot be read"));
            const QString folder = QFileInfo(path).path();
            for (auto match = std::sregex_iterator(text.begin(), text.end(), link); match != std::sregex_iterator();
                 ++match) {
                const std::string target = (*match)[1];
                if (target.find("://") != std::string::npos || target.starts_with("mailto:")) continue;
                const std::size_t hash = target.find('#');
                const std::string file = target.substr(0, hash);
                const QString linked = QDir::cleanPath(folder + '/' + QString::fromStdString(file));
                const std::string where = path.toStdString() + " links " + target;
                QVERIFY2(QFileInfo::exists(kSourceDir + '/' + linked), (where + ": no such file").c_str());
                if (hash != std::string::npos) {
                    const std::vector<std::string> anchors = anchorsOf(file.empty() ? text : sourceFile(linked));
                    QVERIFY2(std::find(anchors.begin(), anchors.end(), target.substr(hash + 1)) != anchors.end(),
                             (where + ": no such heading").c_str());
                }
                ++links;
            }
        }
        QVERIFY2(links > 5, "the pages' links were not found");
    }
};

QTEST_GUILESS_MAIN(DocumentationTest)
#include "documentation_test.moc"
