// Times CZtXML::Load beside the straightforward build of the same load (every
// comment search from the beginning of the text, repeated sections and keys
// found by walking what was read) on two files: a 1 MB settings file with
// 10,000 entries and 1,000 comments, and a small environment file.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ZtXMLReference.h"
#include "support/ZtXML.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string LargeSettingsFile()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n";
    const int sections = 10;
    const int entriesPerSection = 1000;
    for (int s = 0; s < sections; ++s) {
        text += "  <Section" + std::to_string(s) + ">\r\n";
        for (int e = 0; e < entriesPerSection; ++e) {
            const std::string key = "Key" + std::to_string(e);
            text += "    <" + key + ">C:\\\xe5\x8a\xa0\xe5\xb7\xa5\\data &amp; more " + std::to_string(s * 1000 + e) +
                    " padding padding padding padding padding</" + key + ">\r\n";
            if (e % 10 == 9)
                text += "    <!-- group " + std::to_string(e / 10) + " of section " + std::to_string(s) + " -->\r\n";
        }
        text += "  </Section" + std::to_string(s) + ">\r\n";
    }
    return text + "</config>\r\n";
}

const char kEnvironmentFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
    "    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n</config>\r\n";

double SecondsPerLoad(int loads, const std::function<void()>& load)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < loads; ++i)
            load();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / loads);
    }
    return best;
}

bool Compare(const char* label, const std::wstring& path, int loads)
{
    const auto fast = [&] {
        CZtXML xml(L"config");
        return zt_reference::Snapshot(xml, xml.Load(path.c_str()));
    };
    const auto straight = [&] { return zt_reference::LoadStraight(path.c_str(), L"config"); };
    const zt_reference::Document document = fast();
    if (!(document == straight()) || !document.result) {
        std::printf("%s: the two loads disagree\n", label);
        return false;
    }
    std::size_t entries = 0;
    for (const auto& section : document.sections)
        entries += section.second.size();

    const double fastSeconds = SecondsPerLoad(loads, [&] { fast(); });
    const double straightSeconds = SecondsPerLoad(std::max(1, loads / 10), [&] { straight(); });
    std::printf("%-18s %8ju bytes %6zu entries  CZtXML::Load %9.3f ms  straightforward %9.3f ms  ratio %.1f\n",
                label, static_cast<std::uintmax_t>(std::filesystem::file_size(path)), entries, fastSeconds * 1e3,
                straightSeconds * 1e3, straightSeconds / fastSeconds);
    return true;
}

}  // namespace

int main()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (L"zt-xml-bench-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::wstring large = (folder / L"large.xml").wstring();
    const std::wstring small = (folder / L"ztcore2026.xml").wstring();
    std::ofstream(large.c_str(), std::ios::binary) << LargeSettingsFile();
    std::ofstream(small.c_str(), std::ios::binary) << kEnvironmentFile;

    const bool ok = Compare("1 MB settings file", large, 20) && Compare("environment file", small, 500);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok ? 0 : 1;
}
