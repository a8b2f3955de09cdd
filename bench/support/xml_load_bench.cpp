// Times CZtXML::Load beside pugixml on the same files, in one run, in
// alternating rounds: pugixml loads the file and walks both levels into a map
// of wide strings ("pugixml-w", as our document keeps wide text). Files: the
// small environment file, a 1 MB settings file (200 sections of 50 entries,
// 1,200 comments), 10 MB of the same kind, and a series from 1,000 to 100,000
// entries (1,000,000 with --with-1m) to show that the time grows linearly, and
// 16k, 64k and 256k sections or keys whose names were solved against the name
// set's hash as it would be without its key (all of them share one MurmurHash3
// under a fixed seed, the set's hash before it had a key) beside plain names
// of the same size, to show that names cannot steer the cost of a load (solved
// within 1.5x of plain). The small file is also set beside the cost of its
// working copy alone (name, copy, removal) and of the whole working-copy file
// cycle (CZtFile open, read, close). Also counts the allocations of one load,
// and with --phases shows where a load of the 1 MB file spends its time.
//   build/wine-run build/bin/xml_load_bench.exe [--with-1m] [--phases]
#include <windows.h>

#include <unicode/uclean.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ZtSolvedNames.h"
#include "ZtXMLReference.h"
#include "pugixml.hpp"
#include "support/ZtCharConverter.h"
#include "support/ZtFile.h"
#include "support/ZtXML.h"
#include "support/ZtXMLParser.h"

// --- Allocation count ---
//
// Every allocation of a load is counted: C++ operator new (our strings,
// records and lists, the standard containers, the file stream), ICU's own
// allocations, pugixml's, and the converter's zero-filled heap buffer.

namespace {
unsigned long long g_allocations = 0;
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void* CountedMalloc(std::size_t size)
{
    ++g_allocations;
    return std::malloc(size);
}

void* IcuMalloc(const void*, std::size_t size) { return CountedMalloc(size); }
void* IcuRealloc(const void*, void* p, std::size_t size)
{
    ++g_allocations;
    return std::realloc(p, size);
}
void IcuFree(const void*, void* p) { std::free(p); }

// The converter's first step takes its zero-filled buffer from calloc.
void CountHeapBuffer(ZtBufferKind kind, std::uint32_t, bool onHeap, void*)
{
    if (onHeap && kind == ZtBufferKind::Utf16)
        ++g_allocations;
}

void CountEveryAllocation()
{
    UErrorCode error = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, IcuMalloc, IcuRealloc, IcuFree, &error);
    pugi::set_memory_management_functions(CountedMalloc, std::free);
    ZtSetBufferProbe(CountHeapBuffer, nullptr);
}

unsigned long long AllocationsOf(const std::function<void()>& work)
{
    const unsigned long long before = g_allocations;
    work();
    return g_allocations - before;
}

// --- The files ---

const char kEnvironmentFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
    "    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n</config>\r\n";

const int kEntriesPerSection = 50;

// Sections of 50 entries, a comment after every eighth entry (six a
// section); about 97 bytes an entry.
std::string SettingsFile(int entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n";
    const int sections = entries / kEntriesPerSection;
    for (int s = 0; s < sections; ++s) {
        const std::string section = "Section" + std::to_string(s);
        text += "  <" + section + ">\r\n";
        for (int e = 0; e < kEntriesPerSection; ++e) {
            const std::string key = "Key" + std::to_string(e);
            text += "    <" + key + ">C:\\\xe5\x8a\xa0\xe5\xb7\xa5\\data &amp; more " +
                    std::to_string(s * kEntriesPerSection + e) + " padding padding padding padding padding ...</" + key + ">\r\n";
            if (e % 8 == 7)
                text += "    <!-- group " + std::to_string(e / 8) + " of " + section + " -->\r\n";
        }
        text += "  </" + section + ">\r\n";
    }
    return text + "</config>\r\n";
}

// A section of one entry for each name, or one section with an entry for
// each name.
std::string NamesFile(const std::vector<std::wstring>& names, bool asKeys)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n";
    if (asKeys)
        text += "  <Section>\r\n";
    const CZtCharConverter utf8(65001);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = utf8.FromWide(names[i]);
        if (asKeys)
            text += "    <" + name + ">" + std::to_string(i) + "</" + name + ">\r\n";
        else
            text += "  <" + name + ">\r\n    <Key>" + std::to_string(i) + "</Key>\r\n  </" + name + ">\r\n";
    }
    if (asKeys)
        text += "  </Section>\r\n";
    return text + "</config>\r\n";
}

// --- The two loads ---

using WideMap = std::map<std::wstring, std::map<std::wstring, std::wstring>>;

WideMap LoadPugixmlWide(const wchar_t* path)
{
    WideMap sections;
    pugi::xml_document document;
    if (!document.load_file(path))
        return sections;
    for (const pugi::xml_node section : document.document_element().children()) {
        if (section.type() != pugi::node_element)
            continue;
        auto& entries = sections[pugi::as_wide(section.name())];
        for (const pugi::xml_node entry : section.children()) {
            if (entry.type() == pugi::node_element)
                entries[pugi::as_wide(entry.name())] = pugi::as_wide(entry.child_value());
        }
    }
    return sections;
}

void LoadOurs(const wchar_t* path)
{
    CZtXML xml(L"config");
    xml.Load(path);
}

// Whether the file loads in full: `sections` sections holding `entries`
// entries in all.
bool LoadsWhole(const wchar_t* path, std::size_t sections, std::size_t entries)
{
    CZtXML xml(L"config");
    if (!xml.Load(path))
        return false;
    std::size_t sectionCount = 0;
    std::size_t entryCount = 0;
    ForEachPtr<const ZtXMLSection>(xml.Sections(), [&](const ZtXMLSection* section) {
        ++sectionCount;
        ForEachPtr<const ZtXMLEntry>(section->m_entries, [&](const ZtXMLEntry*) { ++entryCount; });
    });
    return sectionCount == sections && entryCount == entries;
}

WideMap OursAsMap(const wchar_t* path)
{
    CZtXML xml(L"config");
    xml.Load(path);
    WideMap sections;
    ForEachPtr<const ZtXMLSection>(xml.Sections(), [&](const ZtXMLSection* section) {
        auto& entries = sections[section->m_strName];
        ForEachPtr<const ZtXMLEntry>(section->m_entries,
                                     [&](const ZtXMLEntry* entry) { entries[entry->m_strKey] = entry->m_strValue; });
    });
    return sections;
}

// What the working copy alone costs: choosing its name, the copy, the removal.
void WorkingCopyOnly(const wchar_t* path)
{
    std::wstring copy;
    if (CZtFile::MakeTempName(copy) && CopyFileW(path, copy.c_str(), FALSE))
        DeleteFileW(copy.c_str());
}

// Reads the stream to its end as the parser does.
std::string ReadAll(std::istream& in)
{
    std::string bytes;
    char chunk[64 * 1024];
    std::streamsize got;
    while ((got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
}

// What the working-copy file costs as the parser uses it: the open (with the
// copy and the file's converter), the read to the end, the close (with the
// removal).
void WorkingCopyFileOnly(const wchar_t* path)
{
    CZtFile file(65001);
    if (file.OpenExisting(path))
        ReadAll(file.m_stream);
}

// Both loads read the same; on the files small enough for it, ours also
// reads as the straightforward build does.
bool LoadsAgree(const char* label, const std::wstring& path, bool withStraightforward)
{
    const WideMap ours = OursAsMap(path.c_str());
    if (ours.empty() || ours != LoadPugixmlWide(path.c_str())) {
        std::printf("%s: CZtXML::Load and pugixml-w read different content\n", label);
        return false;
    }
    if (withStraightforward) {
        CZtXML xml(L"config");
        const bool result = xml.Load(path.c_str());
        if (!(zt_reference::Snapshot(xml, result) == zt_reference::LoadStraight(path.c_str(), L"config"))) {
            std::printf("%s: CZtXML::Load and the straightforward load disagree\n", label);
            return false;
        }
    }
    return true;
}

// --- Timing ---

using Clock = std::chrono::steady_clock;

double MillisecondsPerRun(int runs, const std::function<void()>& work)
{
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * (values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - below) * (values[above] - values[below]);
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

struct Rounds {
    std::vector<double> ours;       // ms per load
    std::vector<double> reference;  // ms per load
    std::vector<double> ratio;      // ours / reference, round by round
};

// Each round times both, the order turning every round, so that drift of
// the machine falls on both alike.
Rounds Alternate(int rounds, int runsPerRound, const std::function<void()>& ours,
                 const std::function<void()>& reference)
{
    Rounds r;
    for (int round = 0; round < rounds; ++round) {
        double oursMs = 0;
        double referenceMs = 0;
        if (round % 2 == 0) {
            oursMs = MillisecondsPerRun(runsPerRound, ours);
            referenceMs = MillisecondsPerRun(runsPerRound, reference);
        } else {
            referenceMs = MillisecondsPerRun(runsPerRound, reference);
            oursMs = MillisecondsPerRun(runsPerRound, ours);
        }
        r.ours.push_back(oursMs);
        r.reference.push_back(referenceMs);
        r.ratio.push_back(oursMs / referenceMs);
    }
    return r;
}

void PrintRounds(const char* label, const char* referenceLabel, const Rounds& r)
{
    std::printf("%-22s ours %9.3f ms  %-13s %9.3f ms  ratio %.2f (min %.2f, IQR %.2f-%.2f, max %.2f; %zu rounds)\n",
                label, Median(r.ours), referenceLabel, Median(r.reference), Median(r.ratio),
                Quantile(r.ratio, 0), Quantile(r.ratio, 0.25), Quantile(r.ratio, 0.75), Quantile(r.ratio, 1),
                r.ratio.size());
}

struct BenchFile {
    const char* label;
    std::wstring path;
    int entries;
};

std::wstring WriteFile(const std::filesystem::path& folder, const wchar_t* name, const std::string& bytes)
{
    const std::wstring path = (folder / name).wstring();
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
    return path;
}

double MedianMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(MillisecondsPerRun(1, work));
    return Median(times);
}

// Where one load of the file goes, timed piece by piece through the same
// public steps that the load takes (the median of some runs each); the
// parse and the document are what the parse of the file and the whole load
// add to the steps before them.
void PrintPhases(const std::wstring& path)
{
    const int runs = 9;
    std::string bytes;
    const double read = MedianMilliseconds(runs, [&] {
        CZtFile file(65001);
        file.OpenExisting(path.c_str());
        bytes = ReadAll(file.m_stream);
    });
    const CZtCharConverter converter(65001);
    std::wstring text;
    const double convert = MedianMilliseconds(runs, [&] { text = converter.ToWide(bytes); });
    std::wstring flat = text;
    std::replace_if(flat.begin(), flat.end(), [](wchar_t c) { return c == L'\n' || c == L'\r' || c == L'\t'; }, L' ');
    const double strip = MedianMilliseconds(runs, [&] {
        std::wstring copy = flat;
        StripXMLComments(copy);
    });
    std::vector<double> parseFile;
    std::vector<double> teardown;
    for (int i = 0; i < runs; ++i) {
        auto parser = std::make_unique<CZtXMLParser>();
        parseFile.push_back(MillisecondsPerRun(1, [&] { parser->ParseFile(path.c_str()); }));
        teardown.push_back(MillisecondsPerRun(1, [&] { parser.reset(); }));
    }
    const double whole = MedianMilliseconds(runs, [&] { LoadOurs(path.c_str()); });
    std::printf("\nWhere a load of the 1 MB file goes (median ms of %d runs each):\n", runs);
    std::printf("  working copy and text-mode read   %8.2f\n", read);
    std::printf("  conversion to wide text           %8.2f\n", convert);
    std::printf("  parse (line breaks and tabs, comments, scan) %.2f\n", Median(parseFile) - read - convert);
    std::printf("    comment stripping alone         %8.2f (on a copy of the text)\n", strip);
    std::printf("  tree teardown                     %8.2f\n", Median(teardown));
    std::printf("  sections, entries, destructor     %8.2f\n", whole - Median(parseFile) - Median(teardown));
    std::printf("  the whole load                    %8.2f\n", whole);
}

}  // namespace

int main(int argc, char** argv)
{
    CountEveryAllocation();
    bool withMillion = false;
    bool phases = false;
    for (int i = 1; i < argc; ++i) {
        withMillion |= std::strcmp(argv[i], "--with-1m") == 0;
        phases |= std::strcmp(argv[i], "--phases") == 0;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (L"zt-xml-bench-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::wstring small = WriteFile(folder, L"ztcore2026.xml", kEnvironmentFile);
    const BenchFile large[] = {
        {"1 MB settings file", WriteFile(folder, L"1mb.xml", SettingsFile(10000)), 10000},
        {"10 MB settings file", WriteFile(folder, L"10mb.xml", SettingsFile(100000)), 100000},
    };
    bool ok = LoadsAgree("environment file", small, true) && LoadsAgree(large[0].label, large[0].path, true) &&
              LoadsAgree(large[1].label, large[1].path, false);
    if (ok) {
        std::printf("Median ms per load, and the median of the per-round ratios ours / pugixml-w:\n");
        const auto loadSmall = [&] { LoadOurs(small.c_str()); };
        const int rounds = 21;
        const int smallRuns = 60;
        PrintRounds("environment file", "pugixml-w",
                    Alternate(rounds, smallRuns, loadSmall, [&] { LoadPugixmlWide(small.c_str()); }));
        PrintRounds("environment file", "working copy",
                    Alternate(rounds, smallRuns, loadSmall, [&] { WorkingCopyOnly(small.c_str()); }));
        PrintRounds("environment file", "CZtFile cycle",
                    Alternate(rounds, smallRuns, loadSmall, [&] { WorkingCopyFileOnly(small.c_str()); }));
        for (const BenchFile& file : large) {
            const int runs = file.entries <= 10000 ? 8 : 1;
            PrintRounds(file.label, "pugixml-w", Alternate(rounds, runs, [&] { LoadOurs(file.path.c_str()); },
                                                           [&] { LoadPugixmlWide(file.path.c_str()); }));
        }

        std::printf("\nAllocations per load:            ours    pugixml-w\n");
        std::printf("  %-28s %8llu %12llu\n", "environment file", AllocationsOf(loadSmall),
                    AllocationsOf([&] { LoadPugixmlWide(small.c_str()); }));
        for (const BenchFile& file : large) {
            std::printf("  %-28s %8llu %12llu\n", file.label, AllocationsOf([&] { LoadOurs(file.path.c_str()); }),
                        AllocationsOf([&] { LoadPugixmlWide(file.path.c_str()); }));
        }

        std::printf("\nLinearity (median of the rounds):\n   entries     bytes        ours   ours per 1k   pugixml-w  ratio\n");
        std::vector<int> series = {1000, 10000, 100000};
        if (withMillion)
            series.push_back(1000000);
        for (const int entries : series) {
            const std::wstring path = WriteFile(folder, L"series.xml", SettingsFile(entries));
            const int rounds = entries >= 1000000 ? 3 : 7;
            const int runs = std::max(1, 10000 / entries);
            const Rounds r = Alternate(rounds, runs, [&] { LoadOurs(path.c_str()); },
                                       [&] { LoadPugixmlWide(path.c_str()); });
            std::printf("  %8d %9ju %9.2f ms %10.3f ms %9.2f ms  %5.2f\n", entries,
                        static_cast<std::uintmax_t>(std::filesystem::file_size(path)), Median(r.ours),
                        Median(r.ours) * 1000 / entries, Median(r.reference), Median(r.ratio));
        }

        std::printf("\nNames solved against the hash without its key, all of one MurmurHash3, against plain\n"
                    "ones of the same size (median of the rounds):\n"
                    "  names           bytes      solved       plain   ratio (min, IQR, max)\n");
        const std::vector<std::wstring> solvedNames = zt_test::NamesOfOneMurmurHash(256u << 10);
        const std::vector<std::wstring> plainNames = zt_test::PlainCjkNames(256u << 10);
        for (const std::wstring& name : solvedNames) {
            if (zt_test::UnkeyedMurmurHash(name) != zt_test::UnkeyedMurmurHash(solvedNames[0])) {
                std::printf("the solved names do not share one hash\n");
                ok = false;
                break;
            }
        }
        for (const bool asKeys : {false, true}) {
            for (const unsigned count : {16u << 10, 64u << 10, 256u << 10}) {
                const std::vector<std::wstring> solvedPart(solvedNames.begin(), solvedNames.begin() + count);
                const std::vector<std::wstring> plainPart(plainNames.begin(), plainNames.begin() + count);
                const std::wstring plain = WriteFile(folder, L"plain.xml", NamesFile(plainPart, asKeys));
                const std::wstring solved = WriteFile(folder, L"solved.xml", NamesFile(solvedPart, asKeys));
                const std::size_t sections = asKeys ? 1 : count;
                if (!LoadsWhole(plain.c_str(), sections, count) || !LoadsWhole(solved.c_str(), sections, count) ||
                    std::filesystem::file_size(plain) != std::filesystem::file_size(solved)) {
                    std::printf("%uk %s: the names did not load in full\n", count >> 10, asKeys ? "keys" : "sections");
                    ok = false;
                    continue;
                }
                const int rounds = count >= (256u << 10) ? 5 : 9;
                const Rounds r = Alternate(rounds, 1, [&] { LoadOurs(solved.c_str()); },
                                           [&] { LoadOurs(plain.c_str()); });
                std::printf("  %4uk %-8s %9ju %9.1f ms %9.1f ms  %5.2f (%.2f, %.2f-%.2f, %.2f; %zu rounds)\n",
                            count >> 10, asKeys ? "keys" : "sections",
                            static_cast<std::uintmax_t>(std::filesystem::file_size(solved)), Median(r.ours),
                            Median(r.reference), Median(r.ratio), Quantile(r.ratio, 0), Quantile(r.ratio, 0.25),
                            Quantile(r.ratio, 0.75), Quantile(r.ratio, 1), r.ratio.size());
            }
        }

        if (phases)
            PrintPhases(large[0].path);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok ? 0 : 1;
}
