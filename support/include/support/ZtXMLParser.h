// A forgiving reader of a small XML subset into a tree of elements. An
// element keeps its name, the raw rest of its start tag (never split into
// attributes) and one piece of text; entities stay undecoded. Structure is
// never rejected: only a file that cannot be read and a malformed comment
// make a parse fail.
#pragma once

#include <string>

#include "support/ZtPtrList.h"

class CZtXMLParser;

class CZtXMLElm {
public:
    // A lone element, with a child list of its own; the parser makes every
    // element of its tree in its own storage instead.
    CZtXMLElm();
    virtual ~CZtXMLElm();
    CZtXMLElm(const CZtXMLElm&) = delete;
    CZtXMLElm& operator=(const CZtXMLElm&) = delete;

    const std::wstring& Name() const { return m_strName; }
    const std::wstring& Attributes() const { return m_strAttributes; }
    const std::wstring& Text() const { return m_strText; }
    const CZtXMLElm* Parent() const { return m_pParent; }
    // The child elements in document order.
    const ZtPtrList& Children() const { return m_children; }

    // For a reader that keeps what it reads and lets the tree go: the string
    // is handed over, and the element is left with an empty one.
    std::wstring TakeName();
    std::wstring TakeText();

    // A reader's walk over the children, one at a time.
    void RewindChildren() { m_pChildCursor = FirstPtrNode(m_children); }
    // The child at the cursor, or null once the walk has ended.
    const CZtXMLElm* CurrentChild() const;
    CZtXMLElm* CurrentChild();
    void NextChild();

private:
    friend class CZtXMLParser;
    friend class ZtObjectPool<CZtXMLElm>;

    // An element of the parser's tree: it and its child list live in the
    // parser's storage and go with it.
    CZtXMLElm(ZtPtrListStorage& lists, CZtXMLElm* parent);

    std::wstring m_strName;
    std::wstring m_strAttributes;
    std::wstring m_strText;
    ZtPtrList m_children;
    ZtPtrNode* m_pChildCursor = nullptr;
    CZtXMLElm* m_pParent = nullptr;
    bool m_bOwnsChildList;  // false when the list lives in the parser's storage
};

// The parser owns its tree: every element below the root, and every child
// list with its nodes, comes from the parser's storage, which drops them all
// at once when the tree is replaced or the parser goes. A reader that keeps
// anything of the tree takes it before that.
class CZtXMLParser {
public:
    CZtXMLParser();
    virtual ~CZtXMLParser();
    CZtXMLParser(const CZtXMLParser&) = delete;
    CZtXMLParser& operator=(const CZtXMLParser&) = delete;

    // Reads a UTF-8 file through a working copy. True for an empty or
    // missing file, which leaves the tree as it was; false when the file
    // cannot be opened, its content converts to no text, or its comments
    // are malformed.
    bool ParseFile(const wchar_t* path);
    // Replaces the tree; false only for malformed comments, which leave the
    // root unnamed and childless. A null text counts as empty.
    bool ParseText(const wchar_t* text);
    // Removes the comments from the text being parsed.
    bool StripComments();

    const CZtXMLElm& Root() const { return m_root; }
    // For a reader that walks children with the cursor or takes their strings.
    CZtXMLElm& Root() { return m_root; }

private:
    bool ParseOwnText(std::wstring text);
    void ResetTree();
    void Scan();
    void HandOverPendingText(std::wstring& setAside, std::wstring::const_iterator first,
                             std::wstring::const_iterator last);
    void OpenElement(const std::wstring& content);
    void CloseElement();

    std::wstring m_strText;
    // Declared before the root, which takes its child list from them.
    ZtPtrListStorage m_lists;
    ZtObjectPool<CZtXMLElm> m_elements;
    CZtXMLElm m_root;
    CZtXMLElm* m_pCurrent = nullptr;
};

// Removes every comment "<!--" ... "-->" as if each pass searched the text
// again from its beginning, so that an opener formed by cutting a comment
// out counts like any other. Fails, keeping the comments removed so far, on
// an opener without a closer and on an opener inside a comment.
bool StripXMLComments(std::wstring& text);
