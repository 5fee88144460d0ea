// Runs one QtTest object on Qt's offscreen platform with the monitors it
// is given, in a temporary folder of its own that is removed afterwards.
// The offscreen platform adds its screens in the order of their names, so
// the first name is the primary monitor's.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QRect>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_screens {

using Screen = std::pair<std::string, QRect>;

// `prepare` gets the folder before the application starts (for settings
// files and their environment).
template <typename Test, typename Prepare>
int runOnScreens(int argc, char** argv, const std::string& name, const std::vector<Screen>& screens, Prepare prepare) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pauzio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream json(folder / "screens.json");
        json << R"({"screens": [)";
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const QRect& r = screens[i].second;
            json << (i ? ", " : "") << R"({"name": ")" << screens[i].first << R"(", "x": )" << r.x() << R"(, "y": )"
                 << r.y() << R"(, "width": )" << r.width() << R"(, "height": )" << r.height() << "}";
        }
        json << "]}";
    }
    // Qt splits the platform's name and arguments at every colon, so a path
    // with a Windows drive letter ("C:/...") cannot be given: the file is
    // named from its own folder then, current while the platform starts.
    const std::filesystem::path config = folder / "screens.json";
    const bool hasColon = config.string().find(':') != std::string::npos;
    qputenv("QT_QPA_PLATFORM",
            QByteArray("offscreen:configfile=") + (hasColon ? "screens.json" : config.string().c_str()));
    prepare(folder);
    int code = 0;
    {
        const std::filesystem::path current = std::filesystem::current_path();
        if (hasColon) std::filesystem::current_path(folder);
        QApplication app(argc, argv);
        if (hasColon) std::filesystem::current_path(current);
        Test test;
        code = QTest::qExec(&test, argc, argv);
    }
    std::filesystem::remove_all(folder);
    return code;
}

}  // namespace testing_screens
