// The ten option checks made before anything else. The first that fires
// shows its message and refuses the click; nothing about the range is checked.
#pragma once
#include "common/ports.h"

namespace sumwick {

bool validateOptions(const OptionControls& controls, MessageBoxes& messages);

}  // namespace sumwick
