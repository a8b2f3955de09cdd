// CArray is a growable array of values; ARG_TYPE is how elements are passed
// in (by value for small types, by const reference for larger ones).
// SetSize keeps the first elements and value-initialises new ones (0 for
// numbers), and GetData hands the storage to Win32 calls that fill it.
// Indexing outside the array throws std::out_of_range instead of touching
// memory that is not the array's.
#pragma once

#include "String.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // A negative size counts as 0. nGrowBy is accepted for familiarity; the
    // storage grows geometrically whatever it says.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        m_items.resize(nNewSize > 0 ? static_cast<size_t>(nNewSize) : 0);
    }

    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return m_items.at(static_cast<size_t>(nIndex)); }
    const TYPE& GetAt(INT_PTR nIndex) const { return m_items.at(static_cast<size_t>(nIndex)); }

    // Appends an element and returns its index.
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_items.push_back(newElement);
        return GetUpperBound();
    }

private:
    std::vector<TYPE> m_items;
};

using CStringArray = CArray<CString, const CString&>;
