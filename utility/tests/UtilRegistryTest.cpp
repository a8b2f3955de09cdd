// The registry helper on Wine's registry: which key each request deletes or
// reads, which requests it refuses, and that nothing else in a populated
// tree changes. Every case compares the whole watched tree before and after.
#include "Edition.h"
#include "UtilRegistry.h"

#include "support/RegistryTree.h"
#include "zt_testing/CStringText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using utiltest::Difference;
using utiltest::kFamilyRoots;
using utiltest::kMachineRoot;
using utiltest::kUserRoot;
using utiltest::PlantKey;
using utiltest::ReadTree;
using utiltest::RegistryTree;
using utiltest::Without;

// A type value that every helper is expected to refuse, listed beside the edition types and -1 in
// each table.
constexpr int kNoSuchType = 8;

// restorer_ is built before SetUp runs, so its snapshot predates the populated tree and its
// destructor removes the planted keys along with whatever a test changed.
class RegistryHelper : public testing::Test {
protected:
    void SetUp() override { utiltest::PlantPopulatedTree(); }

    // Runs a deletion on the populated tree with a key planted at `key` (a
    // path below the user's root; nullptr: none). It must delete exactly
    // that key when `deleted`, and change nothing otherwise; a second run
    // then finds nothing to delete.
    template <class Deletion>
    static void ExpectDeletes(const wchar_t* key, bool deleted, Deletion deletion)
    {
        // Planting before the snapshot puts the key in `before`; a refused request then proves it
        // was left alone.
        if (key != nullptr)
            PlantKey(kUserRoot + key);
        const RegistryTree before = ReadTree(kFamilyRoots);
        EXPECT_EQ(deletion(), deleted ? TRUE : FALSE);
        // The expected tree drops the key and everything below it, e.g. its Layout sub-key, so a
        // deletion that left the sub-key or also removed a sibling such as "28.0 old" shows in
        // Difference.
        const RegistryTree after = deleted ? Without(before, kUserRoot + key) : before;
        EXPECT_EQ(Difference(ReadTree(kFamilyRoots), after), "");
        if (deleted) {
            // The second call must also leave the tree as it was, without recreating the key.
            EXPECT_EQ(deletion(), FALSE) << "a missing key is not deleted";
            EXPECT_EQ(Difference(ReadTree(kFamilyRoots), after), "");
        }
    }

    // Declared before registry_, so it is destroyed last and puts the watched roots back after the
    // helper is gone.
    const utiltest::RegistryRestorer restorer_{kFamilyRoots};
    const CUtilRegistry registry_;
};

TEST_F(RegistryHelper, SettingsKeyOfEditionVersionAndModeIsDeletedOrRefused)
{
    struct Case {
        int type;
        int version;
        BOOL batch;
        const wchar_t* key;  // the key deleted, or the one at the path a refused request would take
        bool deleted;
    };
    // Refused rows still plant their key, so a helper that deleted it anyway would change the
    // tree; e.g. DRAVE version 29 plants \ztcore\DRAVE\29.0 and expects FALSE with the key still
    // there. The DRAVE and ORLO rows show their path ignores the batch flag.
    const Case cases[] = {
        // The main editions: versions 1 to 28; a batch key for KAVEN and PIRSEN only.
        {kEditionTypeKaven, 28, FALSE, L"\\ztcore\\KAVEN\\28.0", true},
        {kEditionTypeKaven, 28, TRUE, L"\\ztcore\\KAVEN\\Batch\\28.0", true},
        {kEditionTypeKaven, 1, FALSE, L"\\ztcore\\KAVEN\\1.0", true},
        {kEditionTypeKaven, 2, 7, L"\\ztcore\\KAVEN\\Batch\\2.0", true},  // any non-zero flag is set
        {kEditionTypeKaven, 0, FALSE, L"\\ztcore\\KAVEN\\0.0", false},
        {kEditionTypeKaven, 29, TRUE, L"\\ztcore\\KAVEN\\Batch\\29.0", false},
        {kEditionTypePirsen, 27, TRUE, L"\\ztcore\\PIRSEN\\Batch\\27.0", true},
        {kEditionTypePirsen, 29, FALSE, L"\\ztcore\\PIRSEN\\29.0", false},
        {kEditionTypeDrave, 28, FALSE, L"\\ztcore\\DRAVE\\28.0", true},
        {kEditionTypeDrave, 28, TRUE, L"\\ztcore\\DRAVE\\28.0", true},
        {kEditionTypeDrave, 2, 7, L"\\ztcore\\DRAVE\\2.0", true},
        {kEditionTypeDrave, 0, FALSE, L"\\ztcore\\DRAVE\\0.0", false},
        {kEditionTypeDrave, -1, FALSE, L"\\ztcore\\DRAVE\\-1.0", false},
        {kEditionTypeDrave, 29, FALSE, L"\\ztcore\\DRAVE\\29.0", false},
        {kEditionTypeOrlo, 28, TRUE, L"\\ztcore\\ORLO\\28.0", true},
        {kEditionTypeOrlo, 29, FALSE, L"\\ztcore\\ORLO\\29.0", false},
        // Veko: versions 1 to 15; KT9: 1 to 8.
        {kEditionTypeVeko, 15, FALSE, L"\\ztcore\\Veko\\15.0", true},
        {kEditionTypeVeko, 15, TRUE, L"\\ztcore\\Veko\\Batch\\15.0", true},
        {kEditionTypeVeko, 16, FALSE, L"\\ztcore\\Veko\\16.0", false},
        {kEditionTypeKt9, 8, FALSE, L"\\ztcore\\KT9\\8.0", true},
        {kEditionTypeKt9, 8, TRUE, L"\\ztcore\\KT9\\Batch\\8.0", true},
        {kEditionTypeKt9, 9, TRUE, L"\\ztcore\\KT9\\Batch\\9.0", false},
        // Types without a settings key.
        {kEditionTypeDemoData, 28, FALSE, nullptr, false},
        {kEditionTypeRigDesk, 1, TRUE, nullptr, false},
        {kNoSuchType, 28, FALSE, nullptr, false},
        {-1, 28, FALSE, nullptr, false},
    };
    // Cases share one fixture tree: a refused case's planted key stays for later cases, which the
    // next snapshot simply includes.
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", version " + std::to_string(c.version) +
                     (c.batch ? ", batch" : ""));
        // The lambda captures the case by reference and is called once, or twice when a deletion
        // is expected.
        ExpectDeletes(c.key, c.deleted, [&] { return registry_.DeleteSettingsKey(c.type, c.version, c.batch); });
    }
}

TEST_F(RegistryHelper, JobMarshalKeyOfVersion3IsDeletedForEditionsThatHaveOne)
{
    struct Case {
        int type;
        const wchar_t* key;
        bool deleted;
    };
    // The populated tree already holds JobMarshal\<edition>\3.0 for all six editions, and planting
    // again rewrites the same values, so the DRAVE and ORLO keys must simply survive.
    const Case cases[] = {
        {kEditionTypeKaven, L"\\JobMarshal\\KAVEN\\3.0", true},
        {kEditionTypePirsen, L"\\JobMarshal\\PIRSEN\\3.0", true},
        {kEditionTypeVeko, L"\\JobMarshal\\Veko\\3.0", true},
        {kEditionTypeKt9, L"\\JobMarshal\\KT9\\3.0", true},
        {kEditionTypeDrave, L"\\JobMarshal\\DRAVE\\3.0", false},
        {kEditionTypeOrlo, L"\\JobMarshal\\ORLO\\3.0", false},
        {kEditionTypeDemoData, nullptr, false},
        {kEditionTypeRigDesk, nullptr, false},
        {kNoSuchType, nullptr, false},
        {-1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        ExpectDeletes(c.key, c.deleted, [&] { return registry_.DeleteJobMarshalKey(c.type); });
    }
}

TEST_F(RegistryHelper, SettingsKeyPathTakesAnyVersionAndIsLeftAloneForTypesWithoutOne)
{
    struct Case {
        int type;
        int version;
        BOOL batch;
        const wchar_t* path;  // nullptr: refused
    };
    // Building the path checks no version range: 0, -1 and 123456 are written as given with ".0",
    // and only the batch rows of editions that have a batch key get "Batch".
    const Case cases[] = {
        {kEditionTypeDrave, 0, FALSE, L"SOFTWARE\\Brevik Technology\\ztcore\\DRAVE\\0.0"},
        {kEditionTypeDrave, -1, TRUE, L"SOFTWARE\\Brevik Technology\\ztcore\\DRAVE\\-1.0"},
        {kEditionTypeKt9, 40, TRUE, L"SOFTWARE\\Brevik Technology\\ztcore\\KT9\\Batch\\40.0"},
        {kEditionTypeOrlo, 123456, TRUE, L"SOFTWARE\\Brevik Technology\\ztcore\\ORLO\\123456.0"},
        {kEditionTypeDemoData, 28, FALSE, nullptr},
        {kEditionTypeRigDesk, 28, TRUE, nullptr},
        {kNoSuchType, 28, FALSE, nullptr},
        {-1, 28, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", version " + std::to_string(c.version));
        // The sentinel shows whether a refused call wrote into the output at all.
        CString path = L"as it was";
        EXPECT_EQ(registry_.BuildSettingsKeyPath(path, c.type, c.version, c.batch), c.path != nullptr ? TRUE : FALSE);
        EXPECT_CSTRING_EQ(path, c.path != nullptr ? c.path : L"as it was");
    }
}

TEST_F(RegistryHelper, InstallDirIsReadFromTheMachinesKeyOfEditionAndVersion)
{
    struct Case {
        int type;
        int major;
        int minor;
        const wchar_t* key;  // the key read, or the one at the path a refused request would take
        bool read;
    };
    // Rows give each edition's machine key: some are a sub-key of one shared key, others a key of
    // their own; the minor number follows the dot, e.g. 3.2. Major 40 is read, while major 0 and
    // minor -1 are refused.
    const Case cases[] = {
        {kEditionTypeKaven, 28, 0, L"\\ZELTRA\\KAVEN\\28.0", true},
        {kEditionTypePirsen, 28, 0, L"\\ZELTRA\\PIRSEN\\28.0", true},
        {kEditionTypeDrave, 28, 0, L"\\ZELTRA\\DRAVE\\28.0", true},
        {kEditionTypeOrlo, 1, 0, L"\\ZELTRA\\ORLO\\1.0", true},
        {kEditionTypeVeko, 28, 0, L"\\ZELTRA Veko\\28.0", true},
        {kEditionTypeDemoData, 3, 2, L"\\ZELTRA DemoData\\3.2", true},
        {kEditionTypeRigDesk, 1, 0, L"\\RigDesk\\1.0", true},
        {kEditionTypeKt9, 8, 1, L"\\ZELTRA KT9\\8.1", true},
        {kEditionTypeDrave, 40, 0, L"\\ZELTRA\\DRAVE\\40.0", true},
        {kEditionTypeDrave, 0, 0, L"\\ZELTRA\\DRAVE\\0.0", false},
        {kEditionTypeDrave, 28, -1, L"\\ZELTRA\\DRAVE\\28.-1", false},
        {kNoSuchType, 28, 0, nullptr, false},
        {-1, 28, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", version " + std::to_string(c.major) + "." +
                     std::to_string(c.minor));
        // Clearing the machine root leaves only this case's value there; the restorer puts the
        // original back at the end.
        utiltest::DeleteTree(kMachineRoot);
        const std::wstring installed = c.key != nullptr ? std::wstring(L"C:\\Machine") + c.key : L"";
        if (c.key != nullptr) {
            utiltest::WriteString(kMachineRoot + c.key, L"InstallDir", installed);
            // The same value under the user's root holds another folder, so reading HKCU instead
            // of the machine key shows as a wrong folder.
            utiltest::WriteString(kUserRoot + c.key, L"InstallDir", L"C:\\User's own");
        }
        const RegistryTree before = ReadTree(kFamilyRoots);
        CString folder = L"as it was";
        EXPECT_EQ(registry_.GetInstallDir(c.type, c.major, c.minor, folder), c.read ? TRUE : FALSE);
        EXPECT_CSTRING_EQ(folder, c.read ? installed : L"as it was");
        // Reading must leave every watched key as it was.
        EXPECT_EQ(Difference(ReadTree(kFamilyRoots), before), "");
    }
}

TEST_F(RegistryHelper, InstallDirThatCannotBeReadLeavesTheFolderAsItWas)
{
    const std::wstring key = kMachineRoot + L"\\ZELTRA\\DRAVE\\28.0";
    struct Case {
        const char* what;
        void (*prepare)(const std::wstring& key);
    };
    // The captureless lambdas convert to the function pointer in Case; the last row writes a
    // number under the right name, which must also be refused.
    const Case cases[] = {
        {"no key", [](const std::wstring&) {}},
        {"no InstallDir value", [](const std::wstring& k) { utiltest::WriteString(k, L"Other", L"C:\\Other"); }},
        {"InstallDir not a string", [](const std::wstring& k) { utiltest::WriteDword(k, L"InstallDir", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        utiltest::DeleteTree(kMachineRoot);
        c.prepare(key);
        CString folder = L"as it was";
        EXPECT_EQ(registry_.GetInstallDir(kEditionTypeDrave, 28, 0, folder), FALSE);
        EXPECT_CSTRING_EQ(folder, L"as it was");
    }
}

TEST_F(RegistryHelper, CreatesNothingWhenTheFamilysKeysAreMissing)
{
    // With both roots gone, the checks below would see a root recreated by any of the four calls.
    utiltest::DeleteTree(kUserRoot);
    utiltest::DeleteTree(kMachineRoot);
    CString folder;
    EXPECT_EQ(registry_.DeleteSettingsKey(kEditionTypeDrave, 28, FALSE), FALSE);
    EXPECT_EQ(registry_.DeleteSettingsKey(kEditionTypeKaven, 28, TRUE), FALSE);
    EXPECT_EQ(registry_.DeleteJobMarshalKey(kEditionTypeKaven), FALSE);
    EXPECT_EQ(registry_.GetInstallDir(kEditionTypeDrave, 28, 0, folder), FALSE);
    EXPECT_FALSE(utiltest::KeyExists(kUserRoot));
    EXPECT_FALSE(utiltest::KeyExists(kMachineRoot));
}

}  // namespace
