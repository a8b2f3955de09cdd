// ztres_gallery <folder> [library]: draws the resource set of ztres_ja.dll
// (found beside the program, or the library named) into PNG files with an index.html in the folder,
// which is created when it does not exist.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "Gallery.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: ztres_gallery <folder> [library]\n", stderr);
        return 2;
    }
    const std::wstring folder = argv[1];
    const std::wstring libraryPath = argc == 3 ? argv[2] : L"ztres_ja.dll";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "ztres_gallery: cannot create %ls\n", folder.c_str());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ztres_gallery::GalleryReport report = ztres_gallery::WriteGallery(libraryPath, folder);
    CoUninitialize();
    for (const std::wstring& failure : report.failures)
        std::fprintf(stderr, "ztres_gallery: %ls\n", failure.c_str());
    std::printf("ztres_gallery: %d pictures\n", report.pictures);
    return report.failures.empty() ? 0 : 1;
}
