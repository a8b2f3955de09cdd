// CString is the class library's wide string: a value type holding UTF-16
// text, convertible to a C string pointer wherever Win32 wants one. Format
// follows the C runtime's wide printf, where %s takes a wide string.
// LoadString takes a string of the current resource handle by number; a
// missing string loads as empty.
#pragma once

#include <windows.h>

#include <string>

class CString {
public:
    CString() = default;
    CString(const wchar_t* psz);  // nullptr gives the empty string
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(const std::wstring& str) : m_str(str) {}

    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    wchar_t GetAt(int nIndex) const { return m_str.at(static_cast<size_t>(nIndex)); }
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator=(const wchar_t* psz);
    CString& operator=(wchar_t ch);
    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(const wchar_t* psz);
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }

    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;

    // printf-style formatting with the C runtime's wide conventions.
    void Format(const wchar_t* pszFormat, ...);
    void AppendFormat(const wchar_t* pszFormat, ...);

    // The string nID of the current resource handle; FALSE and empty when missing.
    BOOL LoadString(UINT nID);

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;

    // Direct writing: GetBuffer gives room for at least nMinLength characters
    // and the terminator; ReleaseBuffer fixes the length (-1: up to the NUL).
    wchar_t* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::wstring m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator<(const CString& a, const CString& b);
