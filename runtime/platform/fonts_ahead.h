// The platform seam for the font system's start-up: where loading its
// configuration and caches takes a while (fontconfig reads some fifty files
// and the caches of every font folder), it is begun on a thread of its own
// before the application object connects to the display, and waited for
// once that is done, so that both happen at the same time. The fonts, the
// configuration and so every text are the same as without it.
#pragma once

namespace rt::detail::platform {

// Begins loading the font system's configuration, if the platform has one
// to load. Called once, before the application object exists.
void beginFontSystem();

// Waits until what beginFontSystem() began is done. Called once, after the
// application object exists and before the first window is built.
void fontSystemReady();

}  // namespace rt::detail::platform
