#include "support/ZtXMLParser.h"

#include <algorithm>
#include <istream>

#include "support/ZtFile.h"
#include "support/ZtWString.h"

namespace {

const std::uint32_t kUtf8 = 65001;

const wchar_t kCommentOpen[] = L"<!--";
const wchar_t kCommentClose[] = L"-->";
const std::size_t kCommentOpenLength = 4;
const std::size_t kCommentCloseLength = 3;

enum class TagKind { Ignored, Start, End, SelfClosing };

// Interprets a tag buffer, '<' and '>' included, into its kind and content.
// "<!" and "<?" make the tag ignored (declarations, processing instructions,
// document types, CDATA up to its first '>'); "</" makes an end tag, and "/>"
// a self-closing one, also for what was an end tag so far.
TagKind ReadTag(const std::wstring& buffer, std::wstring& content)
{
    TagKind kind = TagKind::Start;
    content.clear();
    bool slashInContent = false;
    wchar_t previous = L'\0';
    for (const wchar_t c : buffer) {
        const bool afterOpen = previous == L'<';
        const bool afterSlash = previous == L'/';
        previous = c;
        if (c == L'>') {
            if (afterSlash) {
                kind = TagKind::SelfClosing;
                if (slashInContent)
                    content.pop_back();
            }
            slashInContent = false;
            continue;
        }
        if (c == L'<') {
            slashInContent = false;
            continue;
        }
        if ((c == L'!' || c == L'?') && afterOpen)
            return TagKind::Ignored;
        if (c == L'/' && afterOpen) {
            kind = TagKind::End;
            slashInContent = false;
            continue;
        }
        content += c;
        slashInContent = c == L'/';
    }
    return kind;
}

void TrimBlanks(std::wstring& text)
{
    TrimLeft(text);
    TrimRight(text);
}

// The part before the first space, and the blank-trimmed part after it.
void SplitAtFirstSpace(const std::wstring& content, std::wstring& name, std::wstring& attributes)
{
    const std::size_t space = content.find(L' ');
    if (space == std::wstring::npos) {
        name = content;
        attributes.clear();
        return;
    }
    name = SubstrLeft(content, static_cast<std::uint32_t>(space));
    attributes = SubstrFrom(content, static_cast<std::uint32_t>(space + 1));
    TrimBlanks(attributes);
}

std::string ReadToEnd(std::istream& in)
{
    std::string bytes;
    char chunk[64 * 1024];
    std::streamsize got;
    while ((got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
}

// Whether the last `count` characters of `text` are the first `count`
// characters of the comment opener.
bool EndsWithOpenerStart(const std::wstring& text, std::size_t count)
{
    return text.size() >= count && text.compare(text.size() - count, count, kCommentOpen, count) == 0;
}

bool StartsWithAt(const std::wstring& text, std::size_t at, const wchar_t* prefix, std::size_t length)
{
    return text.size() >= at + length && text.compare(at, length, prefix, length) == 0;
}

}  // namespace

// --- CZtXMLElm ---

CZtXMLElm::CZtXMLElm() : m_children(NewPtrList()) {}

CZtXMLElm::~CZtXMLElm()
{
    DeleteChildren();
    ReleasePtrList(m_children);
}

void CZtXMLElm::DeleteChildren()
{
    // Each child hands its own children over before it goes, so a tree of
    // any depth is torn down in this loop rather than by recursion.
    while (!IsPtrListEmpty(m_children)) {
        ZtPtrNode* node = FirstPtrNode(m_children);
        CZtXMLElm* child = PtrAt<CZtXMLElm>(node);
        SplicePtrs(m_children, child->m_children);
        UnlinkPtrNode(node);
        delete child;
    }
    m_pChildCursor = nullptr;
}

const CZtXMLElm* CZtXMLElm::CurrentChild() const
{
    if (!m_pChildCursor || IsPtrListEnd(m_pChildCursor))
        return nullptr;
    return PtrAt<CZtXMLElm>(m_pChildCursor);
}

void CZtXMLElm::NextChild()
{
    if (m_pChildCursor && !IsPtrListEnd(m_pChildCursor))
        m_pChildCursor = m_pChildCursor->pNext;
}

// --- CZtXMLParser ---

bool CZtXMLParser::ParseFile(const wchar_t* path)
{
    if (GetFileSizeOrZero(path) == 0)
        return true;
    CZtFile file(kUtf8);
    if (!file.OpenExisting(path))
        return false;
    const std::wstring text = file.m_pConverter->ToWide(ReadToEnd(file.m_stream));
    if (text.empty())
        return false;
    return ParseText(text.c_str());
}

bool CZtXMLParser::ParseText(const wchar_t* text)
{
    ResetTree();
    m_strText = text ? text : L"";
    for (const wchar_t lineBreakOrTab : {L'\n', L'\r', L'\t'})
        ReplaceCharWithSpace(m_strText, lineBreakOrTab);
    if (!StripComments())
        return false;
    Scan();
    return true;
}

bool CZtXMLParser::StripComments()
{
    return StripXMLComments(m_strText);
}

void CZtXMLParser::ResetTree()
{
    m_root.DeleteChildren();
    m_root.m_pParent = nullptr;
    m_root.m_strName.clear();
    m_root.m_strText.clear();
    m_root.m_strAttributes.clear();
    m_pCurrent = &m_root;
}

// Each '<' hands the text gathered since the last '>' to the element then
// current, replacing its text; each '>' ends a tag, also one that never
// began with '<'. Characters between the two go in runs to the tag or to
// the pending text.
void CZtXMLParser::Scan()
{
    std::wstring tag;
    std::wstring pending;
    std::wstring content;
    bool inTag = false;
    const auto isMarkup = [](wchar_t c) { return c == L'<' || c == L'>'; };
    const auto end = m_strText.cend();
    for (auto at = m_strText.cbegin(); at != end;) {
        const auto mark = std::find_if(at, end, isMarkup);
        (inTag ? tag : pending).append(at, mark);
        if (mark == end)
            break;
        at = mark + 1;
        if (*mark == L'<') {
            tag += L'<';
            TrimBlanks(pending);
            m_pCurrent->m_strText.swap(pending);
            pending.clear();
            inTag = true;
        } else {
            tag += L'>';
            const TagKind kind = ReadTag(tag, content);
            if (kind == TagKind::Start || kind == TagKind::SelfClosing)
                OpenElement(content);
            if (kind == TagKind::End || kind == TagKind::SelfClosing)
                CloseElement();
            tag.clear();
            inTag = false;
        }
    }
}

void CZtXMLParser::OpenElement(const std::wstring& content)
{
    // The first start tag names the root; it stays current.
    if (m_root.m_strName.empty()) {
        std::wstring trimmed = content;
        TrimBlanks(trimmed);
        SplitAtFirstSpace(trimmed, m_root.m_strName, m_root.m_strAttributes);
        return;
    }
    CZtXMLElm* element = new CZtXMLElm;
    element->m_pParent = m_pCurrent;
    SplitAtFirstSpace(content, element->m_strName, element->m_strAttributes);
    AppendPtr(m_pCurrent->m_children, element);
    m_pCurrent = element;
}

// An end tag closes whatever element is current, whatever name it carries.
void CZtXMLParser::CloseElement()
{
    if (m_pCurrent->m_pParent)
        m_pCurrent = m_pCurrent->m_pParent;
}

// One pass, with the result of cutting the comments out one at a time from
// the front. The text is rebuilt in `kept`; an opener can only form across
// a cut, from the last three characters kept and the text that follows.
bool StripXMLComments(std::wstring& text)
{
    std::wstring kept;
    std::size_t next = 0;  // the first character of `text` not yet looked at
    for (;;) {
        std::size_t openerInKept = std::wstring::npos;
        std::size_t bodyStart = 0;
        for (std::size_t inKept = kCommentOpenLength - 1; inKept >= 1; --inKept) {
            if (EndsWithOpenerStart(kept, inKept) &&
                StartsWithAt(text, next, kCommentOpen + inKept, kCommentOpenLength - inKept)) {
                openerInKept = kept.size() - inKept;
                bodyStart = next + kCommentOpenLength - inKept;
                break;
            }
        }
        if (openerInKept == std::wstring::npos) {
            const std::size_t opener = text.find(kCommentOpen, next);
            if (opener == std::wstring::npos)
                break;
            kept.append(text, next, opener - next);
            next = opener;
            openerInKept = kept.size();
            bodyStart = opener + kCommentOpenLength;
        }

        // Another opener matters only when it starts before the closer, so
        // the search for it stops at the closer's end.
        const std::size_t closer = text.find(kCommentClose, bodyStart);
        const std::size_t bodyEnd = closer == std::wstring::npos ? text.size() : closer + kCommentCloseLength;
        const auto nested = std::search(text.begin() + bodyStart, text.begin() + bodyEnd, kCommentOpen,
                                        kCommentOpen + kCommentOpenLength);
        if (closer == std::wstring::npos || static_cast<std::size_t>(nested - text.begin()) < closer) {
            text = kept + text.substr(next);
            return false;
        }
        kept.resize(openerInKept);
        next = closer + kCommentCloseLength;
    }
    kept.append(text, next, std::wstring::npos);
    text.swap(kept);
    return true;
}
