// GTK's own theme, Adwaita, draws the check mark and the radio bullet from
// SVG files first, with the same marks drawn at 16 px as PNG as its fallback.
// The SVG loads librsvg at the first checked box: about 20 ms and 7 MB. At a
// scale of 1 the PNG gives the same pixels.
#pragma once

namespace sumwick {

// Call once after the toolkit is initialised. Points Adwaita's marks at its
// PNG; does nothing with another theme or on a scaled display.
void useThemeMarksWithoutSvg();

}  // namespace sumwick
