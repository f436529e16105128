// Captions fitted to the room their controls have: check-box and radio
// captions broken into lines where they are too wide, at a line pitch the
// box can hold, and the link label's caption shortened or its label widened.
// Places and sizes are in the window's logical pixels.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;
class wxGenericHyperlinkCtrl;

namespace sumwick {

// GTK check boxes do not wrap their captions: break the caption between
// characters where it does not fit beside the box. Starts from the whole
// caption, so a box fitted at another text scale is fitted afresh.
// `characterHeight` is the height of the font's characters in logical
// pixels, the closest the lines are ever set.
void fitCaption(wxWindow* box, const wxString& caption, const wxSize& size, int characterHeight);

// The link label shows the whole caption where it can: a caption wider than
// the label widens it about its own centre, as far as the strip from
// stripLeft to stripRight allows; an address too long even for the strip
// loses characters from its middle, never from its ends.
void fitLinkCaption(wxGenericHyperlinkCtrl* link, const wxString& maker, const wxString& address, wxRect place,
                    int stripLeft, int stripRight);

}  // namespace sumwick
