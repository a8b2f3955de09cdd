// The running check: its two-call enumeration over a scripted system, its
// name rule, and real ztcore stand-ins running under various names.
#include "CoreProcessCheck.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A system with a list of running processes. Each enumeration call reports
// as many of them as fit, as the system does, unless told to fail.
class ScriptedProcesses : public CProcessQueries {
public:
    // One scripted process: its id, its first module's base name, and whether OpenProcess and
    // module listing succeed for it.
    struct Process {
        DWORD id;
        std::wstring name;
        bool openable = true;
        bool modulesReadable = true;
    };

    std::vector<Process> running;
    // failCall[k] set to true makes the k-th ListProcessIds call, counted from 0, return FALSE
    // without writing anything.
    std::vector<bool> failCall;  // by call number; missing entries succeed

    std::vector<DWORD> bytesOffered;  // per enumeration call
    std::vector<DWORD> idsTried;      // every id given to OpenProcess
    int openHandles = 0;
    bool badRequest = false;  // rights, module room or name room not as the check must ask

    // Writes as many ids as the offered bytes hold, at 4 bytes each. Offered 4096 bytes with 3000
    // processes running, it writes 1024 ids and reports 4096 bytes written.
    BOOL ListProcessIds(DWORD* ids, DWORD bytes, DWORD* written) override
    {
        const size_t call = bytesOffered.size();
        bytesOffered.push_back(bytes);
        if (call < failCall.size() && failCall[call])
            return FALSE;
        const size_t n = std::min<size_t>(running.size(), bytes / sizeof(DWORD));
        for (size_t i = 0; i < n; ++i)
            ids[i] = running[i].id;
        *written = static_cast<DWORD>(n * sizeof(DWORD));
        return TRUE;
    }

    HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD id) override
    {
        idsTried.push_back(id);
        // The check must ask for query and memory-read rights and no inheritance; anything else
        // marks the run bad.
        badRequest |= access != (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ) || inherit;
        const Process* p = Find(id);
        if (p == nullptr || !p->openable)
            return nullptr;
        ++openHandles;
        // The handle is the id shifted left by 4 bits, and Of shifts it back to find the process.
        // Ids from RunNumbered are multiples of 4 starting at 4, so no handle is null.
        return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(id) << 4);
    }

    BOOL ListModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD*) override
    {
        // Room for exactly one module is expected, since only the first module's name is read.
        badRequest |= bytes != sizeof(HMODULE);
        if (!Of(process).modulesReadable)
            return FALSE;
        modules[0] = reinterpret_cast<HMODULE>(0x400000);
        return TRUE;
    }

    DWORD ModuleBaseName(HANDLE process, HMODULE, wchar_t* name, DWORD size) override
    {
        badRequest |= size != MAX_PATH;
        const std::wstring& text = Of(process).name;
        // _TRUNCATE cuts a name longer than size-1 characters instead of failing.
        wcsncpy_s(name, size, text.c_str(), _TRUNCATE);
        return static_cast<DWORD>(wcslen(name));
    }

    BOOL CloseHandle(HANDLE) override
    {
        --openHandles;
        return TRUE;
    }

    // Adds count processes with ids 4, 8 and so on up to 4*count, all sharing the given name.
    void RunNumbered(DWORD count, const wchar_t* name = L"other.exe")
    {
        for (DWORD id = 1; id <= count; ++id)
            running.push_back({id * 4, name});
    }

private:
    const Process* Find(DWORD id) const
    {
        for (const Process& p : running)
            if (p.id == id)
                return &p;
        return nullptr;
    }
    const Process& Of(HANDLE h) const
    {
        return *Find(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h) >> 4));
    }
};

TEST(CoreProcessCheck, AsksForIdsAtMostTwiceAndExaminesWhatTheLastCallLeft)
{
    struct Case {
        const char* what;
        DWORD running;
        std::vector<bool> failCall;
        std::vector<DWORD> bytesOffered;
        size_t idsTried;
        size_t zeroIdsTried;
    };
    // The cases spell out the rule. The check offers 4096 bytes (1024 ids) first and, only if that
    // call fails or fills the list, 8192 bytes (2048 ids) second. It then examines every slot of
    // the last list. Two failed calls therefore leave 2048 zero ids, and a failed second call
    // after a full first leaves 1024 ids from the first call and 1024 zeros.
    const Case cases[] = {
        {"room to spare: one call", 10, {}, {4096}, 10, 0},
        {"1023 fit in the first list", 1023, {}, {4096}, 1023, 0},
        {"a full first list may hide more", 1024, {}, {4096, 8192}, 1024, 0},
        {"more than fit twice: the second list only", 3000, {}, {4096, 8192}, 2048, 0},
        {"first call fails", 10, {true}, {4096, 8192}, 10, 0},
        {"both fail: nothing filled, all 0", 10, {true, true}, {4096, 8192}, 2048, 2048},
        {"full first list, second call fails", 1024, {false, true}, {4096, 8192}, 2048, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedProcesses system;
        system.RunNumbered(c.running);
        system.failCall = c.failCall;

        // No scripted name contains ztcore.exe, so every case answers TRUE whatever was
        // enumerated.
        EXPECT_TRUE(CheckCoreNotRunning(system));
        EXPECT_EQ(system.bytesOffered, c.bytesOffered);
        EXPECT_EQ(system.idsTried.size(), c.idsTried);
        EXPECT_EQ(static_cast<size_t>(std::count(system.idsTried.begin(), system.idsTried.end(), 0u)),
                  c.zeroIdsTried);
        EXPECT_FALSE(system.badRequest);
        // Every handle that was opened must have been closed again.
        EXPECT_EQ(system.openHandles, 0);
    }
}

// A process's first module name, and what the check then answers.
struct NameCase {
    const wchar_t* name;
    BOOL notRunning;
};

std::string Narrow(const wchar_t* text) { return std::string(text, text + wcslen(text)); }

TEST(CoreProcessCheck, MatchesFirstModuleNamesContainingZtcoreExeWithCase)
{
    // A match needs ztcore.exe as a case-sensitive substring of the name: oldztcore.exe and
    // ztcore.exe.bak match, while ZtCore.exe and the shorter ztcore.ex do not.
    const NameCase cases[] = {
        {L"ztcore.exe", FALSE},
        {L"oldztcore.exe", FALSE},
        {L"ztcore.exe.bak", FALSE},
        {L"ZtCore.exe", TRUE},
        {L"ZTCORE.EXE", TRUE},
        {L"ztcore.ex", TRUE},
        {L"ztcore", TRUE},
        {L"", TRUE},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        ScriptedProcesses system;
        system.RunNumbered(3);
        // The candidate sits after three other.exe processes, so it is reached only after they
        // have been examined.
        system.running.push_back({400, c.name});
        EXPECT_EQ(CheckCoreNotRunning(system), c.notRunning);
        EXPECT_EQ(system.openHandles, 0);
        EXPECT_FALSE(system.badRequest);
    }
}

TEST(CoreProcessCheck, StopsAtTheFirstMatchAndClosesItsHandle)
{
    ScriptedProcesses system;
    system.running = {{8, L"a.exe"}, {12, L"ztcore.exe"}, {16, L"b.exe"}};
    EXPECT_FALSE(CheckCoreNotRunning(system));
    // Id 16 is never opened, because the check stops at 12.
    EXPECT_EQ(system.idsTried, (std::vector<DWORD>{8, 12}));
    EXPECT_EQ(system.openHandles, 0);
}

TEST(CoreProcessCheck, IgnoresCoreProcessesItCannotOpenOrRead)
{
    ScriptedProcesses system;
    // One match cannot be opened and the other's modules cannot be listed; neither counts as
    // running.
    system.running = {{8, L"ztcore.exe", false, true}, {12, L"ztcore.exe", true, false}};
    EXPECT_TRUE(CheckCoreNotRunning(system));
    EXPECT_EQ(system.openHandles, 0);
}

// Real processes: the ztcore stand-in copied under various names and run.
// No other test that needs ztcore not to run may run meanwhile (LOCKS).
TEST(CoreProcessCheckLive, SeesTheStandInRunningUnderNamesThatContainZtcoreExe)
{
    const NameCase cases[] = {
        {L"ztcore.exe", FALSE},
        {L"oldztcore.exe", FALSE},
        {L"ZtCore.exe", TRUE},
    };
    // Needs a system where no ztcore is running at the start. The final check expects none to be
    // seen once every RunningProgram of the loop is out of scope.
    ASSERT_TRUE(CheckCoreNotRunning()) << "a ztcore process is running already";
    for (const NameCase& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        utiltest::TempFolder folder;
        folder.CopyFromBin(L"ztcore.exe", c.name);
        utiltest::RunningProgram core(folder.PathOf(c.name));
        ASSERT_TRUE(core.Started());
        ASSERT_TRUE(core.WaitUntilLoaded());
        EXPECT_EQ(CheckCoreNotRunning(), c.notRunning);
    }
    EXPECT_TRUE(CheckCoreNotRunning());
}

}  // namespace
