// Runs a program to its end for tests of whole processes: its exit code
// (-1 when it crashed or had to be killed after 20 s) and what it printed.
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
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace testing_support
