// Run-time class records, the module state, the recorded set-up calls, and
// the program and DLL entries, watched through two probe modules.
#include "TestResources.h"

#include <classlib/ClassLib.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <string>
#include <vector>

namespace {

// Holds, in order, the events the probe DLL reports through ClassLibProbeRecord. Each DLL test
// clears it before the load or unload it watches, so only that step's events are compared.
std::vector<std::wstring> g_events;

}  // namespace

// Called by the probe DLL for each event of its life.
extern "C" __declspec(dllexport) void ClassLibProbeRecord(const wchar_t* event)
{
    // Each event is copied into a std::wstring, so the record keeps its text after the DLL's
    // pointer is gone.
    g_events.push_back(event);
}

namespace {

// A dialog class with a record of its own, so the chain walked below starts one level beneath the
// library's classes.
class CDynamicPage : public CDialog {
public:
    DECLARE_DYNAMIC(CDynamicPage)
    CDynamicPage() : CDialog(IDD_TEST_PAGE) {}
};
IMPLEMENT_DYNAMIC(CDynamicPage, CDialog)

// No record of its own: it answers with its base's.
class CPlainApp : public CWinApp {};

TEST(RuntimeClassTest, RecordsNameAndBase)
{
    const CRuntimeClass* page = RUNTIME_CLASS(CDynamicPage);
    EXPECT_STREQ("CDynamicPage", page->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CDialog), page->m_pBaseClass);

    // The chain up to CObject.
    std::vector<std::string> chain;
    // Each record's m_pBaseClass leads to the next one. The walk stops at the first null, which
    // the expected chain places right after CObject.
    for (const CRuntimeClass* c = page; c != nullptr; c = c->m_pBaseClass)
        chain.push_back(c->m_lpszClassName);
    EXPECT_EQ((std::vector<std::string>{"CDynamicPage", "CDialog", "CWnd", "CCmdTarget", "CObject"}), chain);

    CDynamicPage object;
    const CObject& asObject = object;
    // Asked through a CObject reference, GetRuntimeClass still returns the derived record, so the
    // answer follows the object's dynamic type.
    EXPECT_EQ(page, asObject.GetRuntimeClass());

    CPlainApp app;
    EXPECT_EQ(RUNTIME_CLASS(CWinApp), app.GetRuntimeClass());
}

TEST(ModuleStateTest, ProgramStateHoldsItsOwnHandlesAndTheResourceHandleCanMove)
{
    const HINSTANCE self = GetModuleHandleW(nullptr);
    EXPECT_EQ(self, AfxGetInstanceHandle());
    EXPECT_EQ(self, AfxGetResourceHandle());
    // No CWinApp object lives during this test, so the program's state holds no application.
    EXPECT_EQ(nullptr, AfxGetApp());

    HMODULE dll = LoadLibraryW(L"classlib_probe_dll.dll");
    ASSERT_NE(nullptr, dll);
    // Only the resource handle moves. The same id, IDS_TEST_TEXT, now loads the DLL's string
    // instead of the program's.
    AfxSetResourceHandle(dll);
    CString text;
    text.LoadString(IDS_TEST_TEXT);
    EXPECT_CSTRING_EQ(text, L"probe DLL");
    // The program's templates are no longer found.
    CDialog dialog(IDD_TEST_DIALOG);
    EXPECT_EQ(-1, dialog.DoModal());

    // The handle is set back to the program before the DLL is freed. Otherwise the state would
    // point into an unloaded module for every later test in the process.
    AfxSetResourceHandle(self);
    text.LoadString(IDS_TEST_TEXT);
    EXPECT_CSTRING_EQ(text, L"L\u00f6schen: \u30c6\u30b9\u30c8");
    EXPECT_EQ(self, AfxGetInstanceHandle());
    FreeLibrary(dll);
}

TEST(ModuleStateTest, SetUpCallsRecordWhatTheyAreGiven)
{
    // These expect their initial values. The test then sets all three and never resets them, so
    // they stay set for the rest of the process.
    EXPECT_EQ(nullptr, CMFCVisualManager::GetDefaultManager());
    EXPECT_FALSE(CMFCButton::IsWindowsThemingEnabled());
    EXPECT_FALSE(AfxGetModuleState()->m_bControlContainerEnabled);

    AfxEnableControlContainer();
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    CMFCButton::EnableWindowsTheming(TRUE);

    EXPECT_TRUE(AfxGetModuleState()->m_bControlContainerEnabled);
    ASSERT_EQ(RUNTIME_CLASS(CMFCVisualManagerWindows), CMFCVisualManager::GetDefaultManager());
    // The Windows manager's record names the plain visual manager as its base, which shows that
    // the stored default is the record itself.
    EXPECT_EQ(RUNTIME_CLASS(CMFCVisualManager), CMFCVisualManager::GetDefaultManager()->m_pBaseClass);
    EXPECT_TRUE(CMFCButton::IsWindowsThemingEnabled());
}

TEST(DllEntryTest, StaticsFirstThenInitInstanceAtAttachAndExitInstanceAtDetach)
{
    g_events.clear();
    HMODULE dll = LoadLibraryW(L"classlib_probe_dll.dll");
    ASSERT_NE(nullptr, dll);
    // InitInstance ran: the library's DllMain was linked, not the runtime's empty one.
    EXPECT_EQ((std::vector<std::wstring>{L"static constructed", L"app constructed", L"InitInstance"}), g_events);

    // The DLL's module state is its own: its handles, its application object.
    using StateFn = void (*)(CModuleState**, HINSTANCE*, HINSTANCE*, BOOL*, HINSTANCE*);
    // The address from GetProcAddress is cast through void* to the probe's function type. The five
    // out-parameters are, in order: the module state, the instance handle, the resource handle,
    // whether the DLL has its own application, and that application's instance.
    auto state = reinterpret_cast<StateFn>(reinterpret_cast<void*>(GetProcAddress(dll, "ProbeDllModuleState")));
    ASSERT_NE(nullptr, state);
    CModuleState* dllState = nullptr;
    HINSTANCE instance = nullptr, resources = nullptr, appInstance = nullptr;
    BOOL ownApp = FALSE;
    state(&dllState, &instance, &resources, &ownApp, &appInstance);
    EXPECT_NE(AfxGetModuleState(), dllState);
    EXPECT_EQ(dll, instance);
    EXPECT_EQ(dll, resources);
    EXPECT_EQ(dll, appInstance);
    EXPECT_TRUE(ownApp);
    EXPECT_TRUE(dllState->m_bDLL);
    using LoadFn = void (*)(wchar_t*, int);
    auto load = reinterpret_cast<LoadFn>(reinterpret_cast<void*>(GetProcAddress(dll, "ProbeDllLoadString")));
    wchar_t text[64];
    // The DLL is told the buffer holds 64 characters.
    load(text, 64);
    EXPECT_EQ(std::wstring(L"probe DLL"), text);

    // The program's state is untouched.
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
    EXPECT_EQ(nullptr, AfxGetApp());
    EXPECT_FALSE(AfxGetModuleState()->m_bDLL);

    g_events.clear();
    FreeLibrary(dll);
    // Detach runs in the reverse order of attach: ExitInstance first, then the application object,
    // then the DLL's statics.
    EXPECT_EQ((std::vector<std::wstring>{L"ExitInstance", L"app destroyed", L"static destroyed"}), g_events);
}

TEST(DllEntryTest, InitInstanceFalseRefusesTheLoadAndExitInstanceRunsOnce)
{
    g_events.clear();
    // The variable is set only around LoadLibrary and removed straight after, so later loads of
    // the same DLL in other tests attach normally.
    SetEnvironmentVariableW(L"CLASSLIB_PROBE_FAIL_INIT", L"1");
    HMODULE dll = LoadLibraryW(L"classlib_probe_dll.dll");
    SetEnvironmentVariableW(L"CLASSLIB_PROBE_FAIL_INIT", nullptr);
    // A declining InitInstance makes LoadLibrary return null. Cleanup still runs ExitInstance
    // once, followed by both destructors.
    EXPECT_EQ(nullptr, dll);
    EXPECT_EQ((std::vector<std::wstring>{L"static constructed", L"app constructed", L"InitInstance", L"ExitInstance",
                                         L"app destroyed", L"static destroyed"}),
              g_events);
}

// The names a loaded module exports.
std::vector<std::string> ExportedNames(HMODULE module)
{
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew is the offset of the NT headers from the image base. Because the module is mapped,
    // every relative address in the headers becomes a pointer by adding base.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    // A module with no export directory yields an empty list.
    if (directory.VirtualAddress == 0 || directory.Size == 0)
        return names;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    // AddressOfNames holds one relative address per name. The PE format keeps this table sorted,
    // which is why the expected lists are alphabetical.
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.push_back(reinterpret_cast<const char*>(base + nameOffsets[i]));
    return names;
}

TEST(DllEntryTest, ADllLinkingTheLibraryExportsOnlyWhatItMarks)
{
    HMODULE quiet = LoadLibraryW(L"classlib_quiet_dll.dll");
    ASSERT_NE(nullptr, quiet);
    EXPECT_EQ(std::vector<std::string>{}, ExportedNames(quiet));
    FreeLibrary(quiet);

    HMODULE probe = LoadLibraryW(L"classlib_probe_dll.dll");
    ASSERT_NE(nullptr, probe);
    // ClassLibProbeRecord is exported by this test program, not by the DLL, so it does not appear
    // here.
    EXPECT_EQ((std::vector<std::string>{"ProbeDllLoadString", "ProbeDllModuleState"}), ExportedNames(probe));
    FreeLibrary(probe);
}

DWORD RunProbeApp(const wchar_t* mode)
{
    // The mode reaches the child through the environment: CreateProcessW gets a null environment,
    // so the child inherits the parent's. The variable is removed right after the start.
    SetEnvironmentVariableW(L"CLASSLIB_PROBE_MODE", mode);
    // The command line is a writable array because CreateProcessW may modify that buffer.
    wchar_t commandLine[] = L"classlib_probe_app.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(L"classlib_probe_app.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process);
    SetEnvironmentVariableW(L"CLASSLIB_PROBE_MODE", nullptr);
    // -1 means the child could not be started. -2 remains only if its exit code cannot be read.
    // After a timeout, the result is the still-active code.
    if (!started)
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = static_cast<DWORD>(-2);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(ProgramEntryTest, InitInstanceFalseEndsWithExitInstancesResult)
{
    // Expects the process exit code to be the value returned by the probe's ExitInstance in this
    // mode, even though InitInstance declined.
    EXPECT_EQ(7u, RunProbeApp(L"decline"));
}

TEST(ProgramEntryTest, InitInstanceTrueRunsTheMessageLoopThenExitInstance)
{
    EXPECT_EQ(105u, RunProbeApp(L"loop"));
}

}  // namespace
