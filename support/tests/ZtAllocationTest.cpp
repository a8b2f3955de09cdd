// The settings document and its parser when memory runs out: an operator
// new of this program's own, and ICU's heap through u_setMemoryFunctions,
// fail at a chosen call, at every allocation of a load, of a parse and of a
// save in turn. Nothing may leak, terminate the program or stay in the
// temporary folder, the object must serve again afterwards, and a save
// leaves its target whole. Kept apart from the other tests, as it replaces
// the global operator new.
#include <gtest/gtest.h>

#include <unicode/uclean.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "ZtTestFiles.h"
#include "ZtXMLReference.h"
#include "ZtXMLTree.h"
#include "support/ZtFile.h"
#include "support/ZtXML.h"
#include "support/ZtXMLParser.h"

namespace {

std::size_t g_nCalls = 0;   // calls of operator new so far
std::ptrdiff_t g_nLive = 0;  // blocks handed out and not yet freed
std::size_t g_nFailAt = 0;  // the call that fails; 0 for none

}  // namespace

void* operator new(std::size_t size)
{
    if (++g_nCalls == g_nFailAt)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++g_nLive;
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept
{
    if (p) {
        --g_nLive;
        std::free(p);
    }
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// ICU's heap counts and fails with operator new; ICU reports a failure as
// U_MEMORY_ALLOCATION_ERROR.
void* IcuAlloc(const void*, std::size_t size)
{
    if (++g_nCalls == g_nFailAt)
        return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p)
        ++g_nLive;
    return p;
}
void* IcuRealloc(const void* context, void* p, std::size_t size)
{
    if (!p)
        return IcuAlloc(context, size);
    if (++g_nCalls == g_nFailAt)
        return nullptr;
    return std::realloc(p, size);
}
void IcuFree(const void*, void* p)
{
    if (p) {
        --g_nLive;
        std::free(p);
    }
}

// Before main, so that ICU has allocated nothing yet.
const bool g_bIcuHeapSet = [] {
    UErrorCode error = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, IcuAlloc, IcuRealloc, IcuFree, &error);
    return U_SUCCESS(error);
}();

using zt_reference::Document;
using zt_test::ReadBytes;
using zt_test::WorkingCopies;
using zt_test::WriteBytes;

// Makes the nth allocation from now on fail, while it lives or until Stop.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t nth) { g_nFailAt = g_nCalls + nth; }
    ~FailingAllocation() { Stop(); }
    void Stop() { g_nFailAt = 0; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};

std::size_t CallsOf(const std::function<void()>& work)
{
    const std::size_t before = g_nCalls;
    work();
    return g_nCalls - before;
}

// Three sections, the second with more entries than a block of the
// document's and the parser's storage holds; comments, entities, a
// repeated key, and names and values too long to live inside their string.
std::string SettingsText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <!-- settings -->\r\n"
                       "  <Common>\r\n    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n  <ManyEntries>\r\n";
    for (int i = 0; i < 300; ++i)
        text += "    <Key" + std::to_string(i) + ">value &amp; " + std::to_string(i) + "</Key" + std::to_string(i) +
                ">\r\n";
    return text + "  </ManyEntries>\r\n  <Other a=\"1\">\r\n    <LongerKeyName>a longer value</LongerKeyName>\r\n"
                  "    <LONGERKEYNAME>repeated</LONGERKEYNAME>\r\n  </Other>\r\n</config>\r\n";
}

class AllocationTest : public zt_test::WorkingCopyTest {
protected:
    void SetUp() override
    {
        WorkingCopyTest::SetUp();
        WriteBytes(File(), SettingsText());
        WriteBytes(Earlier(), "<config><Earlier><K>content to replace</K></Earlier></config>");
        CZtXML xml(L"config");
        m_expected = zt_reference::Snapshot(xml, xml.Load(File().c_str()));
        ASSERT_EQ(m_expected.sections.size(), 3u);
        ASSERT_EQ(m_expected.duplicateKeys, 1);
    }

    std::wstring File() const { return m_scratch.PathOf(L"settings.xml"); }
    std::wstring Earlier() const { return m_scratch.PathOf(L"earlier.xml"); }

    Document m_expected;
};

// Each allocation of a load fails in turn, on a document that holds an
// earlier file's content. The load either throws std::bad_alloc or ends
// as it would have; then it loads right, and once the document is gone
// every block it had is back and no working copy is left.
TEST_F(AllocationTest, LoadSurvivesRunningOutOfMemoryAtEveryAllocation)
{
    const std::set<std::wstring> copiesBefore = WorkingCopies();
    std::size_t calls = 0;
    {
        CZtXML xml(L"config");
        xml.Load(Earlier().c_str());
        calls = CallsOf([&] { xml.Load(File().c_str()); });
    }
    ASSERT_GT(calls, 300u);

    std::size_t thrown = 0;
    for (std::size_t n = 1; n <= calls; ++n) {
        const std::ptrdiff_t liveBefore = g_nLive;
        {
            CZtXML xml(L"config");
            ASSERT_TRUE(xml.Load(Earlier().c_str()));
            bool ended = false;
            bool result = false;
            try {
                const FailingAllocation failing(n);
                result = xml.Load(File().c_str());
                ended = true;
            } catch (const std::bad_alloc&) {
                ++thrown;
            }
            if (ended) {
                EXPECT_EQ(zt_reference::Snapshot(xml, result), m_expected) << "a load that ended, allocation " << n;
            }
            result = xml.Load(File().c_str());
            EXPECT_EQ(zt_reference::Snapshot(xml, result), m_expected)
                << "loading again after allocation " << n << " failed";
        }
        EXPECT_EQ(g_nLive - liveBefore, 0) << "blocks leaked when allocation " << n << " failed";
        ASSERT_EQ(WorkingCopies(), copiesBefore) << "a working copy stayed when allocation " << n << " failed";
    }
    // The standard library reports a failure inside its lookup of the
    // temporary folder as an error of the lookup; the load then reads the
    // file itself, without a working copy. Every other failure is thrown.
    EXPECT_GT(thrown, calls - 5);
}

// The same for a parse of text, on a parser that holds an earlier tree: the
// tree left behind can still be read, and the next parse builds it right.
TEST_F(AllocationTest, ParseSurvivesRunningOutOfMemoryAtEveryAllocation)
{
    std::wstring text;
    for (const char c : SettingsText())
        text += static_cast<wchar_t>(c);
    std::wstring expectedTree;
    std::size_t calls = 0;
    {
        CZtXMLParser parser;
        parser.ParseText(L"<earlier a='1'><tree>text</tree></earlier>");
        calls = CallsOf([&] { parser.ParseText(text.c_str()); });
        expectedTree = zt_test::Describe(parser.Root());
    }
    ASSERT_GT(calls, 300u);

    std::size_t thrown = 0;
    for (std::size_t n = 1; n <= calls; ++n) {
        const std::ptrdiff_t liveBefore = g_nLive;
        {
            CZtXMLParser parser;
            parser.ParseText(L"<earlier a='1'><tree>text</tree></earlier>");
            try {
                const FailingAllocation failing(n);
                parser.ParseText(text.c_str());
            } catch (const std::bad_alloc&) {
                ++thrown;
            }
            zt_test::Describe(parser.Root());
            EXPECT_TRUE(parser.ParseText(text.c_str()));
            EXPECT_EQ(zt_test::Describe(parser.Root()), expectedTree)
                << "parsing again after allocation " << n << " failed";
        }
        EXPECT_EQ(g_nLive - liveBefore, 0) << "blocks leaked when allocation " << n << " failed";
    }
    EXPECT_EQ(thrown, calls);
}

// The document and the parser come into being inside the failing window
// too: their lists' first allocations fail as well as the load's.
TEST_F(AllocationTest, ANewDocumentAndItsLoadSurviveRunningOutOfMemory)
{
    const std::set<std::wstring> copiesBefore = WorkingCopies();
    const std::size_t calls = CallsOf([&] {
        CZtXML xml(L"config");
        xml.Load(File().c_str());
    });
    std::size_t thrown = 0;
    for (std::size_t n = 1; n <= calls; ++n) {
        const std::ptrdiff_t liveBefore = g_nLive;
        std::optional<Document> got;
        try {
            FailingAllocation failing(n);
            CZtXML xml(L"config");
            const bool result = xml.Load(File().c_str());
            failing.Stop();
            got = zt_reference::Snapshot(xml, result);
        } catch (const std::bad_alloc&) {
            ++thrown;
        }
        if (got) {
            EXPECT_EQ(*got, m_expected) << "a load that ended, allocation " << n;
            got.reset();
        }
        EXPECT_EQ(g_nLive - liveBefore, 0) << "blocks leaked when allocation " << n << " failed";
        ASSERT_EQ(WorkingCopies(), copiesBefore) << "a working copy stayed when allocation " << n << " failed";
    }
    EXPECT_GT(thrown, calls - 5);
}

TEST_F(AllocationTest, ANewParserAndItsParseSurviveRunningOutOfMemory)
{
    std::wstring text;
    for (const char c : SettingsText())
        text += static_cast<wchar_t>(c);
    std::wstring expectedTree;
    const std::size_t calls = CallsOf([&] {
        CZtXMLParser parser;
        parser.ParseText(text.c_str());
        expectedTree = zt_test::Describe(parser.Root());
    });
    std::size_t thrown = 0;
    for (std::size_t n = 1; n <= calls; ++n) {
        const std::ptrdiff_t liveBefore = g_nLive;
        try {
            FailingAllocation failing(n);
            CZtXMLParser parser;
            const bool parsed = parser.ParseText(text.c_str());
            failing.Stop();
            EXPECT_TRUE(parsed);
            EXPECT_EQ(zt_test::Describe(parser.Root()), expectedTree) << "a parse that ended, allocation " << n;
        } catch (const std::bad_alloc&) {
            ++thrown;
        }
        EXPECT_EQ(g_nLive - liveBefore, 0) << "blocks leaked when allocation " << n << " failed";
    }
    EXPECT_GT(thrown, 300u);
}

// Each allocation of a save fails in turn, over a target with earlier
// content and over a missing one. Afterwards the target holds its old
// content (or is still missing) or the whole new text, nothing else, and
// nothing is left beside it or in the temporary folder.
TEST_F(AllocationTest, SaveLeavesItsTargetWholeAtEveryAllocation)
{
    CZtXML xml(L"config");
    ASSERT_TRUE(xml.Load(File().c_str()));
    const std::wstring target = m_scratch.PathOf(L"saved.xml");
    xml.Save(target.c_str());
    const std::string saved = ReadBytes(target);
    ASSERT_GT(saved.size(), 10000u);
    const std::string old = ReadBytes(Earlier());
    const std::set<std::wstring> copiesBefore = WorkingCopies();
    const std::set<std::wstring> withTarget = zt_test::NamesIn(m_scratch.Path());
    std::set<std::wstring> withoutTarget = withTarget;
    withoutTarget.erase(L"saved.xml");

    for (const bool targetExists : {true, false}) {
        const auto reset = [&] {
            if (targetExists)
                WriteBytes(target, old);
            else
                std::filesystem::remove(target);
        };
        reset();
        const std::size_t calls = CallsOf([&] { xml.Save(target.c_str()); });
        ASSERT_GT(calls, 300u);
        std::size_t thrown = 0;
        for (std::size_t n = 1; n <= calls; ++n) {
            reset();
            const std::ptrdiff_t liveBefore = g_nLive;
            try {
                const FailingAllocation failing(n);
                xml.Save(target.c_str());
            } catch (const std::bad_alloc&) {
                ++thrown;
            }
            const char* label = targetExists ? "over earlier content" : "over no file";
            if (zt_test::Exists(target)) {
                const std::string now = ReadBytes(target);
                EXPECT_TRUE(now == saved || (targetExists && now == old))
                    << label << ", allocation " << n << " failed: " << now.size() << " bytes";
                EXPECT_EQ(zt_test::NamesIn(m_scratch.Path()), withTarget) << label << ", allocation " << n;
            } else {
                EXPECT_FALSE(targetExists) << label << ", allocation " << n << " failed: the target is gone";
                EXPECT_EQ(zt_test::NamesIn(m_scratch.Path()), withoutTarget) << label << ", allocation " << n;
            }
            EXPECT_EQ(g_nLive - liveBefore, 0) << "blocks leaked when allocation " << n << " failed";
            ASSERT_EQ(WorkingCopies(), copiesBefore) << "a working copy stayed when allocation " << n << " failed";
        }
        EXPECT_GT(thrown, calls - 5) << (targetExists ? "over earlier content" : "over no file");
    }
}

// A WriteLine that runs out of memory has lost its line. A caller that
// catches the exception and closes the file gets no commit of the rest.
TEST_F(AllocationTest, AFileWhoseWriteLineThrewIsNeverCommitted)
{
    const std::string old = ReadBytes(Earlier());
    const std::set<std::wstring> names = zt_test::NamesIn(m_scratch.Path());
    CZtFile file(65001);
    ASSERT_TRUE(file.Open(Earlier().c_str(), std::ios_base::out | std::ios_base::trunc));
    file.WriteLine(L"<config>\n");
    // Too long for the converter's fixed buffer: its first allocation is
    // the converted line's.
    const std::wstring longLine(400, L'x');
    bool threw = false;
    try {
        const FailingAllocation failing(1);
        file.WriteLine(longLine);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    ASSERT_TRUE(threw);
    file.WriteLine(L"</config>\n");
    file.Close();
    EXPECT_EQ(ReadBytes(Earlier()), old);
    EXPECT_EQ(zt_test::NamesIn(m_scratch.Path()), names);
}

// Loading one file again and again, with or without Clear between, holds
// the document's memory where the first load put it.
TEST_F(AllocationTest, RepeatedLoadsOfOneFileKeepTheBlocksInUseFlat)
{
    CZtXML xml(L"config");
    const std::ptrdiff_t empty = g_nLive;
    std::ptrdiff_t loaded = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(xml.Load(File().c_str()));
        if (i == 0)
            loaded = g_nLive;
        EXPECT_EQ(g_nLive, loaded) << "blocks in use after load " << i + 1;
        xml.Clear();
        ASSERT_TRUE(IsPtrListEmpty(xml.Sections()));
        ASSERT_TRUE(xml.Load(File().c_str()));
        EXPECT_EQ(g_nLive, loaded) << "blocks in use after a Clear and load " << i + 1;
    }
    EXPECT_GT(loaded, empty + 300) << "the entries' values live outside the document";
}

}  // namespace
