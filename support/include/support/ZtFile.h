// A text file read and written through a working copy in the temporary
// folder. Open copies the target there (an open for truncation starts from
// an empty copy) and opens the copy; Close puts what was written in the
// target's place and removes the copy. The target is never held open, and
// nothing written reaches it before Close. The stream is in text mode: LF is
// written as CR LF, CR LF reads as LF, and a Ctrl-Z byte ends the input.
//
// Close never leaves the target half written: the new text first becomes a
// file of its own in the target's folder (the staging file), reaches the
// disk, and then takes the target's place in one step that keeps the
// target's attributes and permissions. Where that step is barred, because
// another program holds the target while sharing writing, or because the
// folder refuses new files, the new bytes are written over the target's
// own, as long as the drive has room for all of them. A read-only target is
// never replaced. Whatever fails on the way, the target keeps its old bytes
// (or stays missing) and nothing is left beside it. A file whose scope is
// left by an exception, or whose WriteLine threw, is discarded instead.
//
// Working copies and staging files take their names by being created: no
// two writers, in one process or in several, ever share one.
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
    // Creates a new, empty file "ztf-" + a letter + five digits in the
    // temporary folder and gives its name.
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
    bool OpenStreamOnWorkingCopy(std::ios_base::openmode mode);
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
    // The target's folder, and the template of the file that Close stages
    // the new text in there: made at Open, as Close allocates nothing.
    std::wstring m_strFolder;
    std::wstring m_strStagingPath;
    // Exceptions in flight when the object was made; more in the destructor
    // mean that its scope is being left by one.
    int m_nUncaughtExceptions;
};

// Creates a new, empty file whose name is the template's with its trailing
// "XXXXXX" made a letter and five digits, and gives that name. A name in use
// leads to another; false when the template does not end in six X or the
// file cannot be created.
bool MakeUniqueName(const std::wstring& templatePath, std::wstring& name);
// 0 for a missing path or one whose size cannot be read.
std::uint64_t GetFileSizeOrZero(const wchar_t* path);
