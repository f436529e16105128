// GTK's default theme gives check boxes, radio buttons and edit boxes more
// padding than the places in the window description leave room for (they
// were laid out for Windows controls: a 13-px box, a 20-px edit box) and
// draws an edit box's selection while the box has no focus. Adjust it for this
// program's windows.
#pragma once

namespace sumwick {

// Call after the toolkit is initialised, with the window's text scale, and
// again when that scale changes; does nothing off GTK.
void useCompactControlStyle(double scale);

}  // namespace sumwick
