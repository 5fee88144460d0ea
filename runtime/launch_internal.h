// This run's launch as the runtime holds it: handleCommandLine writes it
// once, before any display opens; everything else reads it through launch().
#pragma once

#include "launch.h"

namespace rt::detail {

Launch& launchState();

}  // namespace rt::detail
