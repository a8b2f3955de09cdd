// The gallery of a resource library: every dialog, toolbar strip, bitmap,
// icon and cursor drawn into a PNG file, and one index.html that shows them
// by id with their captions, the menus as indented lists and the
// accelerator tables, so that a reviewer sees the whole interface at once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ztres_gallery {

struct GalleryReport {
    int pictures = 0;                   // PNG files written
    std::vector<std::wstring> failures; // one line for each resource that could not be drawn or saved
};

// Writes into an existing folder. The library must be loaded as a host loads
// it, and a display must be there: the dialogs are created and painted.
// COM must be initialised on the calling thread.
GalleryReport WriteGallery(HMODULE library, const std::wstring& folder);

}  // namespace ztres_gallery
