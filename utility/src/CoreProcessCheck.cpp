#include "CoreProcessCheck.h"

#include <classlib/Array.h>
#include <classlib/MessageBox.h>

#include <psapi.h>

#include <cwchar>

namespace {

class CSystemProcesses final : public CProcessQueries {
public:
    BOOL ListProcessIds(DWORD* ids, DWORD bytes, DWORD* bytesWritten) override
    {
        return K32EnumProcesses(ids, bytes, bytesWritten);
    }
    HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD id) override
    {
        return ::OpenProcess(access, inherit, id);
    }
    BOOL ListModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded) override
    {
        return K32EnumProcessModules(process, modules, bytes, bytesNeeded);
    }
    DWORD ModuleBaseName(HANDLE process, HMODULE module, wchar_t* name, DWORD size) override
    {
        return K32GetModuleBaseNameW(process, module, name, size);
    }
    BOOL CloseHandle(HANDLE handle) override { return ::CloseHandle(handle); }
};

constexpr DWORD kFirstListSize = 1024;
constexpr DWORD kSecondListSize = 2048;

// One enumeration into the whole list. True when the list held them all:
// it is then cut to the count written. A failed call, or one that filled
// the list to the last entry, may have left processes out.
bool FillProcessIds(CProcessQueries& system, CArray<DWORD, DWORD>& ids)
{
    DWORD written = 0;
    if (!system.ListProcessIds(ids.GetData(), static_cast<DWORD>(ids.GetSize() * sizeof(DWORD)), &written))
        return false;
    const INT_PTR count = written / sizeof(DWORD);
    if (count == ids.GetSize())
        return false;
    ids.SetSize(count);
    return true;
}

// An opened process, closed through the queries that opened it.
class COpenedProcess {
public:
    COpenedProcess(CProcessQueries& system, HANDLE process) : m_system(system), m_hProcess(process) {}
    ~COpenedProcess()
    {
        if (m_hProcess != nullptr)
            m_system.CloseHandle(m_hProcess);
    }
    COpenedProcess(const COpenedProcess&) = delete;
    COpenedProcess& operator=(const COpenedProcess&) = delete;
    HANDLE Get() const { return m_hProcess; }

private:
    CProcessQueries& m_system;
    HANDLE m_hProcess;
};

bool IsCoreProcess(CProcessQueries& system, DWORD id)
{
    const COpenedProcess process(system, system.OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (process.Get() == nullptr)
        return false;
    HMODULE program = nullptr;  // the first module is the process's program file
    DWORD needed = 0;
    if (!system.ListModules(process.Get(), &program, sizeof(program), &needed))
        return false;
    wchar_t name[MAX_PATH] = L"";
    system.ModuleBaseName(process.Get(), program, name, MAX_PATH);
    return std::wcsstr(name, L"ztcore.exe") != nullptr;
}

}  // namespace

BOOL CheckCoreNotRunning(CProcessQueries& system)
{
    // Entries that no call fills stay 0, and process 0 cannot be opened.
    CArray<DWORD, DWORD> ids;
    ids.SetSize(kFirstListSize);
    if (!FillProcessIds(system, ids)) {
        ids.SetSize(kSecondListSize);  // keeps what the first call wrote
        FillProcessIds(system, ids);   // no third try: what it holds now is examined
    }
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        if (IsCoreProcess(system, ids[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL CheckCoreNotRunning()
{
    CSystemProcesses system;
    return CheckCoreNotRunning(system);
}

void ReportCoreRunning()
{
    AfxMessageBox(L"ztcore.exe running", MB_OK, 0);
}
