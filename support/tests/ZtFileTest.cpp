#include "support/ZtFile.h"

#include <windows.h>

#include "support/ZtFileSystemCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ZtTestFiles.h"

namespace {

using zt_test::Exists;
using zt_test::NamesIn;
using zt_test::ReadBytes;
using zt_test::WorkingCopies;
using zt_test::WriteBytes;

const std::uint32_t kUtf8 = 65001;
const auto kIn = std::ios_base::in;
const auto kOut = std::ios_base::out;
const auto kTrunc = std::ios_base::trunc;

std::string ReadStream(CZtFile& file)
{
    return std::string(std::istreambuf_iterator<char>(file.m_stream), {});
}

// Points the process's temporary folder at a folder that does not exist.
class MissingTempFolder {
public:
    MissingTempFolder()
    {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            wchar_t value[MAX_PATH] = {};
            GetEnvironmentVariableW(name, value, MAX_PATH);
            m_saved.emplace_back(name, value);
            SetEnvironmentVariableW(name, L"C:\\zt-no-such-folder");
        }
    }
    ~MissingTempFolder()
    {
        for (const auto& [name, value] : m_saved)
            SetEnvironmentVariableW(name.c_str(), value.c_str());
    }

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_saved;
};

class FileTest : public zt_test::WorkingCopyTest {
protected:
    std::wstring Target() const { return m_scratch.PathOf(L"target.txt"); }
};

TEST_F(FileTest, OpenRejectsANullOrEmptyPathAndChangesNothing)
{
    CZtFile file(kUtf8);
    ASSERT_FALSE(file.Open(Target().c_str(), kIn));  // missing: leaves a converter behind
    const CZtCharConverter* converter = file.m_pConverter.get();
    ASSERT_NE(converter, nullptr);
    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L""}) {
        EXPECT_FALSE(file.Open(path, kOut | kTrunc));
        EXPECT_EQ(file.m_pConverter.get(), converter);
        EXPECT_TRUE(file.Path().empty());
        EXPECT_TRUE(file.WorkPath().empty());
        EXPECT_FALSE(file.IsModified());
        EXPECT_FALSE(file.m_stream.is_open());
    }
}

TEST_F(FileTest, MissingFileForInput)
{
    CZtFile existing(kUtf8);
    EXPECT_FALSE(existing.OpenExisting(Target().c_str()));
    EXPECT_EQ(existing.m_pConverter, nullptr);
    EXPECT_FALSE(existing.OpenExisting(nullptr));

    CZtFile opened(kUtf8);
    EXPECT_FALSE(opened.Open(Target().c_str(), kIn));
    EXPECT_NE(opened.m_pConverter, nullptr);
    EXPECT_TRUE(opened.WorkPath().empty());
    EXPECT_FALSE(Exists(Target()));
}

TEST_F(FileTest, ReadsTheTargetThroughAWorkingCopyInTextMode)
{
    WriteBytes(Target(), "x\r\n\xe6\x97\xa5\r\ny\x1az\r\n");
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.OpenExisting(Target().c_str()));
    EXPECT_EQ(file.Path(), Target());

    const std::set<std::wstring> copies = WorkingCopies();
    ASSERT_EQ(copies.size(), 1u);
    const std::filesystem::path copy(*copies.begin());
    EXPECT_EQ(copy.wstring(), file.WorkPath());
    EXPECT_TRUE(zt_test::IsWorkingCopyName(copy.filename().wstring())) << copy;
    EXPECT_EQ(copy, std::filesystem::temp_directory_path() / copy.filename());

    // CR LF arrives as LF, and Ctrl-Z ends the input.
    const std::string bytes = ReadStream(file);
    EXPECT_EQ(bytes, "x\n\xe6\x97\xa5\ny");
    EXPECT_EQ(file.m_pConverter->ToWide(bytes), L"x\n\u65e5\ny");

    // The target is not held open: it can go while the copy is read.
    EXPECT_TRUE(DeleteFileW(Target().c_str()));
    file.Close();
    EXPECT_TRUE(WorkingCopies().empty());
    EXPECT_FALSE(Exists(Target()));
}

TEST_F(FileTest, WritesReachTheTargetOnlyAtClose)
{
    WriteBytes(Target(), "old\r\n");
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
    file.WriteLine(L"<a>\n");
    file.WriteLine(L"\u65e5\n");
    EXPECT_TRUE(file.IsModified());
    file.m_stream.flush();
    EXPECT_EQ(ReadBytes(Target()), "old\r\n");
    EXPECT_EQ(ReadBytes(file.WorkPath()), "<a>\r\n\xe6\x97\xa5\r\n");

    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "<a>\r\n\xe6\x97\xa5\r\n");
    EXPECT_TRUE(file.Path().empty());
    EXPECT_TRUE(file.WorkPath().empty());
    EXPECT_FALSE(file.IsModified());
}

TEST_F(FileTest, CloseCopiesBackOnlyWhatWasWritten)
{
    const struct {
        bool targetExists;
        std::ios_base::openmode mode;
        const wchar_t* text;  // null: nothing written
        bool expectTarget;
        const char* expectedBytes;
    } cases[] = {
        {false, kOut, nullptr, false, ""},
        {false, kOut, L"new", true, "new"},
        {true, kOut | kTrunc, nullptr, true, "old"},
        {true, kOut | kTrunc, L"", true, "old"},
        {true, kOut | kTrunc, L"new", true, "new"},
        {true, kOut | kIn, L"NE", true, "NEd"},  // the copy starts as the target
        {true, kOut | std::ios_base::app, L"er", true, "older"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Target());
        if (c.targetExists)
            WriteBytes(Target(), "old");
        {
            CZtFile file(kUtf8);
            ASSERT_TRUE(file.Open(Target().c_str(), c.mode));
            if (c.text)
                file.WriteLine(c.text);
            file.Close();
        }
        const std::string label = c.text ? std::string("writing ") + std::to_string(wcslen(c.text)) : "no write";
        EXPECT_EQ(Exists(Target()), c.expectTarget) << label;
        if (c.expectTarget) {
            EXPECT_EQ(ReadBytes(Target()), c.expectedBytes) << label;
        }
    }
}

TEST_F(FileTest, WriteLineWritesNothingWithoutText)
{
    WriteBytes(Target(), "old");
    const std::wstring leadingNul(L"\0abc", 4);
    CZtFile file(kUtf8);
    file.WriteLine(L"never opened");
    EXPECT_FALSE(file.IsModified());

    ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
    for (const std::wstring& text : {std::wstring(), leadingNul}) {
        file.WriteLine(text);
        EXPECT_FALSE(file.IsModified());
    }
    file.WriteLine(std::wstring(L"ab\0cd", 5));
    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "ab");

    file.WriteLine(L"closed");
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(ReadBytes(Target()), "ab");
}

TEST_F(FileTest, CloseIsHarmlessWhenNotOpen)
{
    CZtFile file(kUtf8);
    file.Close();
    ASSERT_TRUE(file.Open(Target().c_str(), kOut));
    file.WriteLine(L"x");
    file.Close();
    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "x");
}

TEST_F(FileTest, DestructionClosesLikeClose)
{
    WriteBytes(Target(), "old");
    {
        CZtFile file(kUtf8);
        ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
        file.WriteLine(L"new\n");
    }
    EXPECT_EQ(ReadBytes(Target()), "new\r\n");
    {
        CZtFile reader(kUtf8);
        ASSERT_TRUE(reader.OpenExisting(Target().c_str()));
        EXPECT_EQ(ReadStream(reader), "new\n");
    }
    EXPECT_EQ(ReadBytes(Target()), "new\r\n");
}

TEST_F(FileTest, AFailedWriteNeverReplacesTheTarget)
{
    WriteBytes(Target(), "keep");
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
    file.WriteLine(L"partial");
    file.m_stream.setstate(std::ios_base::badbit);  // as a full disk would
    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "keep");
}

TEST_F(FileTest, AnOpenThatFailsLeavesNoWorkingCopy)
{
    WriteBytes(Target(), "old");
    // Modes the stream cannot open: the working copy is made (or named) first.
    for (const std::ios_base::openmode mode : {std::ios_base::ate, std::ios_base::binary, kTrunc | std::ios_base::app}) {
        CZtFile file(kUtf8);
        EXPECT_FALSE(file.Open(Target().c_str(), mode)) << mode;
        EXPECT_TRUE(WorkingCopies().empty()) << mode;
    }
    EXPECT_EQ(ReadBytes(Target()), "old");
}

TEST_F(FileTest, TheCopyOfAReadOnlyTargetGoesToo)
{
    WriteBytes(Target(), "old");
    EXPECT_TRUE(SetFileAttributesW(Target().c_str(), FILE_ATTRIBUTE_READONLY));
    {
        CZtFile reader(kUtf8);
        ASSERT_TRUE(reader.OpenExisting(Target().c_str()));
        EXPECT_EQ(ReadStream(reader), "old");
        reader.Close();
        EXPECT_TRUE(WorkingCopies().empty());
    }
    // Whether the copy opens for writing depends on the account (Wine run
    // as root ignores the attribute); either way no copy stays.
    CZtFile writer(kUtf8);
    writer.Open(Target().c_str(), kIn | kOut);
    writer.Close();
    EXPECT_TRUE(WorkingCopies().empty());
    EXPECT_EQ(ReadBytes(Target()), "old");
}

TEST_F(FileTest, OpeningAgainLetsGoOfTheFirstWorkingCopy)
{
    const std::wstring first = m_scratch.PathOf(L"first.txt");
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.Open(first.c_str(), kOut | kTrunc));
    file.WriteLine(L"1");
    ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
    EXPECT_EQ(ReadBytes(first), "1");
    EXPECT_EQ(WorkingCopies().size(), 1u);
    file.WriteLine(L"2");
    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "2");
}

// The working copy that starts empty then lies beside the target, and Close
// only renames it: the target is never emptied first.
TEST_F(FileTest, WithoutATemporaryFolderTheWorkingCopyLiesBesideTheTarget)
{
    WriteBytes(Target(), "old");
    MissingTempFolder noTemp;
    std::wstring name = L"unchanged";
    EXPECT_FALSE(CZtFile::MakeTempName(name));
    EXPECT_EQ(name, L"unchanged");

    for (const std::ios_base::openmode mode : {kOut | kTrunc, kOut}) {
        CZtFile file(kUtf8);
        ASSERT_TRUE(file.Open(Target().c_str(), mode));
        EXPECT_EQ(std::filesystem::path(file.WorkPath()).parent_path(), std::filesystem::path(m_scratch.Path()));
        EXPECT_EQ(ReadBytes(Target()), "old");
        file.WriteLine(mode & kTrunc ? L"new" : L"newer");
        file.m_stream.flush();
        EXPECT_EQ(ReadBytes(Target()), "old");
        file.Close();
        EXPECT_EQ(ReadBytes(Target()), mode & kTrunc ? "new" : "newer");
        EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"});
        WriteBytes(Target(), "old");
    }
    {
        CZtFile file(kUtf8);
        ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
        file.Close();
        EXPECT_EQ(ReadBytes(Target()), "old");
        EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"});
    }

    // Reading and appending still go to the target itself.
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.Open(Target().c_str(), kOut | std::ios_base::app));
    EXPECT_TRUE(file.WorkPath().empty());
    file.WriteLine(L"er");
    file.Close();
    EXPECT_EQ(ReadBytes(Target()), "older");
    EXPECT_FALSE(file.Open(m_scratch.PathOf(L"missing.txt").c_str(), kIn));
}

// Puts system calls of the commit in place for one scope, as failing
// versions of them: what the system does on a full drive, a refused flush,
// a folder where no file may be created.
class ReplacedCalls {
public:
    explicit ReplacedCalls(void (*replace)(ZtFileSystemCalls&))
    {
        ZtFileSystemCalls calls = ZtSystemFileCalls();
        replace(calls);
        ZtSetFileSystemCalls(calls);
    }
    ~ReplacedCalls() { ZtSetFileSystemCalls(ZtSystemFileCalls()); }
    ReplacedCalls(const ReplacedCalls&) = delete;
    ReplacedCalls& operator=(const ReplacedCalls&) = delete;
};

// A drive that fills up while Close copies the working copy beside the
// target: half the bytes arrive, then the copy fails.
BOOL WINAPI CopyHalfAndFail(const wchar_t* from, const wchar_t* to, BOOL)
{
    const std::string bytes = ReadBytes(from);
    WriteBytes(to, bytes.substr(0, bytes.size() / 2));
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL WINAPI RefuseFlush(HANDLE)
{
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
}

void StopCopyHalfWay(ZtFileSystemCalls& calls)
{
    calls.copyFile = CopyHalfAndFail;
}

void RefuseFlushes(ZtFileSystemCalls& calls)
{
    calls.flushFileBuffers = RefuseFlush;
}

// Each step of the commit fails in turn: the target keeps its old bytes or
// stays missing, and nothing is left beside it or in the temporary folder.
TEST_F(FileTest, ACommitThatFailsLeavesTheTargetAsItWas)
{
    enum class Failure { CopyStopsHalfWay, FlushRefused, TargetHeldOpen, TargetIsAFolder };
    const struct {
        const char* label;
        Failure failure;
        bool targetExists;
        bool withTempFolder;
    } cases[] = {
        {"copy stops half-way", Failure::CopyStopsHalfWay, true, true},
        {"copy stops half-way, no target", Failure::CopyStopsHalfWay, false, true},
        {"flush refused", Failure::FlushRefused, true, true},
        {"flush refused, no target", Failure::FlushRefused, false, true},
        {"working copy beside the target, flush refused", Failure::FlushRefused, true, false},
        {"target held open sharing only reading", Failure::TargetHeldOpen, true, true},
        {"target is a folder", Failure::TargetIsAFolder, true, true},
        {"working copy beside a target held open", Failure::TargetHeldOpen, true, false},
    };
    const std::string old(5000, 'o');
    for (const auto& c : cases) {
        if (c.failure == Failure::TargetIsAFolder)
            std::filesystem::create_directory(Target());
        else if (c.targetExists)
            WriteBytes(Target(), old);
        {
            std::optional<MissingTempFolder> noTemp;
            if (!c.withTempFolder)
                noTemp.emplace();
            CZtFile file(kUtf8);
            ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc)) << c.label;
            for (int i = 0; i < 100; ++i)
                file.WriteLine(L"a line of the new content\n");
            HANDLE held = INVALID_HANDLE_VALUE;
            if (c.failure == Failure::TargetHeldOpen) {
                held = CreateFileW(Target().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
                ASSERT_NE(held, INVALID_HANDLE_VALUE);
            }
            {
                std::optional<ReplacedCalls> failing;
                if (c.failure == Failure::CopyStopsHalfWay)
                    failing.emplace(StopCopyHalfWay);
                if (c.failure == Failure::FlushRefused)
                    failing.emplace(RefuseFlushes);
                file.Close();
            }
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
        }
        if (c.failure == Failure::TargetIsAFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(Target())) << c.label;
            EXPECT_TRUE(std::filesystem::is_empty(Target())) << c.label;
        } else if (c.targetExists) {
            const std::string now = ReadBytes(Target());
            EXPECT_TRUE(now == old) << c.label << ": the target holds " << now.size() << " bytes, from \""
                                    << now.substr(0, 20) << "\"";
        } else {
            EXPECT_FALSE(Exists(Target())) << c.label;
        }
        const std::set<std::wstring> onlyTarget{L"target.txt"};
        EXPECT_EQ(NamesIn(m_scratch.Path()), c.targetExists ? onlyTarget : std::set<std::wstring>()) << c.label;
        EXPECT_TRUE(WorkingCopies().empty()) << c.label;
        std::filesystem::remove(Target());
    }
}

// The commit stages the new text beside the target and renames it there;
// afterwards the folder holds the target alone.
TEST_F(FileTest, ACommitLeavesOnlyTheTarget)
{
    for (const bool targetExists : {true, false}) {
        if (targetExists)
            WriteBytes(Target(), "old");
        {
            CZtFile file(kUtf8);
            ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
            file.WriteLine(L"new");
        }
        EXPECT_EQ(ReadBytes(Target()), "new");
        EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"});
        std::filesystem::remove(Target());
    }
}

// Writes the text through a working copy and closes, as a save does.
void Save(const std::wstring& target, const std::wstring& text)
{
    CZtFile file(kUtf8);
    ASSERT_TRUE(file.Open(target.c_str(), kOut | kTrunc));
    file.WriteLine(text);
    file.Close();
}

// Another program reads the target while it is saved: one that shares
// writing (as the C runtime opens files), with or without deletion, lets
// the new content in, by the one-step replace or, when that stays barred,
// by a copy over the target's bytes.
TEST_F(FileTest, ATargetHeldByAReaderThatSharesWritingGetsTheNewContent)
{
    const struct {
        const char* label;
        DWORD share;
        bool withTempFolder;
    } cases[] = {
        {"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"shares reading, writing and deletion", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        {"working copy beside, shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"working copy beside, shares all", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
    };
    for (const auto& c : cases) {
        WriteBytes(Target(), std::string(300, 'o'));
        const HANDLE reader =
            CreateFileW(Target().c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE) << c.label;
        {
            std::optional<MissingTempFolder> noTemp;
            if (!c.withTempFolder)
                noTemp.emplace();
            Save(Target(), L"new\n");
        }
        CloseHandle(reader);
        EXPECT_EQ(ReadBytes(Target()), "new\r\n") << c.label;
        EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"}) << c.label;
    }
}

// A virus scanner or an indexer holds a file for a moment, sharing neither
// writing nor deletion: the save waits for it to let go.
TEST_F(FileTest, ATargetHeldForAMomentIsReplacedOnceLetGo)
{
    WriteBytes(Target(), "old");
    const HANDLE scanner =
        CreateFileW(Target().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
    std::thread lettingGo([scanner] {
        Sleep(50);
        CloseHandle(scanner);
    });
    Save(Target(), L"new");
    lettingGo.join();
    EXPECT_EQ(ReadBytes(Target()), "new");
    EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"});
}

// Files in the scratch folder cannot be created, as in a folder where the
// user may write the target but not make files.
std::wstring g_refusingFolder;

HANDLE WINAPI CreateOutsideTheRefusingFolder(const wchar_t* path, DWORD access, DWORD share,
                                             SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                                             HANDLE templateFile)
{
    if (std::wstring(path).rfind(g_refusingFolder + L"\\", 0) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path, access, share, security, disposition, flags, templateFile);
}

BOOL WINAPI ReportTenFreeBytes(const wchar_t*, ULARGE_INTEGER* available, ULARGE_INTEGER* total,
                               ULARGE_INTEGER* free)
{
    for (ULARGE_INTEGER* bytes : {available, total, free}) {
        if (bytes)
            bytes->QuadPart = 10;
    }
    return TRUE;
}

void RefuseNewFiles(ZtFileSystemCalls& calls)
{
    calls.createFile = CreateOutsideTheRefusingFolder;
}

void RefuseNewFilesOnAFullDrive(ZtFileSystemCalls& calls)
{
    RefuseNewFiles(calls);
    calls.getDiskFreeSpaceEx = ReportTenFreeBytes;
}

// Without a staging file beside the target, the new bytes go over the old
// ones, keeping the target's attributes; only when the drive has room for
// all of them, as a copy cut short would leave a mixture.
TEST_F(FileTest, AFolderThatRefusesNewFilesTakesTheBytesInPlace)
{
    g_refusingFolder = m_scratch.Path();
    const std::string old(300, 'o');
    const struct {
        const char* label;
        void (*refuse)(ZtFileSystemCalls&);
        bool expectNew;
    } cases[] = {
        {"room for the text", RefuseNewFiles, true},
        {"room for 10 bytes only", RefuseNewFilesOnAFullDrive, false},
    };
    for (const auto& c : cases) {
        WriteBytes(Target(), old);
        ASSERT_TRUE(SetFileAttributesW(Target().c_str(), FILE_ATTRIBUTE_HIDDEN));
        {
            const ReplacedCalls refusing(c.refuse);
            Save(Target(), L"the new text, longer than ten bytes\n");
        }
        EXPECT_EQ(ReadBytes(Target()), c.expectNew ? "the new text, longer than ten bytes\r\n" : old) << c.label;
        EXPECT_TRUE(GetFileAttributesW(Target().c_str()) & FILE_ATTRIBUTE_HIDDEN) << c.label;
        EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"}) << c.label;
        SetFileAttributesW(Target().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A replaced target keeps what marks it (and is marked changed for backup
// programs); a read-only one is not replaced at all.
TEST_F(FileTest, ATargetKeepsItsAttributesAndAReadOnlyOneItsBytes)
{
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    const struct {
        DWORD attributes;
        const char* expected;
    } cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, "new"},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, "new"},
        {FILE_ATTRIBUTE_NORMAL, "new"},
        {FILE_ATTRIBUTE_READONLY, "old"},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, "old"},
    };
    for (const bool withTempFolder : {true, false}) {
        for (const auto& c : cases) {
            WriteBytes(Target(), "old");
            ASSERT_TRUE(SetFileAttributesW(Target().c_str(), c.attributes));
            {
                std::optional<MissingTempFolder> noTemp;
                if (!withTempFolder)
                    noTemp.emplace();
                Save(Target(), L"new");
            }
            const DWORD now = GetFileAttributesW(Target().c_str());
            const std::string label = "attributes " + std::to_string(c.attributes) +
                                      (withTempFolder ? "" : ", working copy beside the target");
            EXPECT_EQ(ReadBytes(Target()), c.expected) << label;
            EXPECT_EQ(now & kept, c.attributes & kept) << label;
            if (!(c.attributes & FILE_ATTRIBUTE_READONLY)) {
                EXPECT_TRUE(now & FILE_ATTRIBUTE_ARCHIVE) << label;
            }
            EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"}) << label;
            SetFileAttributesW(Target().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Writers on several threads saving their own targets in one folder never
// take each other's working copies or staging files.
TEST_F(FileTest, WritersOnFourThreadsInOneFolderEachKeepTheirOwnDocument)
{
    const int kThreads = 4;
    const int kSaves = 250;
    struct Outcome {
        int foreign = 0;  // another thread's document, or a mixture
        int lost = 0;     // the save did not arrive
    };
    std::vector<Outcome> outcomes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::wstring target = m_scratch.PathOf(L"thread" + std::to_wstring(t) + L".xml");
            const std::string mark = "thread=\"" + std::to_string(t) + "\"";
            for (int i = 0; i < kSaves; ++i) {
                const std::string line = "<entry " + mark + " save=\"" + std::to_string(i) + "\"/>";
                std::string expected;
                for (int n = 0; n < 20; ++n)
                    expected += line + "\r\n";
                CZtFile file(kUtf8);
                if (!file.Open(target.c_str(), kOut | kTrunc)) {
                    ++outcomes[t].lost;
                    continue;
                }
                for (int n = 0; n < 20; ++n)
                    file.WriteLine(std::wstring(line.begin(), line.end()) + L"\n");
                file.Close();
                const std::string now = ReadBytes(target);
                if (now == expected)
                    continue;
                // Lines of this thread alone, but of an earlier save: this
                // save was lost; anything else came from another thread.
                if (Occurrences(now, "thread=") == Occurrences(now, mark))
                    ++outcomes[t].lost;
                else
                    ++outcomes[t].foreign;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(outcomes[t].foreign, 0) << "thread " << t;
        EXPECT_EQ(outcomes[t].lost, 0) << "thread " << t;
    }
    EXPECT_EQ(NamesIn(m_scratch.Path()).size(), static_cast<std::size_t>(kThreads));
}

// Many files open for writing in one folder at once each work on a working
// copy of their own, and nothing reaches a target before its Close.
TEST_F(FileTest, SixtyFilesOpenInOneFolderAllCommitThroughWorkingCopies)
{
    const int kFiles = 60;
    for (const std::ios_base::openmode mode : {kOut | kTrunc, kIn | kOut}) {
        std::vector<std::unique_ptr<CZtFile>> files;
        std::set<std::wstring> workPaths;
        for (int i = 0; i < kFiles; ++i) {
            const std::wstring target = m_scratch.PathOf(L"file" + std::to_wstring(i) + L".txt");
            WriteBytes(target, "old " + std::to_string(i));
            files.push_back(std::make_unique<CZtFile>(kUtf8));
            ASSERT_TRUE(files.back()->Open(target.c_str(), mode)) << i;
            files.back()->WriteLine(L"new " + std::to_wstring(i));
            files.back()->m_stream.flush();
            EXPECT_FALSE(files.back()->WorkPath().empty()) << i;
            workPaths.insert(files.back()->WorkPath());
            EXPECT_EQ(ReadBytes(target), "old " + std::to_string(i)) << i;
        }
        EXPECT_EQ(workPaths.size(), static_cast<std::size_t>(kFiles));
        for (std::unique_ptr<CZtFile>& file : files)
            file->Close();
        for (int i = 0; i < kFiles; ++i) {
            const std::wstring target = m_scratch.PathOf(L"file" + std::to_wstring(i) + L".txt");
            EXPECT_EQ(ReadBytes(target), "new " + std::to_string(i)) << i;
        }
    }
}

// Text written up to an exception is only part of the text: leaving the
// scope by the exception discards it. A file written whole while an
// exception is on its way (in a destructor that the unwinding runs)
// commits as ever.
TEST_F(FileTest, AScopeLeftByAnExceptionNeverCommits)
{
    WriteBytes(Target(), "old");
    try {
        CZtFile file(kUtf8);
        ASSERT_TRUE(file.Open(Target().c_str(), kOut | kTrunc));
        file.WriteLine(L"the first half");
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(Target()), "old");
    EXPECT_EQ(NamesIn(m_scratch.Path()), std::set<std::wstring>{L"target.txt"});
    EXPECT_TRUE(WorkingCopies().empty());

    struct WritesWhenDestroyed {
        std::wstring path;
        ~WritesWhenDestroyed()
        {
            CZtFile file(kUtf8);
            if (file.Open(path.c_str(), kOut | kTrunc))
                file.WriteLine(L"whole");
        }
    };
    try {
        WritesWhenDestroyed writer{Target()};
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(Target()), "whole");
}

// A name is taken by creating the file: no other writer can have it too.
TEST_F(FileTest, MakeTempNameCreatesTheFile)
{
    std::wstring name;
    ASSERT_TRUE(CZtFile::MakeTempName(name));
    const std::filesystem::path path(name);
    EXPECT_TRUE(zt_test::IsWorkingCopyName(path.filename().wstring())) << name;
    EXPECT_TRUE(Exists(name));
    EXPECT_EQ(ReadBytes(name), "");
    EXPECT_TRUE(DeleteFileW(name.c_str()));
}

TEST_F(FileTest, MakeUniqueNameTakesNewNamesOnly)
{
    std::wstring name = L"unchanged";
    EXPECT_FALSE(MakeUniqueName(m_scratch.PathOf(L"x-XXXXX"), name));
    EXPECT_FALSE(MakeUniqueName(m_scratch.PathOf(L"x-XXXXXXy"), name));
    EXPECT_FALSE(MakeUniqueName(m_scratch.PathOf(L"no-such-folder\\x-XXXXXX"), name));
    EXPECT_EQ(name, L"unchanged");

    // Far more names than the 26 letters, each a new file of its own.
    const std::wstring pattern = m_scratch.PathOf(L"u-XXXXXX");
    std::set<std::wstring> taken;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(MakeUniqueName(pattern, name)) << i;
        EXPECT_TRUE(taken.insert(name).second) << name;
        EXPECT_EQ(name.size(), pattern.size());
    }
    EXPECT_EQ(NamesIn(m_scratch.Path()).size(), 60u);
}

TEST_F(FileTest, FileSizeOrZero)
{
    WriteBytes(m_scratch.PathOf(L"ten"), "0123456789");
    WriteBytes(m_scratch.PathOf(L"empty"), "");
    const struct {
        std::wstring path;
        std::uint64_t size;
    } cases[] = {
        {m_scratch.PathOf(L"ten"), 10},
        {m_scratch.PathOf(L"empty"), 0},
        {m_scratch.PathOf(L"missing"), 0},
        {m_scratch.PathOf(L""), 0},  // the folder itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileSizeOrZero(c.path.c_str()), c.size) << c.path;
    EXPECT_EQ(GetFileSizeOrZero(nullptr), 0u);
}

}  // namespace
