/*
 * Tests the lenient XML parser by describing each parsed tree as a compact string, so every case
 * shows which names, attributes, texts and children the parser keeps. The failing cases shown are
 * malformed comments; each call replaces the previous tree, and elements carry a parent pointer
 * and a child cursor moved by RewindChildren, CurrentChild and NextChild.
 */
#include "support/ZtXMLParser.h"

#include <gtest/gtest.h>

#include <string>

#include "ZtXMLTree.h"

namespace {

using zt_test::Describe;

struct ParseCase {
    const char* label;
    const wchar_t* text;
    const wchar_t* tree;  // name[attributes]{text}(children), see Describe
};

TEST(XMLParser, BuildsTheForgivingTree)
{
    // The expected strings record the parser's choices: an element keeps its last piece of text
    // with outer blanks trimmed and each CR or LF turned into a space, a second top-level element
    // nests under the first, and text after the root's end goes to the root.
    const ParseCase cases[] = {
        // the environment file as the settings document writes it
        {"CR LF", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
                  L"    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n</config>\r\n",
         L"config{}(Common{}(SaveEachWatch{1}))"},
        {"LF", L"<?xml version=\"1.0\"?>\n<config>\n\t<Common>\n\t\t<SaveEachWatch>1</SaveEachWatch>\n\t</Common>\n</config>\n",
         L"config{}(Common{}(SaveEachWatch{1}))"},

        // which piece of text an element keeps
        {"text only", L"<r><e> a  b </e></r>", L"r{}(e{a  b})"},
        {"last piece", L"<r><e>x<c/>y</e></r>", L"r{}(e{y}(c{}))"},
        {"nothing after the child", L"<r><e>x<c></c></e></r>", L"r{}(e{}(c{}))"},
        {"line break", L"<r><t>one\r\ntwo\nthree</t></r>", L"r{}(t{one  two three})"},
        {"entities stay", L"<r><t>&lt;&amp;</t></r>", L"r{}(t{&lt;&amp;})"},
        {"form feed stays", L"<r><t>\f\u00a0</t></r>", L"r{}(t{\f\u00a0})"},
        {"text after the root", L"<r><a/></r>tail<b/>", L"r{tail}(a{},b{})"},

        // comments vanish before the scan and do not split a text
        {"comment in text", L"<r><a>x<!-- c -->y</a><!--z--><b/></r>", L"r{}(a{xy},b{})"},
        {"empty comment", L"<r><!---->t</r>", L"r{t}"},
        {"opener formed by a cut", L"<r><!<!-- a -->-- b -->t</r>", L"r{t}"},
        {"closer outside a comment", L"<r>a-->b</r>", L"r{}({a--b})"},

        // names and attribute text
        {"attributes", L"<r><e k=\"v\"  x='y'   >t</e></r>", L"r{}(e[k=\"v\"  x='y']{t})"},
        {"tab in a tag", L"<r><e\tk=1>v</e></r>", L"r{}(e[k=1]{v})"},
        {"child starting with a space", L"<r>< x y></r>", L"r{}([x y]{})"},
        {"root starting with a space", L"< r  a=1 ></r>", L"r[a=1]{}"},
        {"slash before a space", L"<r><a/ ></r>", L"r{}(a/{})"},
        {"slash on both sides", L"<r></a/><b/></r>", L"r{}(a{},b{})"},
        {"bare slash tag", L"<r><a></></a></r>", L"r{}(a{}({}))"},

        // end tags close whatever is current
        {"crossed end tags", L"<a><b></a></b>", L"a{}(b{})"},
        {"two top-level elements", L"<a></a><b></b>", L"a{}(b{})"},
        {"stray end tags", L"</x></y><r></r></r>", L"r{}"},
        {"unclosed", L"<r><a><b>t", L"r{}(a{}(b{}))"},

        // '>' outside a tag, '<' inside one
        {"'>' before the root", L"> <r/>", L"r{}"},
        {"'>' in a text", L"<r><t>a>b</t>c</r>", L"r{}(t{c}({ab}))"},
        {"'<' inside a tag", L"<r><a<b>text</b></r>", L"r{}(ab{text})"},

        // skipped constructs
        {"declarations", L"<?xml version=\"1.0\"?><!DOCTYPE r><r><![CDATA[x]]>y</r>", L"r{y}"},
        {"'!' after an inner '<'", L"<r><a<!b>t</r>", L"r{t}"},
        {"empty", L"", L"{}"},
        {"text only document", L"just text", L"{}"},
        {"unfinished tag", L"<r><a", L"r{}"},
    };
    for (const ParseCase& c : cases) {
        CZtXMLParser parser;
        // Every case here parses successfully; only the tree shape differs.
        EXPECT_TRUE(parser.ParseText(c.text)) << c.label;
        EXPECT_EQ(Describe(parser.Root()), c.tree) << c.label;
    }
}

TEST(XMLParser, MalformedCommentsFailAndLeaveAnEmptyTree)
{
    const wchar_t* const cases[] = {
        L"<r><!-- x",                  // no closer
        L"<r><!-- a <!-- b --> -->",   // an opener inside
        L"<r><!-->",                   // the closer may not overlap the opener
        L"<r><!-- a --><!-- b",        // the second one
    };
    for (const wchar_t* text : cases) {
        CZtXMLParser parser;
        // A valid tree is parsed first, so the empty result shows a failed parse discards the old
        // tree rather than keeping it.
        ASSERT_TRUE(parser.ParseText(L"<old><a/></old>"));
        EXPECT_FALSE(parser.ParseText(text)) << text;
        EXPECT_EQ(Describe(parser.Root()), L"{}") << text;
    }
}

TEST(XMLParser, EachParseReplacesTheTree)
{
    CZtXMLParser parser;
    ASSERT_TRUE(parser.ParseText(L"<a k=1>t<b/><c/></a>"));
    ASSERT_TRUE(parser.ParseText(L"<x><y/></x>"));
    // Neither the old root's attribute, text nor children survive the second parse.
    EXPECT_EQ(Describe(parser.Root()), L"x{}(y{})");
    EXPECT_EQ(parser.Root().Parent(), nullptr);
    // A null text counts as success and gives an empty root.
    ASSERT_TRUE(parser.ParseText(nullptr));
    EXPECT_EQ(Describe(parser.Root()), L"{}");

    // A text without a tag names no root, so nothing of the last root stays.
    ASSERT_TRUE(parser.ParseText(L"<a k=1>t</a>tail"));
    ASSERT_TRUE(parser.ParseText(L"no tag"));
    EXPECT_EQ(Describe(parser.Root()), L"{}");
}

TEST(XMLParser, ElementsKnowTheirParentAndWalkTheirChildren)
{
    CZtXMLParser parser;
    ASSERT_TRUE(parser.ParseText(L"<r><s><a>1</a><b>2</b></s></r>"));
    CZtXMLElm& root = parser.Root();
    // Rewinding puts the root's child cursor on its first child.
    root.RewindChildren();
    const CZtXMLElm* section = root.CurrentChild();
    ASSERT_NE(section, nullptr);
    // Parent gives back the very element that holds the child.
    EXPECT_EQ(section->Parent(), &root);

    std::wstring walked;
    // Reached through the first node of the child list, this is the element the cursor found, as
    // the Parent checks in the loop confirm.
    CZtXMLElm& s = *PtrAt<CZtXMLElm>(FirstPtrNode(root.Children()));
    // The condition declares child, so the loop stops when CurrentChild returns null after the
    // last child.
    for (s.RewindChildren(); const CZtXMLElm* child = s.CurrentChild(); s.NextChild()) {
        walked += child->Name() + L"=" + child->Text() + L";";
        EXPECT_EQ(child->Parent(), section);
    }
    // Children come in document order.
    EXPECT_EQ(walked, L"a=1;b=2;");
    s.NextChild();  // past the end stays at the end
    EXPECT_EQ(s.CurrentChild(), nullptr);

    // The root holds only s, so one step moves its cursor past the end.
    root.NextChild();
    EXPECT_EQ(root.CurrentChild(), nullptr);
}

}  // namespace
