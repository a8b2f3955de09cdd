// Conversion between byte text in a Windows code page and wide (UTF-16)
// text, on an ICU converter. Every failure gives an empty string, except
// ICU running out of memory, which throws std::bad_alloc.
#pragma once

#include <cstdint>
#include <string>

#include <unicode/utypes.h>

struct UConverter;

class CZtBaseCharConverter {
public:
    CZtBaseCharConverter() = default;
    virtual ~CZtBaseCharConverter();
    CZtBaseCharConverter(const CZtBaseCharConverter&) = delete;
    CZtBaseCharConverter& operator=(const CZtBaseCharConverter&) = delete;

    std::uint32_t CodePage() const { return m_nCodePage; }
    // "windows-" and the code page number; empty for code page 0.
    const std::string& ConverterName() const { return m_strConverterName; }

protected:
    std::uint32_t m_nCodePage = 0;
    std::string m_strConverterName;
};

class CZtCharConverter : public CZtBaseCharConverter {
public:
    // Code page 0 opens ICU's default converter. A code page that ICU cannot
    // open leaves the converter closed; it then converts everything to "".
    // Throws std::bad_alloc when ICU cannot allocate the converter.
    explicit CZtCharConverter(std::uint32_t codePage);
    ~CZtCharConverter() override;

    bool IsOpen() const { return m_pUConverter != nullptr; }

    // Both stop at the first NUL of their input.
    std::wstring ToWide(const std::string& bytes) const;
    std::string FromWide(const std::wstring& text) const;

private:
    UConverter* OpenCodePage(std::uint32_t codePage, UErrorCode* pError);

    UConverter* m_pUConverter = nullptr;
};

// Conversions work in fixed buffers of this many units and take the heap only
// above it. The probe lets tests watch that choice; the program leaves it unset.
constexpr std::uint32_t kZtFixedConversionUnits = 512;

enum class ZtBufferKind { Utf16, Wide, Bytes };
using ZtBufferProbe = void (*)(ZtBufferKind kind, std::uint32_t capacity, bool onHeap,
                               void* context);
void ZtSetBufferProbe(ZtBufferProbe probe, void* context);
