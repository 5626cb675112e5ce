// Kept so the game's includes stay as they were: the file lives in platform/base/.
#pragma once

#include "platform/base/Assets.h"  // IWYU pragma: export
