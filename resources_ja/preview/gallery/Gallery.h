// The gallery of a resource library: every dialog, toolbar strip, bitmap,
// icon and cursor drawn into a PNG file, and one index.html that shows them
// by id with their captions, the menus as indented lists and the
// accelerator tables, so that a reviewer sees the whole interface at once.
#pragma once

#include <string>
#include <vector>

namespace ztres_gallery {

struct GalleryReport {
    int pictures = 0;                   // PNG files written
    std::vector<std::wstring> failures; // one line for each resource that could not be drawn or saved
};

// Loads the library as a host loads it and writes into an existing folder.
// A display must be there, since the dialogs are created and painted, and
// COM initialised on the calling thread.
GalleryReport WriteGallery(const std::wstring& libraryPath, const std::wstring& folder);

}  // namespace ztres_gallery
