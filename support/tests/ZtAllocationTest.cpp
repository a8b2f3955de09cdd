// The settings document and its parser when memory runs out: an operator
// new of this program's own fails at a chosen call, at every allocation of a
// load and of a parse in turn. Nothing may leak, terminate the program or
// stay in the temporary folder, and the object must serve again afterwards.
// Kept apart from the other tests, as it replaces the global operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <string>

#include "ZtTestFiles.h"
#include "ZtXMLReference.h"
#include "ZtXMLTree.h"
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

using zt_reference::Document;
using zt_test::WorkingCopies;
using zt_test::WriteBytes;

// Makes the nth call of operator new from now on fail, while it lives.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t nth) { g_nFailAt = g_nCalls + nth; }
    ~FailingAllocation() { g_nFailAt = 0; }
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
