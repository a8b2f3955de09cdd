// A text file read and written through a working copy in the temporary
// folder. Open copies the target there (an open for truncation starts from
// an empty copy) and opens the copy; Close copies what was written back over
// the target and removes the copy. The target is never held open, and
// nothing written reaches it before Close. The stream is in text mode: LF is
// written as CR LF, CR LF reads as LF, and a Ctrl-Z byte ends the input.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "support/ZtCharConverter.h"

class CZtFile {
public:
    explicit CZtFile(std::uint32_t codePage);
    // Closes the file as Close does.
    virtual ~CZtFile();
    CZtFile(const CZtFile&) = delete;
    CZtFile& operator=(const CZtFile&) = delete;

    // Whether the stream is open on the path, through a working copy or,
    // when none can be made, on the target itself.
    bool Open(const wchar_t* path, std::ios_base::openmode mode);
    // False for a path that does not exist; else Open for input.
    bool OpenExisting(const wchar_t* path);
    // Allocates nothing and cannot throw.
    void Close() noexcept;
    // Appends the text's bytes in the file's code page; adds no line end.
    void WriteLine(const std::wstring& text);

    // The working-copy step of Open for a mode without truncation.
    bool OpenWorkingCopy(const std::wstring& target, std::ios_base::openmode mode);
    // Closes the stream and removes the working copy; its name stays.
    void DiscardWorkingCopy() noexcept;
    // A name "ztf-" + a letter + five digits in the temporary folder, not in use.
    static bool MakeTempName(std::wstring& name);

    const std::wstring& Path() const { return m_strPath; }
    const std::wstring& WorkPath() const { return m_strWorkPath; }
    bool IsModified() const { return m_bModified; }

    // Readers take the bytes from the stream and convert them with the
    // converter that Open made for the file's code page.
    std::unique_ptr<CZtCharConverter> m_pConverter;
    std::fstream m_stream;

private:
    std::uint32_t m_nCodePage;
    std::wstring m_strPath;
    std::wstring m_strWorkPath;
    bool m_bModified = false;
    bool m_bUseWorkingCopy = true;
    // Close copies back only what was written through a working copy.
    bool m_bOnWorkingCopy = false;
};

// Replaces the trailing "XXXXXX" of the template with a letter and five digits
// that give a name not in use.
bool MakeUniqueName(const std::wstring& templatePath, std::wstring& name);
// 0 for a missing path or one whose size cannot be read.
std::uint64_t GetFileSizeOrZero(const wchar_t* path);
