#include "rest_form.h"

#include "countdown.h"
#include "embedded.h"
#include "schedule_words.h"

namespace rest {

const rt::FormDescription& form() {
    // The runtime keeps pointers into the description and its texts while
    // the window lives; each start-up builds them afresh, the caption
    // naming this run's break length.
    static std::string instructions;
    static rt::FormDescription description;
    instructions = restInstructions(reminder::launch().schedule);
    description = rt::FormDescription{
        .id = kWindowId,
        .name = "restWindow",
        .window =
            {
                .design = {50, 50, 531, 366},
                .centred = true,
                .visible = true,
                .title = "",
                .border = rt::Border::none,
                .controlBox = true,
                .closeEnabled = true,
                .maximiseBox = false,
                .minimiseBox = false,
                .systemBackground = false,
                .background = 0x000000,
                .picture = assets::restPicture(),
                .pictureMode = rt::PictureMode::stretch,
                .escapeCloses = true,
                .ownTaskbarButton = true,
                .alwaysOnTop = false,
            },
        .bindings = {{rt::event::creation, &onCreated},
                     {rt::event::positionChanged, &onPositionChanged},
                     {rt::event::sizeChanged, &onSizeChanged}},
        .units =
            {
                {
                    .name = "时钟1",
                    .kind = rt::UnitKind::timer,
                    .rect = {16, 96, 40, 40},
                    .settings = {.visible = false, .interval = 0},
                    .bindings = {{rt::event::tick, &countdownTick}},
                },
                {
                    .name = "标签1",
                    .kind = rt::UnitKind::label,
                    .rect = {120, 144, 344, 80},
                    .settings =
                        {
                            .text = instructions,
                            .visible = true,
                            .tabStop = false,
                            // Linux has no SimSun: a Song-style face of the
                            // same metrics keeps all three lines in 80 px.
                            .fontFamilies = {"SimSun", "宋体", "AR PL UMing CN"},
                            .fontPixelSize = 21,
                            .fontWeight = 400,
                            .textColour = 0xC0C0C0,
                            .backgroundColour = 0x000000,
                            .align = rt::HAlign::centre,
                            .wordWrap = true,
                        },
                    .bindings = {},
                },
            },
    };
    return description;
}

}  // namespace rest
