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

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// `to` becomes from[begin, end) with blanks removed at both ends.
void AssignTrimmed(std::wstring& to, const std::wstring& from, std::size_t begin = 0)
{
    std::size_t end = from.size();
    while (begin < end && IsBlank(from[begin]))
        ++begin;
    while (end > begin && IsBlank(from[end - 1]))
        --end;
    to.assign(from, begin, end - begin);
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
    AssignTrimmed(attributes, content, space + 1);
}

// Line feeds, carriage returns and tabs become spaces, in one pass. All
// three lie below the space, so nearly every character costs one comparison.
void BlankLineBreaksAndTabs(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c < L' ' && (c == L'\n' || c == L'\r' || c == L'\t'))
            c = L' ';
    }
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
    BlankLineBreaksAndTabs(m_strText);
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
            AssignTrimmed(m_pCurrent->m_strText, pending);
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
        std::wstring trimmed;
        AssignTrimmed(trimmed, content);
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
