// Where the main dialog puts its pages and its icon. Signed arithmetic whose
// division truncates toward zero, so that odd or negative differences land
// where the dialog has always put them.
#pragma once

#include <windows.h>

// The left edge that centres something `width` wide in `area`.
inline int CentredLeft(const RECT& area, int width)
{
    return area.left + ((area.right - area.left) - width) / 2;
}

// The offset that centres an icon `iconExtent` long in `extent`; the +1
// rounds odd differences up.
inline int IconOffset(int extent, int iconExtent)
{
    return (extent - iconExtent + 1) / 2;
}
