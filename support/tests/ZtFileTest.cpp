#include "support/ZtFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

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

// Stands for a drive that fills up while Close copies the working copy
// beside the target: half the bytes arrive, then the copy fails.
bool CopyHalfAndFail(const wchar_t* from, const wchar_t* to)
{
    const std::string bytes = ReadBytes(from);
    WriteBytes(to, bytes.substr(0, bytes.size() / 2));
    return false;
}

class StagingCopyStopsHalfWay {
public:
    StagingCopyStopsHalfWay() { ZtSetStagingCopy(CopyHalfAndFail); }
    ~StagingCopyStopsHalfWay() { ZtSetStagingCopy(nullptr); }
};

// Each step of the commit fails in turn: the target keeps its old bytes or
// stays missing, and nothing is left beside it or in the temporary folder.
TEST_F(FileTest, ACommitThatFailsLeavesTheTargetAsItWas)
{
    enum class Failure { CopyStopsHalfWay, TargetHeldOpen, TargetIsAFolder };
    const struct {
        const char* label;
        Failure failure;
        bool targetExists;
        bool withTempFolder;
    } cases[] = {
        {"copy stops half-way", Failure::CopyStopsHalfWay, true, true},
        {"copy stops half-way, no target", Failure::CopyStopsHalfWay, false, true},
        {"target held open without sharing deletion", Failure::TargetHeldOpen, true, true},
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
                held = CreateFileW(Target().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                ASSERT_NE(held, INVALID_HANDLE_VALUE);
            }
            {
                std::optional<StagingCopyStopsHalfWay> stopping;
                if (c.failure == Failure::CopyStopsHalfWay)
                    stopping.emplace();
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

TEST_F(FileTest, MakeTempNameOnlyChoosesAName)
{
    std::wstring name;
    ASSERT_TRUE(CZtFile::MakeTempName(name));
    const std::filesystem::path path(name);
    EXPECT_TRUE(zt_test::IsWorkingCopyName(path.filename().wstring())) << name;
    EXPECT_FALSE(Exists(name));
}

TEST_F(FileTest, MakeUniqueNameFailures)
{
    std::wstring name = L"unchanged";
    EXPECT_FALSE(MakeUniqueName(m_scratch.PathOf(L"x-XXXXX"), name));
    EXPECT_FALSE(MakeUniqueName(m_scratch.PathOf(L"x-XXXXXXy"), name));
    EXPECT_EQ(name, L"unchanged");

    // Once the 26 letters are all taken, no name is left.
    const std::wstring pattern = m_scratch.PathOf(L"u-XXXXXX");
    ASSERT_TRUE(MakeUniqueName(pattern, name));
    for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
        std::wstring taken = name;
        taken[taken.size() - 6] = letter;
        WriteBytes(taken, "");
    }
    std::wstring none = L"unchanged";
    EXPECT_FALSE(MakeUniqueName(pattern, none));
    EXPECT_EQ(none, L"unchanged");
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
