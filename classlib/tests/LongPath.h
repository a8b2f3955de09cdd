// A path of more than 300 characters, as a deep folder gives: longer than
// the 260 characters that a fixed path buffer holds, for the messages that
// are built around a path.
#pragma once

#include <string>

inline std::wstring LongPath(const std::wstring& fileName)
{
    std::wstring path = L"C:\\Users\\\u5c71\u7530";
    while (path.size() < 300)
        path += L"\\Werkst\u00fccke und Spannmittel";
    return path + L"\\" + fileName;
}
