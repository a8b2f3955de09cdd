#include "support/ZtFile.h"

#include <windows.h>

#include <io.h>

#include <exception>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const wchar_t kWorkingCopyTemplate[] = L"ztf-XXXXXX";

// std::filesystem::copy_file with overwrite_existing fails with "File exists"
// on this runtime whenever the target exists (the C runtime reports no inode
// numbers, so every two files look alike), so the copy is the system's own.
bool CopyReplacing(const wchar_t* from, const wchar_t* to)
{
    return CopyFileW(from, to, FALSE) != FALSE;
}

ZtStagingCopy g_stagingCopy = CopyReplacing;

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

// A working-copy name template in the target's own folder.
std::wstring TemplateBeside(const std::wstring& target)
{
    return (fs::path(target).parent_path() / kWorkingCopyTemplate).wstring();
}

// Fills in the template's "XXXXXX" in place; the string keeps its size, so
// nothing is allocated.
bool FillUniqueName(std::wstring& nameTemplate) noexcept
{
    return _wmktemp_s(&nameTemplate[0], nameTemplate.size() + 1) == 0;
}

// The bytes reach the disk before the rename that makes them the target's.
bool FlushToDisk(const std::wstring& path) noexcept
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    return flushed;
}

// One rename within a folder: the target is the old file or the new one,
// never a mixture, also for a missing target (which ReplaceFileW refuses).
// Without MOVEFILE_COPY_ALLOWED the system never falls back on a copy.
bool ReplaceByRename(const std::wstring& from, const std::wstring& target) noexcept
{
    return MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

void ZtSetStagingCopy(ZtStagingCopy copy)
{
    g_stagingCopy = copy ? copy : CopyReplacing;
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
    m_strStagingPath.clear();
    if (m_bUseWorkingCopy) {
        if (mode & std::ios_base::trunc) {
            std::wstring nameTemplate;
            m_bOnWorkingCopy = TemplateInTempFolder(nameTemplate) && OpenEmptyWorkingCopy(nameTemplate, mode);
        } else {
            m_bOnWorkingCopy = OpenWorkingCopy(target, mode);
        }
        // Without a temporary folder the copy that starts empty may lie
        // beside the target as well: Close then only renames it.
        if (!m_bOnWorkingCopy && EmptiesOnOpen(mode))
            m_bOnWorkingCopy = m_bWorkingCopyBeside = OpenEmptyWorkingCopy(TemplateBeside(target), mode);
        if (m_bOnWorkingCopy && !m_bWorkingCopyBeside && (mode & (std::ios_base::out | std::ios_base::app)))
            m_strStagingPath = TemplateBeside(target);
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
    if (!MakeUniqueName(nameTemplate, m_strWorkPath))
        return false;
    m_stream.clear();
    m_stream.open(m_strWorkPath.c_str(), mode);
    return m_stream.is_open();
}

bool CZtFile::OpenExisting(const wchar_t* path)
{
    if (!path || !fs::exists(path))
        return false;
    return Open(path, std::ios_base::in);
}

bool CZtFile::OpenWorkingCopy(const std::wstring& target, std::ios_base::openmode mode)
{
    if (!MakeTempName(m_strWorkPath))
        return false;
    if (fs::exists(target)) {
        if (!CopyReplacing(target.c_str(), m_strWorkPath.c_str())) {
            RemoveQuietly(m_strWorkPath);
            return false;
        }
    } else if (mode & std::ios_base::in) {
        m_strWorkPath.clear();
        return false;
    }
    m_stream.clear();
    m_stream.open(m_strWorkPath.c_str(), mode);
    if (!m_stream.is_open()) {
        // Open falls back on the target; a copy nobody uses must not stay.
        RemoveQuietly(m_strWorkPath);
        return false;
    }
    return true;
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
    m_strStagingPath.clear();
    m_bModified = false;
    m_bOnWorkingCopy = false;
    m_bWorkingCopyBeside = false;
}

// The new text is staged beside the target (a working copy there already
// is the staging file), reaches the disk, and then takes the target's place
// in one rename. A staging file that does not get there is removed.
bool CZtFile::CommitWorkingCopy() noexcept
{
    if (m_bWorkingCopyBeside)
        return FlushToDisk(m_strWorkPath) && ReplaceByRename(m_strWorkPath, m_strPath);
    if (m_strStagingPath.empty() || !FillUniqueName(m_strStagingPath))
        return false;
    const bool replaced = g_stagingCopy(m_strWorkPath.c_str(), m_strStagingPath.c_str()) &&
                          FlushToDisk(m_strStagingPath) && ReplaceByRename(m_strStagingPath, m_strPath);
    if (!replaced)
        RemoveQuietly(m_strStagingPath);
    return replaced;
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
    std::vector<wchar_t> buffer(templatePath.size() + 1, L'\0');
    templatePath.copy(buffer.data(), templatePath.size());
    if (_wmktemp_s(buffer.data(), buffer.size()) != 0)
        return false;
    name = buffer.data();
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
