// Bad input never crashes, hangs or overflows the stack, and the fast
// comment stripper agrees with the straightforward one on every input.
#include "support/ZtXMLParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ZtMutation.h"
#include "ZtXMLReference.h"

namespace {

// Nesting depth for the deep cases. Parsing, walking and freeing a tree this deep must all finish.
const int kDepth = 100000;

std::wstring Repeat(const std::wstring& piece, int times)
{
    std::wstring text;
    // Reserving the full size first means the appends, 100000 in the deep cases, do not reallocate
    // again and again.
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The depth below the root, walked by the first children, checking on the
// way that every child names its parent.
int DepthOfFirstChildren(const CZtXMLElm& root)
{
    int depth = 0;
    const CZtXMLElm* element = &root;
    while (!IsPtrListEmpty(element->Children())) {
        const CZtXMLElm* child = PtrAt<const CZtXMLElm>(FirstPtrNode(element->Children()));
        // A broken parent link gives -1, which the mutation test rejects through its check for a
        // depth of at least 0.
        if (child->Parent() != element)
            return -1;
        element = child;
        ++depth;
    }
    return depth;
}

TEST(XMLRobustness, DeepNestingParsesAndTearsDownWithoutRecursion)
{
    const struct {
        const char* label;
        std::wstring text;
        int depth;  // below the root, which the first start tag names
    } cases[] = {
        {"balanced", Repeat(L"<a>", kDepth) + L"x" + Repeat(L"</a>", kDepth), kDepth - 1},
        {"never closed", Repeat(L"<a>\n", kDepth), kDepth - 1},
        {"a '>' alone opens an element", L"<r>" + Repeat(L">", kDepth), kDepth},
    };
    for (const auto& c : cases) {
        auto parser = std::make_unique<CZtXMLParser>();
        ASSERT_TRUE(parser->ParseText(c.text.c_str())) << c.label;
        EXPECT_EQ(DepthOfFirstChildren(parser->Root()), c.depth) << c.label;
        // A second parse of the same text replaces the first deep tree, and reset frees the
        // second, so both teardowns run at full depth.
        ASSERT_TRUE(parser->ParseText(c.text.c_str())) << c.label;  // replacing a deep tree
        parser.reset();
    }
}

TEST(XMLRobustness, FourMegabyteLine)
{
    // 4 << 20 is 4194304 units.
    const std::wstring text = std::wstring(4 << 20, L'x');
    CZtXMLParser parser;
    ASSERT_TRUE(parser.ParseText((L"<r><e k=\"" + text + L"\">" + text + L"</e></r>").c_str()));
    const CZtXMLElm& e = *PtrAt<const CZtXMLElm>(FirstPtrNode(parser.Root().Children()));
    // Attributes holds the raw attribute text, so k, =, and the two quotes add 4 units to the
    // value's length.
    EXPECT_EQ(e.Attributes().size(), text.size() + 4);
    EXPECT_EQ(e.Text().size(), text.size());

    // 200000 elements, each followed by a comment, all on one line. The parser strips the
    // comments, and only the elements remain as children.
    ASSERT_TRUE(parser.ParseText((L"<r>" + Repeat(L"<e>x</e><!-- c -->", 200000) + L"</r>").c_str()));
    int children = 0;
    ForEachPtr<const CZtXMLElm>(parser.Root().Children(), [&](const CZtXMLElm*) { ++children; });
    EXPECT_EQ(children, 200000);
}

// Text made of the pieces that comments are made of, so that openers,
// closers and half of each meet in every arrangement.
std::wstring CommentSoup(std::mt19937& random)
{
    static const wchar_t* const pieces[] = {L"<!--", L"-->", L"<!", L"--", L"<", L"!", L"-", L">", L"a", L" "};
    // Lengths run from 0 to 24 pieces, so the empty string is among the inputs.
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> piece(0, 9);
    std::wstring text;
    for (int n = length(random); n > 0; --n)
        text += pieces[piece(random)];
    return text;
}

TEST(XMLRobustness, FastCommentStripperAgreesWithTheStraightforwardOne)
{
    std::vector<std::wstring> inputs = {
        L"", L"<!-", L"<!--", L"<!---->", L"<!-->", L"<!--->", L"<!-- --->", L"-->", L"<!-- <!-- -->",
        L"<!<!-- a -->-- b -->", L"<<!-- -->!<!-- -->-- x -->", L"<!-<!-- -->- y -->", L"<!--<!---->-->",
        L"x<!--a-->y<!--b-->z", L"<!-- a --><!-- b", L"<!-- a -->--> b",
    };
    std::mt19937 random(20260512);
    for (int i = 0; i < 5000; ++i)
        inputs.push_back(CommentSoup(random));

    int failures = 0;
    for (const std::wstring& input : inputs) {
        std::wstring fast = input;
        std::wstring straight = input;
        const bool fastResult = StripXMLComments(fast);
        const bool straightResult = zt_reference::StripCommentsStraight(straight);
        // The outcomes must match, and so must the texts, including the partly stripped text left
        // behind by a failure.
        ASSERT_EQ(fastResult, straightResult) << "input: " << input;
        ASSERT_EQ(fast, straight) << "input: " << input;
        failures += !fastResult;
    }
    // The inputs reach both outcomes many times.
    EXPECT_GT(failures, 500);
    EXPECT_LT(failures, 4500);
}

TEST(XMLRobustness, MutatedAndRandomDocumentsParseOrFailOnlyOnComments)
{
    const std::wstring document =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <!-- settings -->\n  <Common>\n"
        L"    <SaveEachWatch>1</SaveEachWatch>\n    <Name k=\"v\">a &amp; b</Name>\n  </Common>\n"
        L"  <Other><Key/></Other>\n</config>\n";
    std::mt19937 random(7);
    // Units start at 1 because a NUL would end the C string passed to ParseText early.
    std::uniform_int_distribution<int> anyUnit(1, 0xffff);
    for (int i = 0; i < 3000; ++i) {
        std::wstring text;
        // Every third input is up to 199 random units; the others are mutations of the document
        // using markup characters.
        if (i % 3 == 0) {
            for (int n = random() % 200; n > 0; --n)
                text += static_cast<wchar_t>(anyUnit(random));
        } else {
            text = zt_test::Mutated(document, std::wstring(L"<>/!?-& \t\n\r\"'=\u65e5\xfffd"), random);
        }
        std::wstring expectedText = text;
        // Mirrors the parser's change of \n, \r and \t into spaces, so the reference strips the
        // same text the parser strips.
        for (wchar_t& c : expectedText) {
            if (c == L'\n' || c == L'\r' || c == L'\t')
                c = L' ';
        }
        const bool commentsWellFormed = zt_reference::StripCommentsStraight(expectedText);

        CZtXMLParser parser;
        // Parsing must fail exactly when the comments are malformed, so no other input may be
        // refused.
        ASSERT_EQ(parser.ParseText(text.c_str()), commentsWellFormed) << "input: " << text;
        // Even a failed parse must leave a tree whose parent links hold.
        EXPECT_GE(DepthOfFirstChildren(parser.Root()), 0) << "input: " << text;
    }
}

}  // namespace
