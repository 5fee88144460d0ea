#include "main_form.h"

namespace main_window {

const rt::FormDescription& form() {
    static const rt::FormDescription description{
        .id = kWindowId,
        .name = "mainWindow",
        .window =
            {
                .design = {50, 50, 219, 149},
                .centred = true,
                .visible = true,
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
                            .text = kInformationText,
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
                    .settings = {.visible = false, .interval = 0},
                    .bindings = {{rt::event::tick, &openRestWindow}},
                },
            },
    };
    return description;
}

}  // namespace main_window
