/*
 * CString keeps its text in a std::wstring, m_str. Null pointers count as empty text, and
 * positions and counts are clamped into the string's range rather than rejected. Format builds
 * text with the C runtime's wide printf in two passes, and GetBuffer with ReleaseBuffer lets Win32
 * calls write straight into m_str.
 */
#include "classlib/String.h"

#include "classlib/ModuleState.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {

// The C runtime's wide printf (msvcrt conventions: %s takes a wide string).
std::wstring FormatV(const wchar_t* format, va_list args)
{
    va_list counting;
    // A va_list can be walked only once, so the length pass uses a copy and args stays fresh for
    // the writing pass.
    va_copy(counting, args);
    const int length = _vscwprintf(format, counting);
    va_end(counting);
    // A bad format gives -1 and an empty format gives 0; both yield empty text.
    if (length <= 0)
        return std::wstring();
    // The length excludes the NUL, so one more slot is made for it and then cut off by the resize.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    _vsnwprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Example with limit 5: -3 gives 0, 2 gives 2, 7 gives 5.
size_t Clamp(int value, size_t limit)
{
    if (value < 0)
        return 0;
    return static_cast<size_t>(value) < limit ? static_cast<size_t>(value) : limit;
}

}  // namespace

CString::CString(const wchar_t* psz) : m_str(psz != nullptr ? psz : L"") {}

CString::CString(const wchar_t* pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(wchar_t ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(const wchar_t* psz)
{
    m_str = psz != nullptr ? psz : L"";
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const wchar_t* psz)
{
    if (psz != nullptr)
        m_str += psz;
    return *this;
}

int CString::Compare(const wchar_t* psz) const
{
    return wcscmp(m_str.c_str(), psz != nullptr ? psz : L"");
}

int CString::CompareNoCase(const wchar_t* psz) const
{
    return _wcsicmp(m_str.c_str(), psz != nullptr ? psz : L"");
}

void CString::Format(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    m_str = FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    m_str += FormatV(pszFormat, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    // With a buffer size of 0, LoadStringW hands out the resource's own
    // (unterminated) text, so no length limit applies.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
    // On failure the string is emptied and FALSE is returned, which lets StandardText fall back to
    // its built-in text.
    if (length <= 0 || text == nullptr) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(text, static_cast<size_t>(length));
    return TRUE;
}

CString CString::Left(int nCount) const
{
    return CString(m_str.substr(0, Clamp(nCount, m_str.size())));
}

CString CString::Mid(int nFirst) const
{
    return CString(m_str.substr(Clamp(nFirst, m_str.size())));
}

CString CString::Mid(int nFirst, int nCount) const
{
    // substr itself shortens a count that runs past the end: "abcdef" with Mid(4, 10) starts at 4
    // and gives "ef".
    return CString(m_str.substr(Clamp(nFirst, m_str.size()), Clamp(nCount, m_str.size())));
}

int CString::Find(wchar_t ch, int nStart) const
{
    const size_t at = m_str.find(ch, Clamp(nStart, m_str.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* pszSub, int nStart) const
{
    // A start past the end finds nothing, even for an empty substring.
    if (pszSub == nullptr || nStart > GetLength())
        return -1;
    const size_t at = m_str.find(pszSub, Clamp(nStart, m_str.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    const size_t at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

wchar_t* CString::GetBuffer(int nMinLength)
{
    // The buffer only grows, to at least nMinLength characters; a negative request leaves the size
    // alone. ReleaseBuffer must follow to set the real length.
    const size_t wanted = Clamp(nMinLength, static_cast<size_t>(-1) / 4);
    if (m_str.size() < wanted)
        m_str.resize(wanted);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length cuts at the first NUL the caller wrote; otherwise the length is clamped to
    // the current size, so the string never grows here. Example: GetBuffer(33000), then 12
    // characters and a NUL written, then ReleaseBuffer(-1) leaves 12.
    if (nNewLength < 0)
        m_str.resize(wcsnlen(m_str.c_str(), m_str.size()));
    else
        m_str.resize(Clamp(nNewLength, m_str.size()));
}

CString operator+(const CString& a, const CString& b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(const CString& a, const wchar_t* b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(const wchar_t* a, const CString& b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(const CString& a, wchar_t b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(wchar_t a, const CString& b)
{
    CString s(a);
    s += b;
    return s;
}

// Equality and ordering use wcscmp, so they are case-sensitive and compare character codes.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
