// How the tests read an autostart entry back, as the desktops do: the Exec
// key by the Desktop Entry Specification's rules, desktop-file-validate, and
// GLib (python3-gi), which launches the entry as GNOME and Xfce would.
#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <optional>

#include "run_process.h"

namespace autostart_reading {

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The arguments of an Exec value: the string escapes first (backslash and
// s, n, t, r or a second backslash), then arguments split at spaces, "..."
// quoting with a backslash before " ` $ and itself inside, and %% for a %.
// Nothing when the value breaks a rule, holds a field code, or has another
// backslash that the rules leave ambiguous.
inline std::optional<QStringList> execArguments(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        const qsizetype known = QStringLiteral("sntr\\").indexOf(next);
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (known < 0) return std::nullopt;  // ambiguous: readers differ on it
        text += QStringLiteral(" \n\t\r\\")[known];
        ++i;
    }
    QStringList arguments;
    QString argument;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i], next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == '%' && next != '%') return std::nullopt;
        if (c == '%' || (quoted && c == '\\' && QStringLiteral("\"`$\\").contains(next))) {
            argument += next;
            started = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && c == ' ') {
            if (started) arguments << argument;
            argument.clear();
            started = false;
        } else if (c == '\\' || (!quoted && QStringLiteral("\t\n'><~|&;$*?#()`").contains(c))) {
            return std::nullopt;  // a reserved character outside quotes, or a lone backslash
        } else {
            argument += c;
            started = true;
        }
    }
    if (quoted) return std::nullopt;
    if (started) arguments << argument;
    return arguments;
}

// What desktop-file-validate says against the entry; empty when it is happy
// or not installed (Debian package desktop-file-utils).
inline QString validatorComplaint(const QString& entry) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) return {};
    const auto outcome = testing_support::runProcess(validator, {entry}, QProcessEnvironment::systemEnvironment());
    const QString report = outcome.out + outcome.err;
    if (outcome.code == 0 && !report.contains("error:") && !report.contains("warning:")) return {};
    return "desktop-file-validate: " + report;
}

// A python3 with GLib's introspection (python3-gi), or empty: the first on
// PATH may be another one (a virtual environment, pyenv).
inline QString pythonWithGlib() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& python : {QStandardPaths::findExecutable("python3"), QStringLiteral("/usr/bin/python3")})
        if (!python.isEmpty() && testing_support::runProcess(python, {"-c", "import gi"}, env).code == 0) return python;
    return {};
}

// Launches the entry through Gio.DesktopAppInfo and returns what the
// started program wrote to record (the program is meant to be a recorder),
// or a line starting with "GLib" when GLib would not read or launch it.
inline QString launchThroughGlib(const QString& python, const QString& entry, const QString& record) {
    static const char kLaunch[] = R"(
import os, sys, time, gi
gi.require_version('Gio', '2.0')
from gi.repository import Gio
try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:
    sys.exit('GLib reads no application from the entry')
info.launch([], None)
for _ in range(500):
    if os.path.exists(os.environ['RECORD']):
        break
    time.sleep(0.02)
)";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RECORD", record);
    const auto outcome = testing_support::runProcess(python, {"-c", kLaunch, entry}, env);
    if (outcome.code != 0) return "GLib: " + outcome.err;
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return "GLib launched nothing that ran";
    return QString::fromUtf8(file.readAll());
}

// What is wrong with the entry written for program; empty when every reader
// runs exactly program with --start --hidden. Where GLib is at hand the
// entry is launched, with program swapped for a recorder of its arguments
// (which writes its record into the folder scratch).
inline QString entryProblem(const QString& entry, const QByteArray& program, const QString& scratch) {
    const QString text = QString::fromUtf8(readAll(entry));
    const QStringList execs = text.split('\n').filter(QRegularExpression("^Exec="));
    if (execs.size() != 1) return "not one Exec key:\n" + text;
    const QStringList expected{QString::fromUtf8(program), "--start", "--hidden"};
    if (execArguments(execs[0].mid(5)) != expected) return "Exec reads otherwise: " + execs[0];
    if (const QString complaint = validatorComplaint(entry); !complaint.isEmpty()) return complaint;
    static const QString python = pythonWithGlib();
    if (python.isEmpty()) {
        QWARN("no python3 with python3-gi; the entry is not launched through GLib");
        return {};
    }
    std::filesystem::remove(program.toStdString());  // a link to the build's program: never written through
    const QString recorder = QString::fromUtf8(program);
    if (!writeFile(recorder,
                   "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >\"$RECORD.part\" && mv \"$RECORD.part\" \"$RECORD\"\n") ||
        !QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return "cannot put a recorder at " + recorder;
    const QString ran = launchThroughGlib(python, entry, scratch + "/record");
    return ran == expected.join('\n') + '\n' ? QString() : "GLib ran otherwise: " + ran;
}

}  // namespace autostart_reading
