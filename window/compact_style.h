// GTK's default theme gives check boxes, radio buttons and edit boxes more
// padding than the places in the window description leave room for (they
// were laid out for Windows controls: a 13-px box, a 20-px edit box), draws
// an edit box's selection while the box has no focus, and sets wrapped
// captions at a line pitch too wide for their boxes. Adjust it for this
// program's windows.
#pragma once

class wxWindow;

namespace sumwick {

// Call once after the toolkit is initialised; does nothing off GTK.
void useCompactControlStyle();

// Sets the lines of a check box's or radio button's caption `pitch` pixels
// apart. Does nothing off GTK or where Pango cannot set a line height.
void setCaptionLinePitch(wxWindow* button, int pitch);

}  // namespace sumwick
