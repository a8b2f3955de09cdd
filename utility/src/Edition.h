// The editions of the product line. Each has a bit in the edition flags and
// a code that chooses its registry keys; a build is made for one edition.
#pragma once

enum EditionFlag : int {
    kEditionFlagKaven = 1,
    kEditionFlagPirsen = 2,
    kEditionFlagOrlo = 4,
    kEditionFlagDrave = 8,
    kEditionFlagVeko = 16,
    kEditionFlagKt9 = 32,
};

enum EditionType : int {
    kEditionTypeKaven = 0,
    kEditionTypePirsen = 1,
    kEditionTypeDrave = 2,
    kEditionTypeOrlo = 3,
    kEditionTypeVeko = 4,
    kEditionTypeDemoData = 5,
    kEditionTypeRigDesk = 6,
    kEditionTypeKt9 = 7,
};

// This build's edition.
constexpr int kBuildEditionFlags = kEditionFlagDrave;
constexpr int kBuildEditionType = kEditionTypeDrave;
constexpr const wchar_t* kBuildEditionWord = L"DRAVE";
