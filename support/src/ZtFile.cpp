#include "support/ZtFile.h"

#include <windows.h>

#include <io.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const wchar_t kWorkingCopyTemplate[] = L"ztf-XXXXXX";

// std::filesystem::copy_file with overwrite_existing fails with "File exists"
// on this runtime whenever the target exists (the C runtime reports no inode
// numbers, so every two files look alike), so the copy is the system's own.
bool CopyReplacing(const std::wstring& from, const std::wstring& to)
{
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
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

}  // namespace

CZtFile::CZtFile(std::uint32_t codePage) : m_nCodePage(codePage) {}

CZtFile::~CZtFile()
{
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

    m_bOnWorkingCopy = false;
    if (m_bUseWorkingCopy) {
        if (mode & std::ios_base::trunc) {
            if (MakeTempName(m_strWorkPath)) {
                m_stream.clear();
                m_stream.open(m_strWorkPath.c_str(), mode);
                m_bOnWorkingCopy = m_stream.is_open();
            }
        } else {
            m_bOnWorkingCopy = OpenWorkingCopy(path, mode);
        }
    }
    if (!m_bOnWorkingCopy) {
        m_stream.open(path, mode);
        if (!m_stream.is_open())
            return false;
    }
    m_strPath = path;
    return true;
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
        if (!CopyReplacing(target, m_strWorkPath)) {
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
        CopyReplacing(m_strWorkPath, m_strPath);
    if (!m_strWorkPath.empty())
        DiscardWorkingCopy();
    m_strPath.clear();
    m_strWorkPath.clear();
    m_bModified = false;
    m_bOnWorkingCopy = false;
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
    const std::string bytes = m_pConverter->FromWide(text);
    if (bytes.empty() || !m_stream.is_open())
        return;
    m_bModified = true;
    m_stream << bytes.c_str();
}

bool CZtFile::MakeTempName(std::wstring& name)
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        return false;
    return MakeUniqueName((folder / kWorkingCopyTemplate).wstring(), name);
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
