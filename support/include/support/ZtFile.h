// A text file read and written through a working copy in the temporary
// folder. Open copies the target there (an open for truncation starts from
// an empty copy) and opens the copy; Close puts what was written in the
// target's place and removes the copy. The target is never held open, and
// nothing written reaches it before Close. The stream is in text mode: LF is
// written as CR LF, CR LF reads as LF, and a Ctrl-Z byte ends the input.
//
// Close never leaves the target half written: the new text first becomes a
// file of its own in the target's folder and then replaces the target in
// one rename. Whatever fails on the way, the target keeps its old bytes (or
// stays missing) and nothing is left beside it. A file whose scope is left
// by an exception, or whose WriteLine threw, is discarded instead.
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
    // when none can be made, on the target itself. An open for truncation
    // never empties the target: without a temporary folder its working copy
    // lies in the target's folder, and without either the open fails.
    bool Open(const wchar_t* path, std::ios_base::openmode mode);
    // False for a path that does not exist; else Open for input.
    bool OpenExisting(const wchar_t* path);
    // Allocates nothing and cannot throw.
    void Close() noexcept;
    // Appends the text's bytes in the file's code page; adds no line end.
    // When it throws, the file is marked failed and Close will not commit it.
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
    bool OpenEmptyWorkingCopy(const std::wstring& nameTemplate, std::ios_base::openmode mode);
    bool CommitWorkingCopy() noexcept;

    std::uint32_t m_nCodePage;
    std::wstring m_strPath;
    std::wstring m_strWorkPath;
    bool m_bModified = false;
    bool m_bUseWorkingCopy = true;
    // Close copies back only what was written through a working copy.
    bool m_bOnWorkingCopy = false;
    // The working copy lies in the target's folder already.
    bool m_bWorkingCopyBeside = false;
    // The template of the file that Close stages the new text in, beside
    // the target: made at Open, as Close allocates nothing.
    std::wstring m_strStagingPath;
    // Exceptions in flight when the object was made; more in the destructor
    // mean that its scope is being left by one.
    int m_nUncaughtExceptions;
};

// The step of Close that copies the working copy to its staging file beside
// the target. Tests set one that stops part-way, as a full drive does; null
// restores the system's copy.
using ZtStagingCopy = bool (*)(const wchar_t* from, const wchar_t* to);
void ZtSetStagingCopy(ZtStagingCopy copy);

// Replaces the trailing "XXXXXX" of the template with a letter and five digits
// that give a name not in use.
bool MakeUniqueName(const std::wstring& templatePath, std::wstring& name);
// 0 for a missing path or one whose size cannot be read.
std::uint64_t GetFileSizeOrZero(const wchar_t* path);
