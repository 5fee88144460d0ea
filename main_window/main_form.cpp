#include "main_form.h"

#include "rest_form.h"
#include "schedule_words.h"

namespace main_window {

std::string informationText(const reminder::Schedule& schedule) {
    return "本软件间隔" + rest::intervalWords(schedule.intervalMinutes) + "全屏一次，全屏" +
           rest::breakWords(schedule.breakMinutes) + "\r\n适合办公室白领注意身体健康\r\n主页: github.com/pauzio/pauzio";
}

std::string noticeText(int seconds) {
    const std::string after = "后开始休息";
    if (seconds < 60) return std::to_string(seconds) + "秒" + after;
    const std::string minutes = std::to_string(seconds / 60);
    if (seconds % 60 == 0) return minutes + "分钟" + after;
    return minutes + "分" + std::to_string(seconds % 60) + "秒" + after;
}

std::string postponeText(int minutes) { return "推迟" + std::to_string(minutes) + "分钟"; }

const rt::FormDescription& form() {
    // The runtime keeps pointers into the description and its texts while
    // the window lives; each start-up builds them afresh.
    static std::string information;
    static rt::FormDescription description;
    information = informationText(reminder::launch().schedule);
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
                    .settings = {.text = kStartCaption, .visible = true, .tabStop = true},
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
