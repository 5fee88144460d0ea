#include "main_form.h"

#include "rest_form.h"
#include "schedule_words.h"
#include "texts.h"

namespace main_window {

using reminder::filled;
using reminder::translate;
using reminder::translateFixed;

std::string startCaption() { return translateFixed("MainWindow", "开始"); }

std::string stopCaption() { return translateFixed("MainWindow", "停止"); }

std::string tipTail() { return "\r\n-------------------\r\n" + translateFixed("TrayTip", "Pauzio在这里了 ^_^"); }

std::string informationText(const reminder::Schedule& schedule) {
    return filled(translateFixed("MainWindow", "本软件间隔%1全屏一次，全屏%2"),
                  {rest::intervalWords(schedule.intervalMinutes), rest::breakWords(schedule.breakMinutes)}) +
           "\r\n" + translateFixed("MainWindow", "适合办公室白领注意身体健康") + "\r\n" +
           filled(translateFixed("MainWindow", "主页: %1"), {"github.com/pauzio/pauzio"});
}

std::string noticeText(int seconds) {
    if (seconds < 60) return translate("Notice", "%n秒后开始休息", nullptr, seconds);
    // The count goes in a variable of its own: lupdate misses a text whose
    // count is an expression.
    const int minutes = seconds / 60;
    if (seconds % 60 == 0) return translate("Notice", "%n分钟后开始休息", nullptr, minutes);
    return filled(translate("Notice", "%1分%2秒后开始休息"), {std::to_string(minutes), std::to_string(seconds % 60)});
}

std::string postponeText(int minutes) { return translate("Notice", "推迟%n分钟", nullptr, minutes); }

std::string skipText() { return translate("Notice", "跳过"); }

std::string heldText() { return translate("Notice", "演示结束后开始休息"); }

const rt::FormDescription& form() {
    // The runtime keeps pointers into the description and its texts while
    // the window lives; each start-up builds them afresh.
    static std::string information, caption;
    static rt::FormDescription description;
    information = informationText(reminder::launch().schedule);
    caption = startCaption();
    description = rt::FormDescription{
        .id = kWindowId,
        .name = "mainWindow",
        .window =
            {
                .design = {50, 50, 219, 149},
                .centred = true,
                // Hidden at load: it is then shown minimised, never flashing up first.
                .visible = !reminder::launch().hidden,
                .title = kTitle,
                .border = rt::Border::fixed,
                .controlBox = true,
                .closeEnabled = true,
                .maximiseBox = false,
                .minimiseBox = true,
                .systemBackground = true,
                .picture = {},
                .pictureMode = rt::PictureMode::none,
                .escapeCloses = true,
                .ownTaskbarButton = true,
                .alwaysOnTop = false,
            },
        .bindings = {{rt::event::positionChanged, &minimiseToTray},
                     {rt::event::beingDestroyed, &removeTrayIcon},
                     {rt::event::trayNotification, &restoreFromTray}},
        .units =
            {
                {
                    .name = "编辑框1",
                    .kind = rt::UnitKind::editBox,
                    .rect = {8, 48, 192, 59},
                    .settings =
                        {
                            .text = information,
                            .visible = true,
                            .tabStop = true,
                            .multiLine = true,
                            .readOnly = true,
                            .staticEdge = true,
                            .textColour = 0x000000,
                            .backgroundColour = 0xFFFFFF,
                            .align = rt::HAlign::left,
                        },
                    .bindings = {},
                },
                {
                    .name = "按钮1",
                    .kind = rt::UnitKind::button,
                    .rect = {64, 8, 72, 32},
                    .settings = {.text = caption, .visible = true, .tabStop = true},
                    .bindings = {{rt::event::click, &startStop}},
                },
                {
                    .name = "时钟1",
                    .kind = rt::UnitKind::timer,
                    .rect = {},
                    .settings = {.visible = false, .interval = 0, .loads = rest::kWindowId},
                    .bindings = {{rt::event::tick, &openRestWindow}},
                },
            },
    };
    return description;
}

}  // namespace main_window
