#pragma once

// The volume key lives with the command outcome, which names the volume a window goes to.
#include "app/VolumeKey.h"
