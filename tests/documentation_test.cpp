// The README and --help against the program: every key of the settings
// table has its row in the README's table, with what it allows and its
// default, and its line in --help; and no table or list names an entry
// twice, so an entry edited in one place cannot live on, stale, in another.
#include <QFile>
#include <QtTest>
#include <map>
#include <string>
#include <vector>

#include "command_line.h"
#include "english_terminal.h"
#include "settings_table.h"

namespace {

std::string readme() {
    QFile file(QStringLiteral(PAUZIO_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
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

// The rows of the README's table under this header line, without the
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

const std::string kSettingsHeader = "| key | what it does | allowed | default |";
const std::string kOptionsHeader = "| option | what it does |";

}  // namespace

class DocumentationTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    // The README's settings table is the program's, row for row: each key
    // with what it does, allows and defaults to, once; no row for a key the
    // program does not have. --help names each key with its default.
    void everyKeyIsDocumented() {
        const std::string help = reminder::detail::helpText();
        const std::vector<std::string> rows = tableRows(readme(), kSettingsHeader);
        QVERIFY2(!rows.empty(), "README.md has no settings table");
        std::vector<std::string> expected;
        for (const reminder::SettingKey& key : reminder::settingKeys()) {
            const std::string name(key.name);
            const std::string row = "| `" + name + "` | " + std::string(key.help) + " | " +
                                    reminder::allowedValues(key) + " | " + reminder::defaultValue(key) + " |";
            expected.push_back(row);
            QVERIFY2(std::count(rows.begin(), rows.end(), row) == 1,
                     ("README.md does not have the row once: " + row).c_str());
            const std::string line = name + "=" + reminder::defaultValue(key);
            QVERIFY2(help.find(line) != std::string::npos, ("--help lacks " + line).c_str());
            QVERIFY2(help.find(reminder::allowedValues(key)) != std::string::npos, name.c_str());
            if (!key.option.empty())
                QVERIFY2(help.find("--" + std::string(key.option)) != std::string::npos, name.c_str());
        }
        for (const std::string& row : rows)
            QVERIFY2(std::find(expected.begin(), expected.end(), row) != expected.end(),
                     ("README.md's settings table has a row the program does not: " + row).c_str());
    }

    // Each key, option and item once in each list a reader looks one up in.
    void noEntryTwice_data() {
        QTest::addColumn<QString>("list");
        QTest::addRow("the README's settings table") << "settings";
        QTest::addRow("the README's option table") << "options";
        QTest::addRow("the options of --help") << "help";
    }

    void noEntryTwice() {
        QFETCH(QString, list);
        std::vector<std::string> entries;
        if (list == QLatin1String("help")) {
            entries = helpOptions(reminder::detail::helpText());
        } else {
            for (const std::string& row : tableRows(readme(), list == "settings" ? kSettingsHeader : kOptionsHeader))
                entries.push_back(firstCell(row));
        }
        QVERIFY2(entries.size() > 3, "the list was not found");
        const std::string twice = repeated(entries);
        QVERIFY2(twice.empty(), ("listed twice: " + twice).c_str());
    }
};

QTEST_GUILESS_MAIN(DocumentationTest)
#include "documentation_test.moc"
