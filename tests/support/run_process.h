// Runs a program to its end for tests of whole processes: its exit code
// (-1 when it crashed or had to be killed after 20 s) and what it printed,
// its lines ending in a newline alone (Windows' text streams end them with
// a carriage return first).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

struct Outcome {
    int code = -1;
    QString out, err;
};

inline Outcome runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(20'000)) {
        process.kill();
        process.waitForFinished();
    }
    const auto text = [](const QByteArray& bytes) { return QString::fromUtf8(bytes).replace("\r\n", "\n"); };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

}  // namespace testing_support
