// What the display shows in a rectangle of the screen, read back from the X
// server: the pixels a user sees, after the toolkit has drawn them.
#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace sumwick::test {

wxImage screenPixels(const wxRect& screenRect);

}  // namespace sumwick::test
