// Loading and unloading the library beside the ztdll stand-in: the four calls
// that hand the tables over, the tables' lifetime, the locale, and what the
// library exports and imports.
#include <windows.h>

#include <gtest/gtest.h>

#include <locale.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/LoadedResLibrary.h"

namespace {

using ztres_testing::LoadedResLibrary;
using ztres_testing::ReceivedTable;
using ztres_testing::RecordedCalls;

// Stops the test when the library failed to load, and prints the loader's error.
#define ASSERT_LOADED(library) \
    ASSERT_NE((library).Module(), nullptr) << "LoadLibraryW failed: " << (library).LoadError()

// --- The library's PE image, as the loader mapped it

const BYTE* ImageBase(HMODULE module)
{
    // A module handle is the address at which the loader mapped the image, so header offsets and
    // RVAs are added to it.
    return reinterpret_cast<const BYTE*>(module);
}

const IMAGE_DATA_DIRECTORY& DataDirectory(HMODULE module, int entry)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(ImageBase(module));
    // e_lfanew locates the NT headers. They are read with the 32-bit layout, so the library is
    // taken to be a 32-bit image.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(ImageBase(module) + dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[entry];
}

template <typename T>
const T* AtRva(HMODULE module, DWORD rva)
{
    return reinterpret_cast<const T*>(ImageBase(module) + rva);
}

// What the module imports from one library: names, or "#<ordinal>" for an
// import by ordinal. Reads the lookup table, which binding leaves intact.
std::vector<std::string> ImportsFrom(HMODULE module, const char* library)
{
    std::vector<std::string> names;
    const IMAGE_DATA_DIRECTORY& directory = DataDirectory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    // A zero address means there is no import directory, which gives an empty list.
    if (directory.VirtualAddress == 0)
        return names;
    // The descriptor array ends at an entry whose name RVA is zero.
    for (auto* entry = AtRva<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        // Names are matched without regard to case, and every descriptor naming the library adds
        // its entries.
        if (_stricmp(AtRva<char>(module, entry->Name), library) != 0)
            continue;
        // OriginalFirstThunk is the lookup table. The import address table at FirstThunk holds
        // resolved addresses once the module has loaded.
        for (auto* thunk = AtRva<IMAGE_THUNK_DATA32>(module, entry->OriginalFirstThunk);
             thunk->u1.AddressOfData != 0; ++thunk) {
            // The high bit marks an import by ordinal; otherwise the value is the RVA of a
            // hint-and-name entry.
            if (IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal))
                names.push_back("#" + std::to_string(IMAGE_ORDINAL32(thunk->u1.Ordinal)));
            else
                names.push_back(AtRva<IMAGE_IMPORT_BY_NAME>(module, thunk->u1.AddressOfData)->Name);
        }
    }
    return names;
}

// --- Where the tables lie

MEMORY_BASIC_INFORMATION Query(const void* address)
{
    MEMORY_BASIC_INFORMATION info = {};
    // If the query fails, info stays zeroed, so InImage and Writable both come out false.
    VirtualQuery(address, &info, sizeof info);
    return info;
}

bool InImage(HMODULE module, const void* address)
{
    // Every page of a mapped image shares the allocation base that the module handle names, so
    // stack or heap addresses do not match.
    return Query(address).AllocationBase == module;
}

bool Writable(const void* address)
{
    // Any of the four writable protections counts, copy-on-write included.
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return (Query(address).Protect & writable) != 0;
}

// --- The C runtime's locale, which the library shares with its host

std::wstring CurrentLocale()
{
    const wchar_t* name = _wsetlocale(LC_ALL, nullptr);
    return name ? name : L"";
}

std::wstring UserDefaultLocale()
{
    const std::wstring before = CurrentLocale();
    // An empty name selects the user default. The previous name is then put back, so the query
    // leaves the locale as it was.
    _wsetlocale(LC_ALL, L"");
    const std::wstring userDefault = CurrentLocale();
    _wsetlocale(LC_ALL, before.c_str());
    return userDefault;
}

TEST(Handover, LoadingHandsEachTableToZtdllOnceInOrder)
{
    LoadedResLibrary library;
    ASSERT_LOADED(library);
    const std::vector<ZtdllCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 4u);

    struct Expected {
        ZtdllFunction function;
        int32_t count;
        int32_t detailCount;
    } const expected[] = {
        {ZtdllLanguageError, 444, 0},
        {ZtdllGuiInitErrorMessLanguage, 444, 51},
        {ZtdllLanguageWingui, 295, 0},
        {ZtdllGuiInitMessLanguage, 295, 0},
    };
    // Calls are compared by position, so the order of the four handovers is part of what is
    // checked.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        EXPECT_EQ(calls[i].function, expected[i].function);
        EXPECT_NE(calls[i].table, nullptr);
        EXPECT_EQ(calls[i].count, expected[i].count);
        EXPECT_EQ(calls[i].detailCount, expected[i].detailCount);
    }
    EXPECT_NE(calls[1].detailTable, nullptr);
    EXPECT_EQ(calls[1].table, calls[0].table) << "the error table goes over twice";
    EXPECT_EQ(calls[3].table, calls[2].table) << "the GUI table goes over twice";
    // The GUI table is a different array from the error table, though each reaches ztdll twice.
    EXPECT_NE(calls[2].table, calls[0].table);
}

TEST(Handover, TablesStayInTheLibraryUnchangedUntilItUnloads)
{
    LoadedResLibrary library;
    ASSERT_LOADED(library);
    const std::vector<ZtdllCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 4u);

    // calls[1] and calls[3] carry every table: the error table, its detail table and the GUI
    // table. calls[0] and calls[2] pass the same table pointers again.
    const ReceivedTable tables[] = {
        {calls[1].table, calls[1].count},
        {calls[1].detailTable, calls[1].detailCount},
        {calls[3].table, calls[3].count},
    };
    for (const ReceivedTable& table : tables) {
        ASSERT_TRUE(table.records && table.count > 0);
        // Both the first and the last record are checked, so a table that runs past the image or
        // into a read-only section fails.
        const zelConstLanguageTag* last = table.records + table.count - 1;
        // Static, modifiable data of the library itself: not the stack, not the heap.
        EXPECT_TRUE(InImage(library.Module(), table.records) && InImage(library.Module(), last));
        EXPECT_TRUE(Writable(table.records) && Writable(last));
        // Each record's text must also point into the image, not to a copy elsewhere.
        for (const zelConstLanguageTag& record : table)
            EXPECT_TRUE(InImage(library.Module(), record.text)) << record.number;
    }
    // The stand-in compares each table with the copy it made when the table arrived.
    EXPECT_TRUE(ZtdllTablesUnchanged());
    EXPECT_TRUE(library.Unload());
}

TEST(Handover, UnloadingMakesNoCallIntoZtdll)
{
    LoadedResLibrary library;
    ASSERT_LOADED(library);
    // The four handovers made at load are the baseline; unloading must leave the count at four.
    ASSERT_EQ(ZtdllCallCount(), 4);
    ASSERT_TRUE(library.Unload());
    EXPECT_EQ(ZtdllCallCount(), 4);
}

TEST(Handover, ZtdllHasTheTablesBeforeTheLibrarySetsTheUserDefaultLocale)
{
    // Starting from C makes any change visible. Each recorded call notes the locale at that
    // moment, and the user default may appear only after all four calls.
    _wsetlocale(LC_ALL, L"C");
    const std::wstring userDefault = UserDefaultLocale();
    // With a user default of C, the states before and after loading could not be told apart.
    ASSERT_NE(userDefault, L"C") << "this check needs a user default other than C";

    LoadedResLibrary library;
    ASSERT_LOADED(library);
    for (const ZtdllCall& call : RecordedCalls())
        EXPECT_STREQ(call.locale, L"C") << "call of function " << call.function;
    EXPECT_EQ(CurrentLocale(), userDefault);
}

TEST(Handover, LibraryExportsNothing)
{
    LoadedResLibrary library;
    ASSERT_LOADED(library);
    const IMAGE_DATA_DIRECTORY& directory = DataDirectory(library.Module(), IMAGE_DIRECTORY_ENTRY_EXPORT);
    // With no export directory at all, the test passes at once.
    if (directory.VirtualAddress == 0 || directory.Size == 0)
        return;  // no export directory at all
    const auto* exports = AtRva<IMAGE_EXPORT_DIRECTORY>(library.Module(), directory.VirtualAddress);
    EXPECT_EQ(exports->NumberOfFunctions, 0u);
    EXPECT_EQ(exports->NumberOfNames, 0u);
}

TEST(Handover, LibraryImportsTheFourFunctionsFromZtdllByName)
{
    LoadedResLibrary library;
    ASSERT_LOADED(library);
    std::vector<std::string> imports = ImportsFrom(library.Module(), "ztdll.dll");
    // The imports are sorted because the order of the import table is not part of the rule.
    std::sort(imports.begin(), imports.end());
    const std::vector<std::string> expected = {
        "Language_error", "Language_wingui", "guiInitErrorMessLanguage", "guiInitMessLanguage"};
    EXPECT_EQ(imports, expected);
}

// A host may hand the stand-in anything; a table it cannot read is recorded
// and refused, never read.
TEST(ZtdllStandIn, RefusesATableWhoseCountAndAddressDisagree)
{
    // Clears what earlier loads recorded, so the count below covers only these calls.
    ZtdllForgetCalls();
    zelConstLanguageTag one[] = {{7, L"seven"}};
    // Each of three calls is refused with -1: a null address with a positive count, a negative
    // count, and a null detail table with a count of three. All three are still counted as calls.
    EXPECT_EQ(guiInitMessLanguage(nullptr, 5), -1);
    EXPECT_EQ(guiInitMessLanguage(one, -1), -1);
    EXPECT_EQ(guiInitErrorMessLanguage(one, 1, nullptr, 3), -1);
    EXPECT_EQ(ZtdllCallCount(), 3);
    // Nothing refused is stored: id 7 stays unknown until a valid table arrives.
    EXPECT_EQ(ZtdllFindText(ZtdllGuiText, 7), nullptr);
    EXPECT_TRUE(ZtdllTablesUnchanged());

    EXPECT_EQ(guiInitMessLanguage(one, 1), 0);
    EXPECT_STREQ(ZtdllFindText(ZtdllGuiText, 7), L"seven");
    ZtdllForgetCalls();
}

}  // namespace
