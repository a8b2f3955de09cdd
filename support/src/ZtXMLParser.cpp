#include "support/ZtXMLParser.h"

#include <algorithm>
#include <istream>

#include "support/ZtFile.h"

namespace {

const std::uint32_t kUtf8 = 65001;

const wchar_t kCommentOpen[] = L"<!--";
const wchar_t kCommentClose[] = L"-->";
const std::size_t kCommentOpenLength = 4;
const std::size_t kCommentCloseLength = 3;
const std::size_t kNone = std::wstring::npos;

// Where `pattern` next occurs in `text` at or after `from`, or kNone. A
// search the compiler writes out in place: the string's own find calls into
// the C runtime once for every '<' of the text.
std::size_t FindFrom(const std::wstring& text, std::size_t from, const wchar_t* pattern, std::size_t length)
{
    const auto found = std::search(text.begin() + from, text.end(), pattern, pattern + length);
    return found == text.end() ? kNone : static_cast<std::size_t>(found - text.begin());
}

enum class TagKind { Ignored, Start, End, SelfClosing };

using TextAt = std::wstring::const_iterator;

// Interprets a tag buffer, '<' and '>' included, into its kind and content.
// "<!" and "<?" make the tag ignored (declarations, processing instructions,
// document types, CDATA up to its first '>'); "</" makes an end tag, and "/>"
// a self-closing one, also for what was an end tag so far.
TagKind ReadTag(TextAt first, TextAt last, std::wstring& content)
{
    TagKind kind = TagKind::Start;
    content.clear();
    bool slashInContent = false;
    wchar_t previous = L'\0';
    for (; first != last; ++first) {
        const wchar_t c = *first;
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

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// `to` becomes the text [first, last) with blanks removed at both ends.
void AssignTrimmed(std::wstring& to, TextAt first, TextAt last)
{
    while (first != last && IsBlank(*first))
        ++first;
    while (last != first && IsBlank(*(last - 1)))
        --last;
    to.assign(first, last);
}

// The part before the first space, and the blank-trimmed part after it.
void SplitAtFirstSpace(const std::wstring& content, std::wstring& name, std::wstring& attributes)
{
    const std::size_t space = std::find(content.begin(), content.end(), L' ') - content.begin();
    if (space == content.size()) {
        name = content;
        attributes.clear();
        return;
    }
    name.assign(content, 0, space);
    AssignTrimmed(attributes, content.begin() + space + 1, content.end());
}

// The character rule of the parse: line feeds, carriage returns and tabs
// become spaces. All three lie below the space, so nearly every character
// costs one comparison.
void BlankIfLineBreakOrTab(wchar_t& c)
{
    if (c < L' ' && (c == L'\n' || c == L'\r' || c == L'\t'))
        c = L' ';
}

// The first '<' or '>' from `at` on, or `end`; the characters passed on the
// way get the character rule, so that the scan is the one pass that applies it.
std::wstring::iterator FindMarkup(std::wstring::iterator at, std::wstring::iterator end)
{
    for (; at != end && *at != L'<' && *at != L'>'; ++at)
        BlankIfLineBreakOrTab(*at);
    return at;
}

// The file's size is only a hint: text mode reads CR LF as LF, and a
// Ctrl-Z byte ends the input.
std::string ReadToEnd(std::istream& in, std::uint64_t sizeHint)
{
    std::string bytes;
    if (sizeHint < bytes.max_size())
        bytes.reserve(static_cast<std::size_t>(sizeHint));
    char chunk[64 * 1024];
    std::streamsize got;
    while ((got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
}

// Whether the last `count` characters of text[0, kept) are the first
// `count` characters of the comment opener.
bool KeptEndsWithOpenerStart(const std::wstring& text, std::size_t kept, std::size_t count)
{
    return kept >= count && text.compare(kept - count, count, kCommentOpen, count) == 0;
}

// Moves `count` characters from `from` down to `to` (to <= from), where they
// may overlap.
void MoveDown(std::wstring& text, std::size_t to, std::size_t from, std::size_t count)
{
    if (to != from && count != 0)
        std::wstring::traits_type::move(&text[to], &text[from], count);
}

bool StartsWithAt(const std::wstring& text, std::size_t at, const wchar_t* prefix, std::size_t length)
{
    return text.size() >= at + length && text.compare(at, length, prefix, length) == 0;
}

}  // namespace

// --- CZtXMLElm ---

CZtXMLElm::CZtXMLElm() : m_children(NewPtrList()), m_bOwnsChildList(true) {}

CZtXMLElm::CZtXMLElm(ZtPtrListStorage& lists, CZtXMLElm* parent)
    : m_children(lists.NewList()), m_pParent(parent), m_bOwnsChildList(false)
{
}

// The children are the parser's to drop, so nothing here recurses.
CZtXMLElm::~CZtXMLElm()
{
    if (m_bOwnsChildList)
        ReleasePtrList(m_children);
}

std::wstring CZtXMLElm::TakeName()
{
    std::wstring name;
    name.swap(m_strName);
    return name;
}

std::wstring CZtXMLElm::TakeText()
{
    std::wstring text;
    text.swap(m_strText);
    return text;
}

const CZtXMLElm* CZtXMLElm::CurrentChild() const
{
    if (!m_pChildCursor || IsPtrListEnd(m_pChildCursor))
        return nullptr;
    return PtrAt<CZtXMLElm>(m_pChildCursor);
}

CZtXMLElm* CZtXMLElm::CurrentChild()
{
    return const_cast<CZtXMLElm*>(static_cast<const CZtXMLElm*>(this)->CurrentChild());
}

void CZtXMLElm::NextChild()
{
    if (m_pChildCursor && !IsPtrListEnd(m_pChildCursor))
        m_pChildCursor = m_pChildCursor->pNext;
}

// --- CZtXMLParser ---

CZtXMLParser::CZtXMLParser() : m_root(m_lists, nullptr) {}

// The root goes first; then every element below it, in one loop; then the
// child lists.
CZtXMLParser::~CZtXMLParser() = default;

bool CZtXMLParser::ParseFile(const wchar_t* path)
{
    const std::uint64_t size = GetFileSizeOrZero(path);
    if (size == 0)
        return true;
    CZtFile file(kUtf8);
    if (!file.OpenExisting(path))
        return false;
    std::wstring text = file.m_pConverter->ToWide(ReadToEnd(file.m_stream, size));
    if (text.empty())
        return false;
    return ParseOwnText(std::move(text));
}

bool CZtXMLParser::ParseText(const wchar_t* text)
{
    return ParseOwnText(text ? text : L"");
}

bool CZtXMLParser::ParseOwnText(std::wstring text)
{
    ResetTree();
    m_strText = std::move(text);
    // The scan applies the character rule as it goes. Stripping the comments
    // first gives the same text: no comment marker holds a line break or a tab.
    if (!StripComments()) {
        std::for_each(m_strText.begin(), m_strText.end(), BlankIfLineBreakOrTab);
        return false;
    }
    Scan();
    return true;
}

bool CZtXMLParser::StripComments()
{
    return StripXMLComments(m_strText);
}

// Allocates nothing, so it cannot stop half way and leave the root without a
// list: the pools keep their first block, where the root's new list is the
// first one made.
void CZtXMLParser::ResetTree()
{
    m_elements.Clear();
    m_lists.Clear();
    m_root.m_children = m_lists.NewList();
    m_root.m_pChildCursor = nullptr;
    m_root.m_pParent = nullptr;
    m_root.m_strName.clear();
    m_root.m_strText.clear();
    m_root.m_strAttributes.clear();
    m_pCurrent = &m_root;
}

// Each '<' hands the text gathered since the last '>' to the element then
// current, replacing its text; each '>' ends a tag, also one that never
// began with '<'. Both are read where they stand in the text: a tag buffer
// is always the stretch from the '<' that began it (or from a '>' met
// outside a tag) to its '>', and the pending text is the stretch since the
// last tag, unless a '>' outside a tag split it; only then is the part
// before that '>' set aside in a buffer.
void CZtXMLParser::Scan()
{
    const std::wstring::iterator end = m_strText.end();
    std::wstring pendingSetAside;
    std::wstring content;
    std::wstring::iterator pendingStart = m_strText.begin();
    std::wstring::iterator tagStart = end;  // end while outside a tag
    for (std::wstring::iterator at = m_strText.begin();;) {
        const std::wstring::iterator mark = FindMarkup(at, end);
        if (mark == end)
            break;
        at = mark + 1;
        if (*mark == L'<') {
            if (tagStart == end) {
                HandOverPendingText(pendingSetAside, pendingStart, mark);
                tagStart = mark;
            } else {
                // Inside a tag the pending text is empty.
                m_pCurrent->m_strText.clear();
            }
            pendingSetAside.clear();
        } else {
            if (tagStart == end) {
                pendingSetAside.append(pendingStart, mark);
                tagStart = mark;
            }
            const TagKind kind = ReadTag(tagStart, at, content);
            if (kind == TagKind::Start || kind == TagKind::SelfClosing)
                OpenElement(content);
            if (kind == TagKind::End || kind == TagKind::SelfClosing)
                CloseElement();
            tagStart = end;
            pendingStart = at;
        }
    }
}

// The current element's text becomes the pending text, blanks removed at
// both ends: what was set aside, then the stretch [first, last).
void CZtXMLParser::HandOverPendingText(std::wstring& setAside, TextAt first, TextAt last)
{
    if (setAside.empty()) {
        AssignTrimmed(m_pCurrent->m_strText, first, last);
        return;
    }
    setAside.append(first, last);
    AssignTrimmed(m_pCurrent->m_strText, setAside.begin(), setAside.end());
}

void CZtXMLParser::OpenElement(const std::wstring& content)
{
    // The first start tag names the root; it stays current.
    if (m_root.m_strName.empty()) {
        std::wstring trimmed;
        AssignTrimmed(trimmed, content.begin(), content.end());
        SplitAtFirstSpace(trimmed, m_root.m_strName, m_root.m_strAttributes);
        return;
    }
    CZtXMLElm* element = m_elements.New(m_lists, m_pCurrent);
    SplitAtFirstSpace(content, element->m_strName, element->m_strAttributes);
    m_lists.Append(m_pCurrent->m_children, element);
    m_pCurrent = element;
}

// An end tag closes whatever element is current, whatever name it carries.
void CZtXMLParser::CloseElement()
{
    if (m_pCurrent->m_pParent)
        m_pCurrent = m_pCurrent->m_pParent;
}

// One pass, with the result of cutting the comments out one at a time from
// the front. The text is compacted in place: text[0, kept) is what stays so
// far, and the characters from `next` on are yet to be looked at. A text
// without comments is not moved at all. An opener can only form across a
// cut, from the last three characters kept and the text that follows.
bool StripXMLComments(std::wstring& text)
{
    std::size_t kept = 0;
    std::size_t next = 0;  // kept <= next
    for (;;) {
        std::size_t openerInKept = kNone;
        std::size_t bodyStart = 0;
        for (std::size_t inKept = kCommentOpenLength - 1; inKept >= 1 && kept < next; --inKept) {
            if (KeptEndsWithOpenerStart(text, kept, inKept) &&
                StartsWithAt(text, next, kCommentOpen + inKept, kCommentOpenLength - inKept)) {
                openerInKept = kept - inKept;
                bodyStart = next + kCommentOpenLength - inKept;
                break;
            }
        }
        if (openerInKept == kNone) {
            const std::size_t opener = FindFrom(text, next, kCommentOpen, kCommentOpenLength);
            if (opener == kNone)
                break;
            MoveDown(text, kept, next, opener - next);
            kept += opener - next;
            next = opener;
            openerInKept = kept;
            bodyStart = opener + kCommentOpenLength;
        }

        // Another opener matters only when it starts before the closer, so
        // the search for it stops at the closer's end.
        const std::size_t closer = FindFrom(text, bodyStart, kCommentClose, kCommentCloseLength);
        const std::size_t bodyEnd = closer == kNone ? text.size() : closer + kCommentCloseLength;
        const auto nested = std::search(text.begin() + bodyStart, text.begin() + bodyEnd, kCommentOpen,
                                        kCommentOpen + kCommentOpenLength);
        if (closer == kNone || static_cast<std::size_t>(nested - text.begin()) < closer) {
            // What is kept so far joins the rest unchanged.
            text.erase(kept, next - kept);
            return false;
        }
        kept = openerInKept;
        next = closer + kCommentCloseLength;
    }
    text.erase(kept, next - kept);
    return true;
}
