#include "support/ZtCharConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>

namespace {

ZtBufferProbe g_bufferProbe = nullptr;
void* g_bufferProbeContext = nullptr;

void ReportBufferChoice(ZtBufferKind kind, std::uint32_t capacity, bool onHeap)
{
    if (g_bufferProbe)
        g_bufferProbe(kind, capacity, onHeap, g_bufferProbeContext);
}

// Zero-filled heap storage from calloc: the system hands out large blocks
// already zero, so pages that a conversion never writes are never touched.
template <typename Unit>
class CZeroedHeap {
public:
    void Allocate(std::uint32_t capacity)
    {
        // One unit more than the capacity, as in the fixed buffer.
        m_pUnits.reset(static_cast<Unit*>(std::calloc(std::size_t(capacity) + 1, sizeof(Unit))));
        if (!m_pUnits)
            throw std::bad_alloc();
    }
    Unit* Data() { return m_pUnits.get(); }
    std::basic_string<Unit> TakeText(std::size_t length) { return std::basic_string<Unit>(Data(), length); }

private:
    struct Free {
        void operator()(Unit* p) const { std::free(p); }
    };
    std::unique_ptr<Unit, Free> m_pUnits;
};

// Heap storage that becomes the converted text itself, so that the last step
// of a conversion hands its result over without a copy.
template <typename Unit>
class CResultHeap {
public:
    void Allocate(std::uint32_t capacity) { m_text.assign(capacity, Unit()); }
    Unit* Data() { return &m_text[0]; }
    std::basic_string<Unit> TakeText(std::size_t length)
    {
        m_text.resize(length);
        return std::move(m_text);
    }

private:
    std::basic_string<Unit> m_text;
};

// A zero-filled buffer for one step of a conversion: the fixed array when the
// capacity fits, so that short texts allocate nothing, else the heap. One unit
// beyond the capacity always stays NUL, so a text that fills the capacity is
// still terminated for the step that reads it.
template <typename Unit, template <typename> class Heap>
class CConversionBuffer {
public:
    CConversionBuffer(ZtBufferKind kind, std::uint32_t capacity)
        : m_nCapacity(capacity), m_bOnHeap(capacity > kZtFixedConversionUnits)
    {
        if (m_bOnHeap)
            m_heap.Allocate(capacity);
        else
            std::fill_n(m_fixed, kZtFixedConversionUnits + 1, Unit());
        ReportBufferChoice(kind, capacity, m_bOnHeap);
    }
    CConversionBuffer(const CConversionBuffer&) = delete;
    CConversionBuffer& operator=(const CConversionBuffer&) = delete;

    Unit* Data() { return m_bOnHeap ? m_heap.Data() : m_fixed; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(m_nCapacity); }

    // The text up to its first NUL; the buffer is spent afterwards.
    std::basic_string<Unit> TakeText()
    {
        const Unit* data = Data();
        const std::size_t length = std::find(data, data + m_nCapacity, Unit()) - data;
        if (!m_bOnHeap)
            return std::basic_string<Unit>(data, length);
        return m_heap.TakeText(length);
    }

private:
    std::uint32_t m_nCapacity;
    bool m_bOnHeap;
    Unit m_fixed[kZtFixedConversionUnits + 1];
    Heap<Unit> m_heap;
};

template <typename Unit>
using CStepBuffer = CConversionBuffer<Unit, CZeroedHeap>;
template <typename Unit>
using CLastStepBuffer = CConversionBuffer<Unit, CResultHeap>;

// ICU reports its own heap running out as an error code; here it ends as
// every other allocation failure does, not as text that would not convert.
void ThrowIfOutOfMemory(UErrorCode error)
{
    if (error == U_MEMORY_ALLOCATION_ERROR)
        throw std::bad_alloc();
}

// ICU takes capacities as signed 32-bit numbers.
bool FitsIcuCapacity(std::uint64_t capacity)
{
    return capacity <= static_cast<std::uint64_t>(INT32_MAX);
}

}  // namespace

void ZtSetBufferProbe(ZtBufferProbe probe, void* context)
{
    g_bufferProbe = probe;
    g_bufferProbeContext = context;
}

CZtBaseCharConverter::~CZtBaseCharConverter()
{
    m_strConverterName.clear();
}

CZtCharConverter::CZtCharConverter(std::uint32_t codePage)
{
    // A code page that ICU does not know leaves the converter closed.
    UErrorCode error = U_ZERO_ERROR;
    m_pUConverter = OpenCodePage(codePage, &error);
    ThrowIfOutOfMemory(error);
}

CZtCharConverter::~CZtCharConverter()
{
    ucnv_close(m_pUConverter);
    m_pUConverter = nullptr;
}

UConverter* CZtCharConverter::OpenCodePage(std::uint32_t codePage, UErrorCode* pError)
{
    m_nCodePage = codePage;
    std::ostringstream name;
    if (codePage != 0)
        name << "windows-" << codePage;
    m_strConverterName = std::move(name).str();

    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter =
        ucnv_open(m_strConverterName.empty() ? nullptr : m_strConverterName.c_str(), &error);
    if (U_FAILURE(error)) {
        if (pError)
            *pError = error;
        ucnv_close(converter);
        return nullptr;
    }
    return converter;
}

std::wstring CZtCharConverter::ToWide(const std::string& bytes) const
{
    if (!m_pUConverter)
        return {};
    const unsigned minCharSize = static_cast<std::uint8_t>(ucnv_getMinCharSize(m_pUConverter));
    if (minCharSize == 0)
        return {};
    const std::uint64_t utf16Capacity = (static_cast<std::uint64_t>(bytes.size()) + 1) / minCharSize;
    if (!FitsIcuCapacity(utf16Capacity))
        return {};

    CStepBuffer<UChar> utf16(ZtBufferKind::Utf16, static_cast<std::uint32_t>(utf16Capacity));
    UErrorCode error = U_ZERO_ERROR;
    // Length -1: the bytes end at their first NUL.
    const std::int32_t units =
        ucnv_toUChars(m_pUConverter, utf16.Data(), utf16.Capacity(), bytes.c_str(), -1, &error);
    ThrowIfOutOfMemory(error);
    if (U_FAILURE(error))
        return {};

    CLastStepBuffer<wchar_t> wide(ZtBufferKind::Wide, static_cast<std::uint32_t>(units) + 1);
    std::int32_t unusedLength = 0;
    u_strToWCS(wide.Data(), wide.Capacity(), &unusedLength, utf16.Data(), -1, &error);
    ThrowIfOutOfMemory(error);
    if (U_FAILURE(error))
        return {};
    return wide.TakeText();
}

std::string CZtCharConverter::FromWide(const std::wstring& text) const
{
    if (!m_pUConverter)
        return {};
    const std::uint64_t utf16Capacity = static_cast<std::uint64_t>(text.size()) + 1;
    if (!FitsIcuCapacity(utf16Capacity))
        return {};

    CStepBuffer<UChar> utf16(ZtBufferKind::Utf16, static_cast<std::uint32_t>(utf16Capacity));
    UErrorCode error = U_ZERO_ERROR;
    std::int32_t utf16Length = 0;
    // Length -1: the text ends at its first NUL.
    u_strFromWCS(utf16.Data(), utf16.Capacity(), &utf16Length, text.c_str(), -1, &error);
    ThrowIfOutOfMemory(error);
    if (U_FAILURE(error))
        return {};

    const unsigned maxCharSize = static_cast<std::uint8_t>(ucnv_getMaxCharSize(m_pUConverter));
    const std::uint64_t byteCapacity =
        static_cast<std::uint64_t>(maxCharSize) * (static_cast<std::uint64_t>(utf16Length) + 11);
    if (!FitsIcuCapacity(byteCapacity))
        return {};

    CLastStepBuffer<char> bytes(ZtBufferKind::Bytes, static_cast<std::uint32_t>(byteCapacity));
    ucnv_fromUChars(m_pUConverter, bytes.Data(), bytes.Capacity(), utf16.Data(), -1, &error);
    ThrowIfOutOfMemory(error);
    if (U_FAILURE(error))
        return {};
    return bytes.TakeText();
}
