#include "support/ZtFile.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iterator>

#include "support/ZtFileSystemCalls.h"

namespace fs = std::filesystem;

namespace {

const wchar_t kWorkingCopyTemplate[] = L"ztf-XXXXXX";
const wchar_t kUniquePart[] = L"XXXXXX";
const std::size_t kUniqueLength = 6;

// One lower-case letter and five decimal digits.
const unsigned kNamesPerTemplate = 26 * 100000;
// Names passed over before a creation gives up: far more than a folder
// holds of ours, far fewer than the letters and digits allow.
const unsigned kNameAttempts = 10000;

// A replace that another handle bars is tried again after these pauses, in
// milliseconds: a virus scanner or an indexer lets go within a moment.
const DWORD kReplacePauses[] = {10, 20, 40, 80, 160};

// Attributes that a replaced target keeps. The archive bit is set anyway:
// the content is new, and backup programs go by it.
const DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

ZtFileSystemCalls g_calls = ZtSystemFileCalls();

// std::filesystem::copy_file with overwrite_existing fails with "File exists"
// on this runtime whenever the target exists (the C runtime reports no inode
// numbers, so every two files look alike), so the copy is the system's own.
bool CopyReplacing(const wchar_t* from, const wchar_t* to)
{
    return CopyFileW(from, to, FALSE) != FALSE;
}

// A copy of a read-only target is read-only too, and the system refuses to
// delete such a file: the attribute goes first, so that no copy stays. The
// system's own calls on the stored name allocate nothing, so Close, and the
// destructor through it, cannot fail for want of memory.
void RemoveQuietly(const std::wstring& path) noexcept
{
    if (DeleteFileW(path.c_str()))
        return;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        DeleteFileW(path.c_str());
}

// Opening for output without input or appending empties the file at once,
// as an explicit truncation does.
bool EmptiesOnOpen(std::ios_base::openmode mode)
{
    return (mode & std::ios_base::trunc) ||
           ((mode & std::ios_base::out) && !(mode & (std::ios_base::in | std::ios_base::app)));
}

// The working-copy name template in the temporary folder; false when there
// is no such folder.
bool TemplateInTempFolder(std::wstring& nameTemplate)
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        return false;
    nameTemplate = (folder / kWorkingCopyTemplate).wstring();
    return true;
}

// Where the names of this process begin: it differs from run to run, so two
// processes seldom try the same names, and those they do share cost one
// more try.
unsigned FirstNameNumber()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<unsigned>((static_cast<std::uint64_t>(counter.QuadPart) ^
                                  static_cast<std::uint64_t>(GetCurrentProcessId()) * 40503u) %
                                 kNamesPerTemplate);
}

// All writers of the process, on every thread, take their names from one
// sequence, so they never even try each other's.
std::atomic<unsigned> g_nextName{FirstNameNumber()};

// Spells name number n as a letter and five digits over the six X.
void SpellName(wchar_t* unique, unsigned n) noexcept
{
    unique[0] = static_cast<wchar_t>(L'a' + n / 100000);
    for (std::size_t i = kUniqueLength - 1; i > 0; --i, n /= 10)
        unique[i] = static_cast<wchar_t>(L'0' + n % 10);
}

// Takes a name for a new, empty file by creating it (CREATE_NEW): a name in
// use, whoever made it, leads to the next. The name is filled in over the
// path's trailing "XXXXXX", which stays when no file could be made, so the
// path string is neither grown nor allocated.
bool CreateUniqueFile(std::wstring& path) noexcept
{
    if (path.size() < kUniqueLength || path.compare(path.size() - kUniqueLength, kUniqueLength, kUniquePart) != 0)
        return false;
    wchar_t* unique = &path[path.size() - kUniqueLength];
    for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
        SpellName(unique, g_nextName.fetch_add(1, std::memory_order_relaxed) % kNamesPerTemplate);
        const HANDLE file = g_calls.createFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    std::copy_n(kUniquePart, kUniqueLength, unique);
    return false;
}

// The bytes reach the disk before the step that makes them the target's.
bool FlushToDisk(const wchar_t* path) noexcept
{
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = g_calls.flushFileBuffers(file) != FALSE;
    CloseHandle(file);
    return flushed;
}

// Errors with which the system turns down a replace while another handle
// holds the target.
bool HeldElsewhere(DWORD error) noexcept
{
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
        return true;
    default:
        return false;
    }
}

// Whether no handle without FILE_SHARE_DELETE holds the target, which would
// bar its replacement; GetLastError tells why not. Wine's ReplaceFileW, so
// barred, leaves a temporary file of its own ("rf*.tmp") beside the target:
// asking first keeps it from trying.
bool FreeToReplace(const wchar_t* target) noexcept
{
    const HANDLE probe = CreateFileW(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(probe);
    return true;
}

// The staging file takes the target's place in one step: the target is the
// old file or the new one, never a mixture. A missing target is renamed
// into being (ReplaceFileW refuses it); an existing one is replaced by
// ReplaceFileW, which keeps its owner and permissions on Windows.
bool ReplaceOnce(const wchar_t* staging, const wchar_t* target) noexcept
{
    // Without MOVEFILE_COPY_ALLOWED the system never falls back on a copy.
    const DWORD renameFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES)
        return MoveFileExW(staging, target, renameFlags) != FALSE;
    if (!FreeToReplace(target))
        return false;
    if (ReplaceFileW(target, staging, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    // Without a backup name this means that the target is gone and the
    // staging file kept its own name: the rename completes the replace.
    return GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT && MoveFileExW(staging, target, renameFlags);
}

enum class Replace { Done, Held, Failed };

// ReplaceOnce, tried again for a moment (310 ms in all) while another
// handle holds the target.
Replace ReplaceInOneStep(const wchar_t* staging, const wchar_t* target) noexcept
{
    for (std::size_t attempt = 0;; ++attempt) {
        if (ReplaceOnce(staging, target))
            return Replace::Done;
        if (!HeldElsewhere(GetLastError()))
            return Replace::Failed;
        if (attempt == std::size(kReplacePauses))
            return Replace::Held;
        Sleep(kReplacePauses[attempt]);
    }
}

bool CopyBytes(HANDLE from, HANDLE to) noexcept
{
    char buffer[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, buffer, sizeof buffer, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        DWORD written = 0;
        if (!WriteFile(to, buffer, read, &written, nullptr) || written != read)
            return false;
    }
}

// The in-place copy: the new bytes written over the target's own. The
// target keeps its name, attributes, owner and permissions, and this works
// where no replace can: while another program holds the target sharing
// writing, or in a folder where the user may write the file but not create
// one. It starts only when the drive has room for the whole new text, so
// that a full drive never cuts the target short.
bool CopyInPlace(const wchar_t* from, const wchar_t* target, const wchar_t* folder) noexcept
{
    WIN32_FILE_ATTRIBUTE_DATA source;
    if (!GetFileAttributesExW(from, GetFileExInfoStandard, &source))
        return false;
    const ULONGLONG size = static_cast<ULONGLONG>(source.nFileSizeHigh) << 32 | source.nFileSizeLow;
    ULARGE_INTEGER room{};
    if (!g_calls.getDiskFreeSpaceEx(folder, &room, nullptr, nullptr) || room.QuadPart < size)
        return false;
    const HANDLE in = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    const HANDLE out = CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool copied = out != INVALID_HANDLE_VALUE && CopyBytes(in, out) && SetEndOfFile(out) &&
                        g_calls.flushFileBuffers(out);
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    CloseHandle(in);
    return copied;
}

enum class Commit { Replaced, CopiedInPlace, Failed };

// The staged bytes reach the disk and take the target's place, keeping the
// target's attributes; while another handle holds the target, they are
// copied over its own bytes instead.
Commit CommitStaged(const wchar_t* staging, const wchar_t* target, const wchar_t* folder,
                    DWORD targetAttributes) noexcept
{
    if (!FlushToDisk(staging))
        return Commit::Failed;
    // Set on the staging file, the attributes arrive with the new content:
    // Wine's ReplaceFileW does not carry them.
    if (targetAttributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(staging, (targetAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    switch (ReplaceInOneStep(staging, target)) {
    case Replace::Done:
        return Commit::Replaced;
    case Replace::Held:
        return CopyInPlace(staging, target, folder) ? Commit::CopiedInPlace : Commit::Failed;
    case Replace::Failed:
        break;
    }
    return Commit::Failed;
}

}  // namespace

ZtFileSystemCalls ZtSystemFileCalls()
{
    return {CreateFileW, CopyFileW, FlushFileBuffers, GetDiskFreeSpaceExW};
}

void ZtSetFileSystemCalls(const ZtFileSystemCalls& calls)
{
    g_calls = calls;
}

CZtFile::CZtFile(std::uint32_t codePage) : m_nCodePage(codePage), m_nUncaughtExceptions(std::uncaught_exceptions()) {}

CZtFile::~CZtFile()
{
    // Leaving the scope by an exception cuts the writing short: what the
    // working copy holds is not the whole text.
    if (std::uncaught_exceptions() > m_nUncaughtExceptions)
        m_bModified = false;
    Close();
}

bool CZtFile::Open(const wchar_t* path, std::ios_base::openmode mode)
{
    if (!path || !*path)
        return false;
    // An object opened again first lets go of its working copy.
    Close();
    m_pConverter = std::make_unique<CZtCharConverter>(m_nCodePage);
    m_strPath.clear();
    const std::wstring target = path;

    m_bOnWorkingCopy = false;
    m_bWorkingCopyBeside = false;
    m_strFolder.clear();
    m_strStagingPath.clear();
    if (m_bUseWorkingCopy) {
        m_strFolder = fs::path(target).parent_path().wstring();
        const std::wstring templateBeside = (fs::path(m_strFolder) / kWorkingCopyTemplate).wstring();
        if (mode & std::ios_base::trunc) {
            std::wstring nameTemplate;
            m_bOnWorkingCopy = TemplateInTempFolder(nameTemplate) && OpenEmptyWorkingCopy(nameTemplate, mode);
        } else {
            m_bOnWorkingCopy = OpenWorkingCopy(target, mode);
        }
        // Without a temporary folder the copy that starts empty may lie
        // beside the target as well: Close then stages nothing more.
        if (!m_bOnWorkingCopy && EmptiesOnOpen(mode))
            m_bOnWorkingCopy = m_bWorkingCopyBeside = OpenEmptyWorkingCopy(templateBeside, mode);
        if (m_bOnWorkingCopy && !m_bWorkingCopyBeside && (mode & (std::ios_base::out | std::ios_base::app)))
            m_strStagingPath = templateBeside;
    }
    if (!m_bOnWorkingCopy) {
        m_strWorkPath.clear();
        // Opened itself, the target would be emptied before a byte is written.
        if (EmptiesOnOpen(mode))
            return false;
        m_stream.open(path, mode);
        if (!m_stream.is_open())
            return false;
    }
    m_strPath = target;
    return true;
}

// A new, empty working copy under a name made from the template.
bool CZtFile::OpenEmptyWorkingCopy(const std::wstring& nameTemplate, std::ios_base::openmode mode)
{
    return MakeUniqueName(nameTemplate, m_strWorkPath) && OpenStreamOnWorkingCopy(mode);
}

// Opens the stream on the working copy just made. A copy that it does not
// open, for whatever reason, running out of memory included, is removed:
// Close would not, as the stream is closed, and Open falls back on the
// target.
bool CZtFile::OpenStreamOnWorkingCopy(std::ios_base::openmode mode)
{
    try {
        m_stream.clear();
        m_stream.open(m_strWorkPath.c_str(), mode);
    } catch (...) {
        RemoveQuietly(m_strWorkPath);
        throw;
    }
    if (m_stream.is_open())
        return true;
    RemoveQuietly(m_strWorkPath);
    return false;
}

bool CZtFile::OpenExisting(const wchar_t* path)
{
    if (!path || !fs::exists(path))
        return false;
    return Open(path, std::ios_base::in);
}

bool CZtFile::OpenWorkingCopy(const std::wstring& target, std::ios_base::openmode mode)
{
    // Asked before the working copy exists, so that nothing can throw while
    // it is there but not yet open.
    const bool targetExists = fs::exists(target);
    if (!targetExists && (mode & std::ios_base::in)) {
        m_strWorkPath.clear();
        return false;
    }
    if (!MakeTempName(m_strWorkPath))
        return false;
    if (targetExists && !CopyReplacing(target.c_str(), m_strWorkPath.c_str())) {
        RemoveQuietly(m_strWorkPath);
        return false;
    }
    return OpenStreamOnWorkingCopy(mode);
}

void CZtFile::Close() noexcept
{
    if (!m_stream.is_open())
        return;
    m_stream.close();
    // A write or the close that failed leaves an incomplete working copy,
    // which must not replace the target.
    const bool writtenWhole = !m_stream.fail();
    if (m_bModified && m_bOnWorkingCopy && writtenWhole)
        CommitWorkingCopy();
    if (!m_strWorkPath.empty())
        DiscardWorkingCopy();
    m_strPath.clear();
    m_strWorkPath.clear();
    m_strFolder.clear();
    m_strStagingPath.clear();
    m_bModified = false;
    m_bOnWorkingCopy = false;
    m_bWorkingCopyBeside = false;
}

// The new text is staged beside the target (a working copy there already
// is the staging file), reaches the disk, and then takes the target's place.
// A staging file of its own that does not get there is removed.
bool CZtFile::CommitWorkingCopy() noexcept
{
    const DWORD attributes = GetFileAttributesW(m_strPath.c_str());
    // A read-only target stays as it is, as the system's own replace and a
    // copy over it leave it; a folder is no file to replace.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const wchar_t* folder = m_strFolder.empty() ? nullptr : m_strFolder.c_str();
    if (m_bWorkingCopyBeside) {
        const Commit commit = CommitStaged(m_strWorkPath.c_str(), m_strPath.c_str(), folder, attributes);
        // Renamed, the working copy's name is free again and may be another
        // writer's by now: Close must not remove it.
        if (commit == Commit::Replaced)
            m_strWorkPath.clear();
        return commit != Commit::Failed;
    }
    if (m_strStagingPath.empty())
        return false;
    // A folder that lets the user write the target but create no file in
    // it takes the new bytes in place.
    if (!CreateUniqueFile(m_strStagingPath))
        return CopyInPlace(m_strWorkPath.c_str(), m_strPath.c_str(), folder);
    Commit commit = Commit::Failed;
    if (g_calls.copyFile(m_strWorkPath.c_str(), m_strStagingPath.c_str(), FALSE))
        commit = CommitStaged(m_strStagingPath.c_str(), m_strPath.c_str(), folder, attributes);
    if (commit != Commit::Replaced)
        RemoveQuietly(m_strStagingPath);
    return commit != Commit::Failed;
}

void CZtFile::DiscardWorkingCopy() noexcept
{
    if (m_stream.is_open()) {
        m_stream.flush();
        m_stream.close();
    }
    RemoveQuietly(m_strWorkPath);
}

void CZtFile::WriteLine(const std::wstring& text)
{
    // The text ends at its first NUL; the converter stops there too.
    if (text.empty() || text[0] == L'\0' || !m_pConverter)
        return;
    try {
        const std::string bytes = m_pConverter->FromWide(text);
        if (bytes.empty() || !m_stream.is_open())
            return;
        m_bModified = true;
        m_stream << bytes.c_str();
    } catch (...) {
        // The line is lost, so the file is incomplete: Close must not
        // commit it, even when the caller goes on after the exception.
        m_stream.setstate(std::ios_base::badbit);
        throw;
    }
}

bool CZtFile::MakeTempName(std::wstring& name)
{
    std::wstring nameTemplate;
    return TemplateInTempFolder(nameTemplate) && MakeUniqueName(nameTemplate, name);
}

bool MakeUniqueName(const std::wstring& templatePath, std::wstring& name)
{
    std::wstring path = templatePath;
    if (!CreateUniqueFile(path))
        return false;
    name = std::move(path);
    return true;
}

std::uint64_t GetFileSizeOrZero(const wchar_t* path)
{
    if (!path)
        return 0;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}
