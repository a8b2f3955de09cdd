/*
 * Tests CZtCharConverter, which converts text in a numbered code page to and from wide strings.
 * BufferRecorder hooks ZtSetBufferProbe so that each conversion made while it lives reports the
 * kind, capacity and heap placement of each buffer it chose. The threshold cases compare those
 * reports against capacities computed from the input size. The remaining tests check UTF-8 round
 * trips, truncation at an embedded NUL, replacement of invalid input, how code pages are named,
 * and an unknown code page.
 */
#include "support/ZtCharConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::uint32_t kUtf8 = 65001;

// Records the buffers that conversions choose while it lives.
class BufferRecorder {
public:
    struct Choice {
        ZtBufferKind kind;
        std::uint32_t capacity;
        bool onHeap;
    };

    // Record is given this as its context, so the recorder must outlive the conversions it
    // watches. The destructor clears the probe rather than restoring any earlier one.
    BufferRecorder() { ZtSetBufferProbe(&Record, this); }
    ~BufferRecorder() { ZtSetBufferProbe(nullptr, nullptr); }

    // The choice of the one buffer of that kind the conversion took.
    Choice Of(ZtBufferKind kind) const
    {
        // Returns the first recorded choice of the kind. When there is none, the test is failed
        // and a zero capacity is returned, so the caller's capacity check fails as well.
        for (const Choice& c : m_choices) {
            if (c.kind == kind)
                return c;
        }
        ADD_FAILURE() << "no buffer of kind " << static_cast<int>(kind);
        return {kind, 0, false};
    }
    void Reset() { m_choices.clear(); }

private:
    static void Record(ZtBufferKind kind, std::uint32_t capacity, bool onHeap, void* context)
    {
        static_cast<BufferRecorder*>(context)->m_choices.push_back({kind, capacity, onHeap});
    }
    std::vector<Choice> m_choices;
};

// Each character is three UTF-8 bytes but one UTF-16 unit, so the byte and unit counts split. For
// example, 170 characters are 510 bytes.
std::string JapaneseUtf8(std::size_t characters)
{
    std::string text;
    for (std::size_t i = 0; i < characters; ++i)
        text += "\xe6\x97\xa5";  // U+65E5, three bytes, one unit
    return text;
}

struct ThresholdCase {
    const char* label;
    std::string bytes;  // the UTF-8 text; ToWide converts it, FromWide its wide form
    ZtBufferKind kind;
    bool toWide;
    std::uint32_t capacity;
    bool onHeap;
};

TEST(CharConverter, ChoosesFixedBuffersUpTo512Units)
{
    // Capacities up to 512 stay in fixed buffers, and larger ones go to the heap. For 170 Japanese
    // characters, (510 + 1) / 1 = 511 is fixed. For 171, the wide buffer is 171 + 1 = 172 although
    // the input is 513 bytes. For the byte buffer, 3 * (159 + 11) = 510 is fixed, while 3 * (160 +
    // 11) = 513 goes to the heap.
    const ThresholdCase cases[] = {
        // ToWide, UTF-16 buffer: (bytes + 1) / minimum character size 1
        {"511 bytes", std::string(511, 'a'), ZtBufferKind::Utf16, true, 512, false},
        {"512 bytes", std::string(512, 'a'), ZtBufferKind::Utf16, true, 513, true},
        {"170 three-byte characters", JapaneseUtf8(170), ZtBufferKind::Utf16, true, 511, false},
        // ToWide, wide buffer: units + 1
        {"511 units", std::string(511, 'a'), ZtBufferKind::Wide, true, 512, false},
        {"512 units", std::string(512, 'a'), ZtBufferKind::Wide, true, 513, true},
        {"171 units from 513 bytes", JapaneseUtf8(171), ZtBufferKind::Wide, true, 172, false},
        // FromWide, UTF-16 buffer: characters + 1
        {"511 characters", std::string(511, 'a'), ZtBufferKind::Utf16, false, 512, false},
        {"512 characters", std::string(512, 'a'), ZtBufferKind::Utf16, false, 513, true},
        // FromWide, byte buffer: maximum character size 3 * (units + 11)
        {"159 units", std::string(159, 'a'), ZtBufferKind::Bytes, false, 510, false},
        {"160 units", std::string(160, 'a'), ZtBufferKind::Bytes, false, 513, true},
        {"159 Japanese units", JapaneseUtf8(159), ZtBufferKind::Bytes, false, 510, false},
        {"160 Japanese units", JapaneseUtf8(160), ZtBufferKind::Bytes, false, 513, true},
    };
    CZtCharConverter converter(kUtf8);
    for (const ThresholdCase& c : cases) {
        // The wide form is made before the recorder exists, so its buffers are not recorded. It is
        // the input of the FromWide cases.
        const std::wstring wide = converter.ToWide(c.bytes);
        // One recorder per case, so Of sees only the choices of the conversion under test.
        BufferRecorder recorder;
        if (c.toWide)
            EXPECT_EQ(converter.ToWide(c.bytes), wide) << c.label;
        else
            EXPECT_EQ(converter.FromWide(wide), c.bytes) << c.label;
        const BufferRecorder::Choice choice = recorder.Of(c.kind);
        EXPECT_EQ(choice.capacity, c.capacity) << c.label;
        EXPECT_EQ(choice.onHeap, c.onHeap) << c.label;
    }
}

struct RoundTripCase {
    const char* label;
    std::string bytes;
    std::wstring text;
};

TEST(CharConverter, Utf8RoundTrips)
{
    const RoundTripCase cases[] = {
        {"empty", "", L""},
        {"ASCII", "SaveEachWatch", L"SaveEachWatch"},
        {"Japanese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", L"\u65e5\u672c\u8a9e"},
        {"outside the BMP", "a\xf0\x9f\x98\x80z", L"a\xd83d\xde00z"},
        {"line ends", "a\r\nb\n", L"a\r\nb\n"},
        {"large", std::string(300000, 'x') + JapaneseUtf8(100000), std::wstring(300000, L'x') + std::wstring(100000, L'\u65e5')},
    };
    CZtCharConverter converter(kUtf8);
    for (const RoundTripCase& c : cases) {
        EXPECT_EQ(converter.ToWide(c.bytes), c.text) << c.label;
        EXPECT_EQ(converter.FromWide(c.text), c.bytes) << c.label;
    }
}

TEST(CharConverter, StopsAtTheFirstNul)
{
    CZtCharConverter converter(kUtf8);
    // Conversion ends at the first NUL in either direction. A leading NUL yields an empty result.
    EXPECT_EQ(converter.ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(converter.FromWide(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(converter.ToWide(std::string("\0x", 2)), L"");
}

TEST(CharConverter, KeepsIcusHandlingOfInvalidInput)
{
    CZtCharConverter converter(kUtf8);
    // Invalid bytes, a truncated sequence and a lone surrogate each come out as one U+FFFD
    // replacement, rather than being dropped or failing the conversion.
    EXPECT_EQ(converter.ToWide("a\xff" "b"), L"a\xfffd" L"b");
    EXPECT_EQ(converter.ToWide("\xe6\x97"), L"\xfffd");
    EXPECT_EQ(converter.FromWide(std::wstring(L"a\xd800" L"b")), "a\xef\xbf\xbd" "b");
}

TEST(CharConverter, NamesTheCodePageAsAWindowsAlias)
{
    // The name is "windows-" followed by the number, and code page 0 gets an empty name. An
    // unknown number still gets a name, but its converter does not open.
    const struct {
        std::uint32_t codePage;
        const char* name;
        bool opens;
    } cases[] = {
        {65001, "windows-65001", true},
        {1252, "windows-1252", true},
        {932, "windows-932", true},
        {0, "", true},  // ICU's default converter
        {12345, "windows-12345", false},
    };
    for (const auto& c : cases) {
        CZtCharConverter converter(c.codePage);
        EXPECT_EQ(converter.CodePage(), c.codePage);
        EXPECT_EQ(converter.ConverterName(), c.name);
        EXPECT_EQ(converter.IsOpen(), c.opens) << c.codePage;
    }
}

TEST(CharConverter, ConvertsOtherWindowsCodePages)
{
    CZtCharConverter latin(1252);
    EXPECT_EQ(latin.ToWide("caf\xe9 \x80"), L"caf\u00e9 \u20ac");
    EXPECT_EQ(latin.FromWide(L"caf\u00e9 \u20ac"), "caf\xe9 \x80");

    CZtCharConverter shiftJis(932);
    EXPECT_EQ(shiftJis.ToWide("\x93\xfa\x96\x7b"), L"\u65e5\u672c");
    EXPECT_EQ(shiftJis.FromWide(L"\u65e5\u672c"), "\x93\xfa\x96\x7b");
}

TEST(CharConverter, UnknownCodePageGivesEmptyStrings)
{
    // A converter that failed to open returns empty strings both ways instead of reporting an
    // error.
    CZtCharConverter converter(12345);
    EXPECT_FALSE(converter.IsOpen());
    EXPECT_EQ(converter.ToWide("abc"), L"");
    EXPECT_EQ(converter.FromWide(L"abc"), "");
}

}  // namespace
