// Times CZtCharConverter against raw ICU on the same mixed ASCII and
// Japanese UTF-8 text, 1 KB, 64 KB and 4 MB, in one run:
// - "raw ICU calls": the ICU calls the converter makes, with the same
//   arguments, made directly into buffers allocated for each conversion;
// - "one call": a single ICU conversion into a string of the largest size
//   needed, cut to length afterwards, for orientation;
// - "bare call": that ICU call alone into a buffer allocated once.
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/ZtCharConverter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Lines as a settings file might hold them, about half of the bytes Japanese.
std::string MixedUtf8(std::size_t size)
{
    const char* const pieces[] = {
        "    <SaveEachWatch>1</SaveEachWatch>\n",
        "    <\xe4\xbd\x9c\xe6\xa5\xad\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x80>"
        "C:\\\xe5\x8a\xa0\xe5\xb7\xa5\\\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf</x>\n",
        "  <Common> \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88 text 1234\n",
    };
    std::string text;
    for (std::size_t i = 0;; ++i) {
        // The three pieces are appended in turn, so the text repeats one fixed pattern whose
        // length depends only on size.
        const std::string piece = pieces[i % 3];
        // Stops at the first piece that would pass size; the piece is never cut, so no multi-byte
        // UTF-8 sequence is split.
        if (text.size() + piece.size() > size)
            break;
        text += piece;
    }
    // Pads with ASCII to exactly size; if the pieces reach 1000 bytes and the next would pass
    // 1024, 24 'x' follow.
    text.append(size - text.size(), 'x');
    return text;
}

struct Method {
    const char* name;
    std::function<std::size_t()> convert;  // returns the result's length
    // Starts huge so that the first measurement always replaces it through std::min.
    double seconds = 1e300;                 // best time of one conversion
};

double SecondsPerCall(std::size_t calls, const std::function<std::size_t()>& convert, std::size_t& sink)
{
    const auto start = Clock::now();
    for (std::size_t i = 0; i < calls; ++i)
        sink += convert();
    // Dividing by calls gives the time of one conversion, averaged over the whole loop.
    return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// Interleaves the methods over a few rounds and keeps each one's best.
void Measure(const char* direction, std::size_t bytes, std::vector<Method>& methods, std::size_t& sink)
{
    // Each timing covers about 64 MiB of input: 1 KiB gives 65536 calls, 64 KiB gives 1024 and 4
    // MiB gives 16; the floor of 3 applies only above about 21 MiB.
    const std::size_t calls = std::max<std::size_t>(3, (64u << 20) / bytes);
    // Running every method once in each round, five times over, lets a slow spell of the machine
    // hit all of them, and keeping the minimum drops such spells.
    for (int round = 0; round < 5; ++round) {
        for (Method& m : methods)
            m.seconds = std::min(m.seconds, SecondsPerCall(calls, m.convert, sink));
    }
    // Throughput uses decimal megabytes, bytes / 1e6 per conversion time.
    const double mb = bytes / 1e6;
    const Method& wrapper = methods.front();
    std::printf("%-8s %7zu bytes  %s %6.1f MB/s", direction, bytes, wrapper.name, mb / wrapper.seconds);
    for (std::size_t i = 1; i < methods.size(); ++i) {
        std::printf(" | %s %6.1f MB/s", methods[i].name, mb / methods[i].seconds);
        // A ratio follows every method but the last, so the wrapper is set against "raw ICU calls"
        // and "one call" but not "bare call".
        if (i + 1 < methods.size())
            std::printf(", ratio %.2f", wrapper.seconds / methods[i].seconds);
    }
    std::printf("\n");
}

}  // namespace

int main()
{
    CZtCharConverter converter(65001);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* raw = ucnv_open("windows-65001", &status);
    // The wrapper opens code page 65001 and ICU opens "windows-65001"; both must succeed before
    // anything is timed.
    if (!converter.IsOpen() || U_FAILURE(status)) {
        std::printf("cannot open the UTF-8 converter\n");
        return 1;
    }
    // These sizes only bound the buffers of the lambdas below.
    const int32_t minCharSize = ucnv_getMinCharSize(raw);
    const int32_t maxCharSize = ucnv_getMaxCharSize(raw);

    std::size_t sink = 0;  // keeps the conversions from being optimised away
    for (const std::size_t size : {std::size_t(1024), std::size_t(64 * 1024), std::size_t(4 * 1024 * 1024)}) {
        const std::string bytes = MixedUtf8(size);
        const std::wstring wide = converter.ToWide(bytes);
        const std::u16string utf16(wide.begin(), wide.end());
        // One UTF-16 unit per input byte plus one for a terminator is allocated once and reused by
        // each bare call.
        std::vector<UChar> reusedUnits(bytes.size() + 1);
        std::vector<char> reusedBytes(maxCharSize * (utf16.size() + 11));

        const auto icuCallsToWide = [&] {
            std::vector<UChar> units((bytes.size() + 1) / minCharSize);
            UErrorCode e = U_ZERO_ERROR;
            // A source length of -1 makes ICU read up to the terminating NUL; n excludes the
            // terminator.
            const int32_t n = ucnv_toUChars(raw, units.data(), static_cast<int32_t>(units.size()), bytes.c_str(), -1, &e);
            std::wstring text(n, L'\0');
            int32_t length = 0;
            // The capacity n + 1 leaves room for the terminator that u_strToWCS appends.
            u_strToWCS(&text[0], n + 1, &length, units.data(), -1, &e);
            return text;
        };
        const auto icuCallsFromWide = [&] {
            std::vector<UChar> units(wide.size() + 1);
            UErrorCode e = U_ZERO_ERROR;
            int32_t length = 0;
            u_strFromWCS(units.data(), static_cast<int32_t>(units.size()), &length, wide.c_str(), -1, &e);
            std::string text(maxCharSize * (length + 11), '\0');
            const int32_t n = ucnv_fromUChars(raw, &text[0], static_cast<int32_t>(text.size()), units.data(), -1, &e);
            text.resize(n);
            return text;
        };
        const auto oneCallToWide = [&] {
            // A UTF-8 input never yields more UTF-16 units than it has bytes, so bytes.size()
            // units always suffice.
            std::wstring text(bytes.size(), L'\0');
            UErrorCode e = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(raw, reinterpret_cast<UChar*>(&text[0]), static_cast<int32_t>(text.size()),
                                            bytes.data(), static_cast<int32_t>(bytes.size()), &e);
            text.resize(n);
            return text;
        };
        const auto oneCallFromWide = [&] {
            std::string text(UCNV_GET_MAX_BYTES_FOR_STRING(utf16.size(), maxCharSize), '\0');
            UErrorCode e = U_ZERO_ERROR;
            const int32_t n = ucnv_fromUChars(raw, &text[0], static_cast<int32_t>(text.size()), utf16.data(),
                                              static_cast<int32_t>(utf16.size()), &e);
            text.resize(n);
            return text;
        };
        // Every method must give exactly the wrapper's result in both directions before any is
        // timed, so the speeds compare equal work.
        if (icuCallsToWide() != wide || oneCallToWide() != wide || converter.FromWide(wide) != bytes ||
            icuCallsFromWide() != bytes || oneCallFromWide() != bytes) {
            std::printf("the conversions disagree\n");
            return 1;
        }

        std::vector<Method> toWide = {
            {"wrapper", [&] { return converter.ToWide(bytes).size(); }},
            {"raw ICU calls", [&] { return icuCallsToWide().size(); }},
            {"one call", [&] { return oneCallToWide().size(); }},
            {"bare call", [&] {
                 // No allocation happens here; only the ICU conversion into the reused buffer is
                 // timed.
                 UErrorCode e = U_ZERO_ERROR;
                 return std::size_t(ucnv_toUChars(raw, reusedUnits.data(), static_cast<int32_t>(reusedUnits.size()),
                                                  bytes.data(), static_cast<int32_t>(bytes.size()), &e));
             }},
        };
        std::vector<Method> fromWide = {
            {"wrapper", [&] { return converter.FromWide(wide).size(); }},
            {"raw ICU calls", [&] { return icuCallsFromWide().size(); }},
            {"one call", [&] { return oneCallFromWide().size(); }},
            {"bare call", [&] {
                 UErrorCode e = U_ZERO_ERROR;
                 return std::size_t(ucnv_fromUChars(raw, reusedBytes.data(), static_cast<int32_t>(reusedBytes.size()),
                                                    utf16.data(), static_cast<int32_t>(utf16.size()), &e));
             }},
        };
        Measure("ToWide", bytes.size(), toWide, sink);
        Measure("FromWide", bytes.size(), fromWide, sink);
    }
    ucnv_close(raw);
    // The process fails only when every conversion returned zero length; reading sink in the
    // result keeps the summed lengths, and so the calls, from being dropped.
    return sink == 0;
}
