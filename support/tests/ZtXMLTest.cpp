/*
 * Tests CZtXML's load, lookups, entity helpers and save on settings files written into a scratch
 * folder. Most load tests write bytes to settings.xml and load them under the root name "config".
 * They turn the outcome into a Document with Snapshot and compare it field by field with a
 * Document built by Loaded. Broken, very large and mutated files are judged against
 * zt_reference::LoadStraight rather than against fixed expectations. Save is checked byte for byte
 * against a stored file and by loading its output back.
 */
#include "support/ZtXML.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "ZtMutation.h"
#include "ZtTestFiles.h"
#include "ZtXMLReference.h"

namespace {

using zt_reference::Document;
using zt_test::ReadBytes;
using zt_test::WriteBytes;

using Sections = decltype(Document::sections);

// A minimal file with CRLF line ends and one section holding one entry. Later tests also load it
// to put a document into the loaded state.
const char kEnvironmentFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
    "    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n</config>\r\n";

class XMLTest : public zt_test::WorkingCopyTest {
protected:
    std::wstring File() const { return m_scratch.PathOf(L"settings.xml"); }

    // Loads `content` into a new document with the root name "config".
    Document LoadContent(const std::string& content)
    {
        // Each call overwrites the same file and uses a fresh CZtXML, so an earlier case leaves
        // nothing behind.
        WriteBytes(File(), content);
        CZtXML xml(L"config");
        const bool result = xml.Load(File().c_str());
        return zt_reference::Snapshot(xml, result);
    }
};

// The array size comes from the literal, so embedded NULs are kept, and N - 1 drops only the
// terminator. WithNul("\0<config/>") gives 10 bytes, the first a NUL.
template <std::size_t N>
std::string WithNul(const char (&bytes)[N])
{
    return std::string(bytes, N - 1);
}

// Expected outcome of a load that read the file: loaded is always true, and by default there are
// no repeats.
Document Loaded(bool result, Sections sections, bool duplicateSection = false, int duplicateKeys = 0)
{
    Document d;
    d.result = result;
    d.loaded = true;
    d.duplicateSection = duplicateSection;
    d.duplicateKeys = duplicateKeys;
    d.sections = std::move(sections);
    return d;
}

struct LoadCase {
    const char* label;
    std::string content;
    Document expected;
};

TEST_F(XMLTest, LoadReadsTwoLevelsUnderTheRoot)
{
    // A file that reads but gives no matching root ends with loaded true, result false and no
    // sections. This holds even for an empty file.
    const Document refused = Loaded(false, {});
    // Text beside the entries makes a child no section, while text around sections is ignored.
    // Entries that are empty or self-closed are skipped, and entity references decode only in
    // values. Numeric references such as &#65; stay as written.
    const LoadCase cases[] = {
        {"environment file", kEnvironmentFile, Loaded(true, {{L"Common", {{L"SaveEachWatch", L"1"}}}})},
        {"empty file", "", refused},
        {"declaration only", "<?xml version=\"1.0\"?>\r\n", refused},
        {"comments only", "<!-- a -->\r\n<!-- b -->", refused},
        {"root in other case", "<Config><Common><K>1</K></Common></Config>", refused},
        {"root with attributes", "<config a='1'><S><K>1</K></S></config>", Loaded(true, {{L"S", {{L"K", L"1"}}}})},
        {"child with text is no section",
         "<config><S><K>1</K>word</S><T><K>2</K></T></config>", Loaded(true, {{L"T", {{L"K", L"2"}}}})},
        {"section without entries, then again",
         "<config><S><K></K><L/></S><s><K>1</K></s></config>", Loaded(true, {{L"s", {{L"K", L"1"}}}})},
        {"repeated section stops the read",
         "<config><S><K>1</K></S><s><K>2</K></s><T><K>3</K></T></config>",
         Loaded(false, {{L"S", {{L"K", L"1"}}}}, true)},
        {"repeated key keeps the first",
         "<config><S><Key>1</Key><KEY>2</KEY><kEy>3</kEy><L>4</L></S></config>",
         Loaded(true, {{L"S", {{L"Key", L"1"}, {L"L", L"4"}}}}, false, 2)},
        {"only A to Z fold", "<config><\u00c4><K>1</K></\u00c4><\u00e4><K>2</K></\u00e4></config>",
         Loaded(true, {{L"\u00c4", {{L"K", L"1"}}}, {L"\u00e4", {{L"K", L"2"}}}})},
        {"entities in values only",
         "<config><S><A>&amp;</A><B>a & b</B><C>&amp;lt;</C><D>&#65;&lt;&gt;&quot;&apos;</D></S></config>",
         Loaded(true, {{L"S", {{L"A", L"&"}, {L"B", L"a & b"}, {L"C", L"&lt;"}, {L"D", L"&#65;<>\"'"}}}})},
        {"entry attributes and deeper levels",
         "<config><S><K x=\"1\"><deep>d</deep>v</K><M>m<deep>d</deep></M></S></config>",
         Loaded(true, {{L"S", {{L"K", L"v"}}}})},
        {"text around entries", "<config>a<S>b<K>1</K></S>c</config>", Loaded(true, {{L"S", {{L"K", L"1"}}}})},
    };
    // The label names the failing case.
    for (const LoadCase& c : cases)
        EXPECT_EQ(LoadContent(c.content), c.expected) << c.label;
}

// Enough names in one scope that the set of names read grows several times;
// a case variant of the first name is still a repeat.
TEST_F(XMLTest, RepeatsAreFoundAmongManyNames)
{
    const int count = 40;
    std::string sections;
    std::string keys;
    Sections expectedSections;
    Sections expectedKeys = {{L"S", {}}};
    // Section i holds K=i and key i holds value i, so the expectations are built alongside the
    // text.
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::wstring w = std::to_wstring(i);
        sections += "<Section" + n + "><K>" + n + "</K></Section" + n + ">";
        expectedSections.push_back({L"Section" + w, {{L"K", w}}});
        keys += "<Key" + n + ">" + n + "</Key" + n + ">";
        expectedKeys[0].second.push_back({L"Key" + w, w});
    }
    // SECTION0 repeats Section0 after 40 other names. The read stops there, T is never reached,
    // and result is false.
    EXPECT_EQ(LoadContent("<config>" + sections + "<SECTION0><K>x</K></SECTION0><T><K>1</K></T></config>"),
              Loaded(false, expectedSections, true));
    // KEY0 repeats Key0: the first value stays and the count is 1. result stays true, because only
    // a repeated section refuses the load.
    EXPECT_EQ(LoadContent("<config><S>" + keys + "<KEY0>x</KEY0></S></config>"),
              Loaded(true, expectedKeys, false, 1));
}

// Two section names, or two keys of a section, that differ at the edges of
// the fold: '@' and '[' lie just outside A-Z, '`' and '{' just outside a-z.
TEST_F(XMLTest, RepeatsAtTheEdgesOfTheFold)
{
    const struct {
        const char* first;
        const char* second;
        bool repeat;
    } cases[] = {
        {"Ax", "ax", true},      {"Zx", "zx", true},      {"@x", "`x", false},     {"[x", "{x", false},
        {"SizeA", "SIZEa", true}, {"SizeZ", "SIZEz", true}, {"Size@", "SIZE`", false}, {"Size[", "SIZE{", false},
    };
    // Each byte becomes one wide unit; every name here is ASCII.
    const auto wide = [](const char* text) { return std::wstring(text, text + std::strlen(text)); };
    for (const auto& c : cases) {
        const std::string first = c.first;
        const std::string second = c.second;
        const Document sections = LoadContent("<config><" + first + "><K>1</K></" + first + "><" + second +
                                              "><K>2</K></" + second + "></config>");
        const Document keys =
            LoadContent("<config><S><" + first + ">1</" + first + "><" + second + ">2</" + second + "></S></config>");
        if (c.repeat) {
            EXPECT_EQ(sections, Loaded(false, {{wide(c.first), {{L"K", L"1"}}}}, true)) << first << " " << second;
            EXPECT_EQ(keys, Loaded(true, {{L"S", {{wide(c.first), L"1"}}}}, false, 1)) << first << " " << second;
        } else {
            EXPECT_EQ(sections, Loaded(true, {{wide(c.first), {{L"K", L"1"}}}, {wide(c.second), {{L"K", L"2"}}}}))
                << first << " " << second;
            EXPECT_EQ(keys, Loaded(true, {{L"S", {{wide(c.first), L"1"}, {wide(c.second), L"2"}}}}))
                << first << " " << second;
        }
        // Lookups fold as the load does.
        WriteBytes(File(), "<config><" + first + "><" + first + ">1</" + first + "></" + first + "></config>");
        CZtXML xml(L"config");
        ASSERT_TRUE(xml.Load(File().c_str()));
        // The file holds one section whose only key has the section's name. Looking the name up in
        // the other spelling therefore tests both FindSection and FindEntry.
        const ZtXMLSection* section = xml.FindSection(wide(c.second).c_str());
        EXPECT_EQ(section != nullptr, c.repeat) << "section " << first << " looked up as " << second;
        EXPECT_EQ(CZtXML::FindEntry(xml.FindSection(wide(c.first).c_str()), wide(c.second).c_str()) != nullptr, c.repeat)
            << "key " << first << " looked up as " << second;
    }
}

TEST_F(XMLTest, ParseFailuresLeaveTheLoadedFlagAsItWas)
{
    // Each content makes the parse itself fail, unlike a file that parses but lacks the root.
    const std::string failing[] = {
        "<config><!-- no closer",
        "<config><!-- <!-- --></config>",
        WithNul("\0<config/>"),  // converts to no text
        "\x1a<config/>",                  // text mode ends the input at once
    };
    for (const std::string& content : failing) {
        // On a fresh document a failed parse leaves loaded false.
        const Document fresh = LoadContent(content);
        EXPECT_FALSE(fresh.result);
        EXPECT_FALSE(fresh.loaded);

        CZtXML xml(L"config");
        WriteBytes(File(), kEnvironmentFile);
        ASSERT_TRUE(xml.Load(File().c_str()));
        WriteBytes(File(), content);
        EXPECT_FALSE(xml.Load(File().c_str()));
        // A document that was loaded before stays loaded after the failing load but loses all its
        // sections, so GetInt falls back to its default.
        EXPECT_TRUE(xml.IsLoaded());
        EXPECT_TRUE(IsPtrListEmpty(xml.Sections()));
        EXPECT_EQ(xml.GetInt(L"Common", L"SaveEachWatch", 5), 5);
    }
}

TEST_F(XMLTest, MissingFileLoadsAsEmpty)
{
    CZtXML config(L"config");
    // A missing file returns false yet marks the document loaded with no sections.
    EXPECT_FALSE(config.Load(m_scratch.PathOf(L"missing.xml").c_str()));
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(config.GetInt(L"Common", L"SaveEachWatch", 1), 1);

    CZtXML unnamed(L"");
    // With an empty root name the same missing file returns true: nothing is parsed, and the empty
    // root matches the empty name.
    EXPECT_TRUE(unnamed.Load(m_scratch.PathOf(L"missing.xml").c_str()));
}

TEST_F(XMLTest, GetIntReadsADecimalNumberOrGivesTheDefault)
{
    // Reads a leading decimal number. 12abc gives 12, abc gives 0, out-of-range values clamp to
    // INT32_MAX or INT32_MIN, a leading space and a plus sign are accepted, and 0x10 reads as 0.
    WriteBytes(File(), "<config><S><A>42</A><B>-7</B><C>12abc</C><D>abc</D><E>99999999999</E>"
                       "<F>-99999999999</F><G> +5</G><H>0x10</H></S></config>");
    CZtXML xml(L"config");
    EXPECT_EQ(xml.GetInt(L"S", L"A", 3), 3);  // not loaded yet
    ASSERT_TRUE(xml.Load(File().c_str()));
    const struct {
        const wchar_t* key;
        std::int32_t expected;
    } cases[] = {
        {L"A", 42}, {L"B", -7}, {L"C", 12}, {L"D", 0}, {L"E", INT32_MAX}, {L"F", INT32_MIN},
        {L"G", 5}, {L"H", 0}, {L"missing", -9}, {L"", -9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml.GetInt(L"S", c.key, -9), c.expected) << c.key;
    // Section and key names fold case, so s and a find S and A.
    EXPECT_EQ(xml.GetInt(L"s", L"a", -9), 42);
    EXPECT_EQ(xml.GetInt(L"T", L"A", -9), -9);
}

TEST_F(XMLTest, GetValueAndFindFoldOnlyAToZ)
{
    WriteBytes(File(), "<config><Common><Key>v</Key><\u00c4>x</\u00c4></Common></config>");
    CZtXML xml(L"config");
    ASSERT_TRUE(xml.Load(File().c_str()));
    // Only ASCII letters fold, so Ä is not found as ä. A null default gives an empty string, and a
    // null or empty name finds nothing.
    EXPECT_EQ(xml.GetValue(L"COMMON", L"key", L"d"), L"v");
    EXPECT_EQ(xml.GetValue(L"Common", L"\u00e4", L"d"), L"d");
    EXPECT_EQ(xml.GetValue(L"Common", L"\u00c4", nullptr), L"x");
    EXPECT_EQ(xml.GetValue(L"", L"Key", L"d"), L"d");
    EXPECT_EQ(xml.GetValue(L"Common", L"", L"d"), L"d");
    EXPECT_EQ(xml.GetValue(L"Other", L"Key", nullptr), L"");
    EXPECT_EQ(xml.FindSection(nullptr), nullptr);
    EXPECT_EQ(CZtXML::FindEntry(nullptr, L"Key"), nullptr);
    EXPECT_EQ(CZtXML::FindEntry(xml.FindSection(L"common"), nullptr), nullptr);
}

TEST(XMLEntities, EncodeAndDecode)
{
    const struct {
        const wchar_t* text;
        const wchar_t* encoded;
    } cases[] = {
        {L"", L""},
        {L"plain", L"plain"},
        {L"<>&'\"", L"&lt;&gt;&amp;&apos;&quot;"},
        {L"&lt;", L"&amp;lt;"},
        {L"a & b", L"a &amp; b"},
        {L"&#65;", L"&amp;#65;"},
    };
    // Each pair is checked both ways, so encoding and decoding undo each other on these texts.
    for (const auto& c : cases) {
        EXPECT_EQ(CZtXML::EncodeEntities(c.text), c.encoded) << c.text;
        EXPECT_EQ(CZtXML::DecodeEntities(c.encoded), c.text) << c.text;
    }
    EXPECT_EQ(CZtXML::EncodeEntities(nullptr), L"");
    // Unknown names and numeric references are left as written, and a lone ampersand stays.
    EXPECT_EQ(CZtXML::DecodeEntities(L"&amp;lt; & &unknown; &#65;"), L"&lt; & &unknown; &#65;");
    // Each entity once, left to right: an ampersand that a replacement leaves
    // starts nothing new, and a lone one stays.
    EXPECT_EQ(CZtXML::DecodeEntities(L"&&lt;;&amp;amp;&gt"), L"&<;&amp;&gt");
}

TEST_F(XMLTest, SaveWritesTheFormatByteForByte)
{
    // The source mixes LF ends, a comment, an attribute, escaped characters, a key repeated in
    // another case and non-ASCII names. The saved bytes show how each of these is rewritten.
    WriteBytes(File(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n<!-- comment -->\n<Common a=\"1\">\n"
               "<SaveEachWatch>1</SaveEachWatch>\n"
               "<Path>C:\\Users\\&lt;me&gt; &amp; \"you\" 'n' &#65;</Path>\n"
               "<Dup>first</Dup><dup>second</dup>\n"
               "<\xe6\x97\xa5\xe6\x9c\xac>\xe5\x80\xa4</\xe6\x97\xa5\xe6\x9c\xac>\n"
               "</Common>\n<Empty><E></E><F/></Empty>\n<Other><K>v</K></Other>\n</config>\n");
    const std::string source = ReadBytes(File());
    const std::wstring saved = m_scratch.PathOf(L"saved.xml");
    {
        CZtXML xml(L"config");
        ASSERT_TRUE(xml.Load(File().c_str()));
        xml.Save(saved.c_str());
    }
    // The expected bytes come from a stored file in the test data folder and must match exactly.
    EXPECT_EQ(ReadBytes(saved), ReadBytes(L"support-test-data\\saved.xml"));
    EXPECT_EQ(ReadBytes(File()), source) << "the document wrote its own file";

    // What was saved loads back to the same content, without the repeated key.
    CZtXML original(L"config");
    CZtXML again(L"config");
    const bool originalResult = original.Load(File().c_str());
    // again.Load runs as an argument, before Snapshot reads again. Only the sections are compared,
    // because the flags of the two loads differ.
    EXPECT_EQ(zt_reference::Snapshot(again, again.Load(saved.c_str())).sections,
              zt_reference::Snapshot(original, originalResult).sections);
    // The saved file keeps only the first of Dup and dup, so loading it back finds no repeat.
    EXPECT_EQ(again.DuplicateKeyCount(), 0);
}

TEST_F(XMLTest, SaveOfAnEmptyDocumentAndSaveThatCannotOpen)
{
    WriteBytes(File(), "<config>text</config>");
    CZtXML xml(L"config");
    ASSERT_TRUE(xml.Load(File().c_str()));
    const std::wstring saved = m_scratch.PathOf(L"saved.xml");
    xml.Save(saved.c_str());
    // Text directly under the root gives no sections, so Save writes only the declaration and an
    // empty root, with CRLF line ends.
    EXPECT_EQ(ReadBytes(saved), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n</config>\r\n");

    // Each of these saves must simply return: an empty path, null, a folder, and a path in a
    // folder that does not exist. The last must not create that folder.
    xml.Save(L"");
    xml.Save(nullptr);
    xml.Save(m_scratch.PathOf(L"").c_str());  // a folder
    xml.Save(m_scratch.PathOf(L"no-such-folder\\x.xml").c_str());
    EXPECT_FALSE(zt_test::Exists(m_scratch.PathOf(L"no-such-folder")));
}

TEST_F(XMLTest, LargeAndBrokenFilesLoadAsTheStraightforwardLoadDoes)
{
    std::string deep;
    // 100000 unclosed elements under the root.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const std::string cases[] = {
        "<config>" + deep,
        "<config><S><K>" + std::string(4 << 20, 'v') + "</K></S></config>",
        WithNul("<config><S><K>1</K>\0<L>2</L></S></config>"),
        "<config><S><K>\xff\xfe\xc0\x80\xed\xa0\x80</K><\xff>1</\xff></S></config>",
        "<config><S><K>1</K></S><!-- unterminated",
        "<config><S><K>1",
    };
    for (const std::string& content : cases) {
        WriteBytes(File(), content);
        const Document expected = zt_reference::LoadStraight(File().c_str(), L"config");
        // The reference load reads every case except the one with an unterminated comment, which
        // fails to parse.
        EXPECT_TRUE(expected.loaded || content.find("<!--") != std::string::npos);
        // Only the first 60 bytes are printed, because one content is megabytes long.
        EXPECT_EQ(LoadContent(content), expected) << content.substr(0, 60);
    }
}

TEST_F(XMLTest, MutatedFilesLoadAsTheStraightforwardLoadDoes)
{
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <!-- a -->\r\n  <Common>\r\n"
        "    <SaveEachWatch>1</SaveEachWatch>\r\n    <Key>a &amp; b</Key>\r\n    <KEY>2</KEY>\r\n"
        "  </Common>\r\n  <common><X>1</X></common>\r\n  <Other>\r\n    <Name>\xe6\x97\xa5</Name>\r\n"
        "  </Other>\r\n</config>\r\n";
    const std::string markup("<>/!-&\r\n\x1a\xff");
    std::mt19937 random(11);
    // ASSERT stops at the first mismatch, so a failure prints one mutated content rather than
    // hundreds.
    for (int i = 0; i < 1500; ++i) {
        std::string content = zt_test::Mutated(document, markup, random);
        WriteBytes(File(), content);
        const Document expected = zt_reference::LoadStraight(File().c_str(), L"config");
        ASSERT_EQ(LoadContent(content), expected) << "content: " << content;
    }
}

}  // namespace
