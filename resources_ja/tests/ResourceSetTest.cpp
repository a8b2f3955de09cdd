// The resource set of ztres_ja, read from the built library as data: which
// resources exist, in which language, and what the dialog templates, the
// string table, the dialog-initialisation data, the layouts, the version
// block and the manifest hold.
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace ztres_test {
namespace {

// Checks the resources of ztres_ja.dll, read through Library(), against expected id tables, counts
// and exact texts: which types and ids exist, in which language, and what the string table, dialog
// templates, dialog-initialisation data, layouts, version block and manifest contain. The id
// tables are lists of inclusive ranges that Ids expands into sets; each test compares a set or a
// count read from the library with one of them. The ResourceSet fixture reads every string and
// dialog template once per process into the static data_ in SetUpTestSuite, and the fixture's
// accessors only read that copy, so they work only between SetUpTestSuite and TearDownTestSuite.
// Children, ChildKeys and Child walk the raw version block to check the stored order of its keys,
// which VerQueryValueW does not reveal.
constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);  // 1041
constexpr LANGID kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 1033
// Numbered type under which the dialog-initialisation data is stored; only dialogs 570 and 822 are
// expected to have it.
const wchar_t* const kDialogInitType = MAKEINTRESOURCEW(240);
// Named resource type, so its ids are looked up by this string rather than by a number.
const wchar_t kLayoutType[] = L"AFX_DIALOG_LAYOUT";

// Inclusive bounds: {311, 315} stands for the five ids 311 to 315, and a single id is written as
// {n, n}.
struct IdRange {
    unsigned first;
    unsigned last;
};

// Expands inclusive ranges into one sorted set; a range whose first is greater than its last adds
// nothing, and ids repeated across ranges collapse, so the size of the result counts distinct ids.
template <size_t N>
std::set<unsigned> Ids(const IdRange (&ranges)[N])
{
    std::set<unsigned> ids;
    for (const IdRange& r : ranges)
        for (unsigned id = r.first; id <= r.last; ++id) ids.insert(id);
    return ids;
}

// ---------------------------------------------------------------------------
// Expected id sets

constexpr IdRange kDialogIds[] = {
    {101, 101}, {105, 105}, {311, 315}, {317, 327}, {330, 338}, {340, 348},
    {376, 376}, {411, 412}, {466, 466}, {478, 479}, {500, 506}, {519, 520},
    {528, 528}, {531, 536}, {538, 542}, {558, 559}, {562, 568}, {570, 570},
    {577, 580}, {582, 584}, {587, 587}, {590, 597}, {599, 599}, {609, 613},
    {618, 618}, {623, 623}, {629, 629}, {631, 631}, {636, 636}, {645, 648},
    {656, 656}, {658, 658}, {661, 661}, {663, 663}, {684, 685}, {701, 701},
    {703, 708}, {710, 712}, {715, 715}, {717, 718}, {723, 732}, {734, 737},
    {741, 744}, {748, 748}, {750, 752}, {754, 756}, {759, 759}, {766, 769},
    {771, 771}, {775, 776}, {782, 784}, {786, 787}, {789, 793}, {795, 796},
    {799, 799}, {802, 809}, {812, 813}, {815, 815}, {818, 818}, {820, 824},
    {827, 828}, {832, 834},
};
// Dialogs expected to be property pages (child windows with a full caption); the 35 ids must all
// also appear in kDialogIds.
constexpr IdRange kPageIds[] = {
    {331, 338}, {340, 348}, {578, 578}, {582, 582}, {631, 631}, {658, 658},
    {717, 717}, {731, 731}, {735, 735}, {750, 751}, {754, 754}, {767, 767},
    {775, 775}, {784, 784}, {787, 787}, {789, 789}, {795, 795}, {820, 820},
    {827, 827},
};
// Dialogs expected to be captionless child panels, 49 ids; any dialog in neither this table nor
// kPageIds is expected to be a popup.
constexpr IdRange kPanelIds[] = {
    {105, 105}, {376, 376}, {478, 478}, {503, 503}, {505, 505}, {519, 520},
    {538, 541}, {562, 562}, {580, 580}, {593, 597}, {612, 613}, {623, 623},
    {645, 645}, {661, 661}, {663, 663}, {684, 685}, {705, 706}, {708, 708},
    {710, 711}, {715, 715}, {718, 718}, {725, 726}, {742, 744}, {768, 768},
    {790, 793}, {802, 804}, {808, 808}, {823, 824},
};
// Every string id expected in the table, 1826 in all; the RT_STRING resource ids are derived from
// it as block numbers in EachTypeHoldsExactlyItsIds.
constexpr IdRange kStringIds[] = {
    {2, 2}, {100, 104}, {106, 107}, {122, 126}, {128, 128}, {130, 130},
    {132, 133}, {149, 149}, {155, 155}, {157, 160}, {183, 184}, {190, 194},
    {197, 199}, {204, 204}, {209, 210}, {301, 302}, {306, 306}, {311, 315},
    {317, 319}, {321, 324}, {326, 326}, {330, 334}, {336, 339}, {342, 347},
    {478, 478}, {500, 500}, {502, 502}, {504, 504}, {506, 506}, {531, 536},
    {542, 542}, {558, 559}, {563, 564}, {566, 568}, {577, 577}, {579, 579},
    {583, 584}, {587, 587}, {590, 591}, {599, 599}, {609, 612}, {618, 618},
    {629, 629}, {631, 631}, {648, 648}, {656, 656}, {658, 658}, {701, 701},
    {703, 704}, {707, 707}, {712, 712}, {723, 723}, {727, 728}, {730, 730},
    {732, 732}, {736, 737}, {748, 748}, {751, 751}, {754, 755}, {759, 759},
    {766, 767}, {769, 769}, {771, 771}, {776, 776}, {782, 783}, {786, 787},
    {789, 789}, {795, 795}, {808, 808}, {813, 813}, {815, 815}, {820, 821},
    {827, 829}, {832, 833}, {1002, 1003}, {1020, 1021}, {1034, 1037}, {1042, 1057},
    {1064, 1070}, {1073, 1074}, {1076, 1076}, {1080, 1080}, {1082, 1093}, {1097, 1098},
    {1101, 1106}, {1109, 1114}, {1116, 1117}, {1121, 1125}, {1127, 1127}, {1129, 1129},
    {1131, 1140}, {1142, 1142}, {1144, 1147}, {1150, 1151}, {1153, 1160}, {1162, 1166},
    {1169, 1173}, {1178, 1179}, {1184, 1184}, {1186, 1186}, {1189, 1193}, {1197, 1197},
    {1199, 1201}, {1203, 1203}, {1206, 1212}, {1217, 1220}, {1222, 1222}, {1224, 1230},
    {1233, 1239}, {1241, 1246}, {1248, 1250}, {1252, 1254}, {1256, 1267}, {1270, 1277},
    {1439, 1440}, {1442, 1444}, {1451, 1451}, {1490, 1490}, {1508, 1511}, {1516, 1517},
    {1524, 1524}, {1527, 1527}, {1530, 1530}, {1596, 1600}, {1752, 1752}, {1855, 1856},
    {1868, 1868}, {1872, 1872}, {1874, 1875}, {1877, 1877}, {1889, 1891}, {1896, 1896},
    {1900, 1901}, {1912, 1912}, {1915, 1915}, {1918, 1918}, {1937, 1937}, {1941, 1941},
    {1944, 1949}, {1951, 1952}, {1959, 1959}, {1961, 1961}, {1972, 1972}, {1974, 1974},
    {1978, 1979}, {1981, 1982}, {1986, 1986}, {1992, 1996}, {2002, 2003}, {2006, 2007},
    {2009, 2009}, {2011, 2018}, {2025, 2026}, {2034, 2035}, {2040, 2040}, {2047, 2047},
    {2051, 2051}, {2053, 2054}, {2059, 2060}, {2062, 2064}, {2067, 2070}, {2072, 2072},
    {2076, 2076}, {2078, 2078}, {2080, 2081}, {2083, 2083}, {2109, 2109}, {2112, 2112},
    {2115, 2115}, {2120, 2123}, {2125, 2125}, {2145, 2145}, {2151, 2152}, {2158, 2158},
    {2169, 2170}, {2172, 2174}, {2178, 2181}, {2188, 2188}, {2190, 2193}, {2200, 2200},
    {2202, 2202}, {2205, 2207}, {2212, 2214}, {2216, 2216}, {2221, 2223}, {2226, 2226},
    {2229, 2229}, {2238, 2240}, {2260, 2261}, {2263, 2263}, {2267, 2267}, {2269, 2277},
    {2283, 2283}, {2285, 2285}, {2289, 2291}, {2293, 2293}, {2299, 2299}, {2310, 2312},
    {2314, 2314}, {2332, 2332}, {2337, 2339}, {2357, 2357}, {2359, 2360}, {2368, 2368},
    {2375, 2375}, {2380, 2380}, {2394, 2395}, {2407, 2408}, {2410, 2411}, {2415, 2417},
    {2420, 2421}, {2425, 2426}, {2428, 2429}, {2436, 2438}, {2440, 2441}, {2446, 2446},
    {2448, 2449}, {2451, 2452}, {2454, 2455}, {2457, 2457}, {2459, 2461}, {2466, 2469},
    {2476, 2477}, {2481, 2481}, {2492, 2493}, {2499, 2503}, {2509, 2511}, {2513, 2514},
    {2516, 2517}, {2519, 2523}, {2554, 2557}, {2566, 2566}, {2578, 2580}, {2582, 2586},
    {2589, 2589}, {2596, 2596}, {2602, 2602}, {2604, 2605}, {2623, 2625}, {2628, 2640},
    {2643, 2643}, {2647, 2648}, {2737, 2738}, {2743, 2744}, {2746, 2750}, {2752, 2754},
    {2757, 2757}, {20000, 20272}, {20274, 20274}, {20277, 20298}, {20304, 20310}, {20312, 20513},
    {20516, 20520}, {20523, 20526}, {20528, 20528}, {20533, 20533}, {20535, 20536}, {20540, 20540},
    {20554, 20554}, {20557, 20561}, {20564, 20575}, {20585, 20588}, {20592, 20593}, {20597, 20600},
    {20602, 20602}, {20607, 20686}, {20689, 20709}, {21000, 21011}, {32773, 32777}, {32783, 32799},
    {32801, 32802}, {32804, 32807}, {32809, 32827}, {32829, 32829}, {32831, 32864}, {32866, 32876},
    {32879, 32880}, {32882, 32883}, {32885, 32885}, {32892, 32894}, {32902, 32902}, {32906, 32910},
    {32912, 32916}, {32920, 32928}, {32930, 32934}, {32940, 32941}, {32943, 32944}, {32949, 32968},
    {32970, 32974}, {32976, 32981}, {32984, 32985}, {32987, 32988}, {32990, 32997}, {32999, 33011},
    {33013, 33014}, {33016, 33022}, {33024, 33024}, {33026, 33027}, {33032, 33032}, {33065, 33087},
    {33089, 33094}, {33096, 33110}, {33114, 33118}, {33120, 33127}, {33130, 33131}, {33133, 33137},
    {33153, 33159}, {33163, 33164}, {33169, 33187}, {33189, 33196}, {33201, 33203}, {33206, 33213},
    {33218, 33222}, {33225, 33234}, {33245, 33245}, {33248, 33259}, {33291, 33294}, {33296, 33298},
    {33300, 33303}, {33306, 33307}, {33313, 33313}, {33315, 33315}, {33319, 33320}, {33325, 33325},
    {33327, 33337}, {40000, 40043}, {40045, 40085}, {40089, 40089}, {40092, 40119}, {45054, 45062},
    {57344, 57346}, {57600, 57609}, {57616, 57637}, {57640, 57644}, {57648, 57653}, {57664, 57670},
    {57680, 57681}, {59136, 59141}, {59393, 59393}, {61184, 61190}, {61202, 61203}, {61215, 61215},
    {61445, 61445},
};
// Dialogs that also have a layout resource, 38 ids; DialogLayoutsAreEmpty checks each one has a
// matching dialog template.
constexpr IdRange kLayoutIds[] = {
    {318, 320}, {335, 335}, {340, 340}, {347, 347}, {531, 532}, {540, 540},
    {565, 565}, {570, 570}, {577, 577}, {592, 592}, {661, 661}, {705, 706},
    {789, 790}, {796, 796}, {802, 807}, {809, 809}, {812, 813}, {815, 815},
    {818, 818}, {820, 824}, {828, 828}, {832, 832}, {834, 834},
};

// ---------------------------------------------------------------------------
// Reading resources

const wchar_t* Argument(const NameOrNumber& type)
{
    // A numeric type becomes an integer resource pointer; a named type returns a pointer into the
    // caller's string, so it is valid only while that NameOrNumber lives.
    if (std::holds_alternative<unsigned>(type)) return MAKEINTRESOURCEW(std::get<unsigned>(type));
    return std::get<std::wstring>(type).c_str();
}

std::set<unsigned> IdsOf(const wchar_t* type)
{
    // Collected into a set so that comparisons ignore the order in which the library lists ids.
    std::vector<unsigned> ids = Library().Ids(type);
    return std::set<unsigned>(ids.begin(), ids.end());
}

Bytes DataOf(const wchar_t* type, unsigned id, LANGID language = kJapanese)
{
    // A missing resource yields empty bytes, so an expected-bytes comparison fails with a message
    // instead of the test dereferencing an empty optional.
    return Library().Data(type, id, language).value_or(Bytes());
}

// The enumerator order matters: DialogKindFollowsWindowStyle uses the underlying values 0, 1 and 2
// as indices into its counts array.
enum class Kind { Page, Panel, Popup };

// Property pages and embedded panels are child windows, with and without a
// caption bar; everything else pops up.
Kind KindOf(const DialogTemplate& d)
{
    // A template without WS_CHILD is a popup whatever its other bits.
    if (!(d.style & WS_CHILD)) return Kind::Popup;
    // WS_CAPTION spans two style bits, so the masked value must equal the whole mask; a child with
    // only one of the two bits counts as a panel.
    return (d.style & WS_CAPTION) == WS_CAPTION ? Kind::Page : Kind::Panel;
}

// ---------------------------------------------------------------------------
// Fixture: the strings and dialogs are read once for the tests of a process.

class ResourceSet : public ::testing::Test {
protected:
    // The copies of the string table and the parsed dialog templates shared by all tests of the
    // suite.
    struct SuiteData {
        // String id to text, holding only the ids for which Library().String returned a value.
        std::map<unsigned, std::wstring> strings;
        // Dialog id to the template parsed from that id's RT_DIALOG data in Japanese.
        std::map<unsigned, DialogTemplate> dialogs;
    };

    // Runs once before the suite's first test; every accessor below dereferences data_, so none
    // may be used before this has run.
    static void SetUpTestSuite()
    {
        data_ = std::make_unique<SuiteData>();
        // String resources are blocks of 16: block b holds ids (b - 1) * 16 to b * 16 - 1, so
        // block 1 covers ids 0 to 15 and block 2 covers 16 to 31, and every id in each block is
        // tried.
        for (unsigned block : IdsOf(RT_STRING))
            for (unsigned id = (block - 1) * 16; id < block * 16; ++id)
                if (std::optional<std::wstring> text = Library().String(id)) data_->strings[id] = *text;
        // A dialog whose data is missing is parsed from empty bytes, because DataOf turns a failed
        // read into an empty buffer.
        for (unsigned id : IdsOf(RT_DIALOG)) data_->dialogs[id] = ParseDialog(DataOf(RT_DIALOG, id));
    }
    // Frees the shared copy after the suite's last test.
    static void TearDownTestSuite() { data_.reset(); }
    // Runs before each test, so every test is stopped at once when the library could not be
    // loaded.
    void SetUp() override { ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load"; }

    static const std::map<unsigned, std::wstring>& Strings() { return data_->strings; }
    static const std::map<unsigned, DialogTemplate>& Dialogs() { return data_->dialogs; }
    // Presence rather than text, since an id that exists may still hold text that compares equal
    // to a missing one's.
    static bool HasString(unsigned id) { return data_->strings.count(id) != 0; }
    // Returns an empty string for an id that is not in the table, so an exact-text expectation on
    // a missing id fails instead of throwing.
    static std::wstring StringOf(unsigned id)
    {
        auto it = data_->strings.find(id);
        return it == data_->strings.end() ? L"" : it->second;
    }
    // Uses at(), so asking for an id with no template throws and fails the test.
    static const DialogTemplate& DialogOf(unsigned id) { return data_->dialogs.at(id); }

private:
    // Owned by the class, created in SetUpTestSuite and reset in TearDownTestSuite.
    static std::unique_ptr<SuiteData> data_;
};

std::unique_ptr<ResourceSet::SuiteData> ResourceSet::data_;

// ---------------------------------------------------------------------------
// The set as a whole

TEST_F(ResourceSet, EveryResourceIsJapaneseButTheManifest)
{
    // Every type the library holds, each checked below, so an unexpected type is also held to the
    // one-language rule.
    std::vector<NameOrNumber> types = Library().Types();
    ASSERT_FALSE(types.empty());
    for (const NameOrNumber& type : types) {
        // Type 24 is the manifest type, which is the only one expected in US English.
        bool manifest = type == NameOrNumber(24u);
        for (unsigned id : Library().Ids(Argument(type))) {
            // Each resource must exist in exactly one language, so a second language version of
            // the same id also fails.
            EXPECT_EQ(Library().Languages(Argument(type), id), std::vector<LANGID>{manifest ? kEnglishUs : kJapanese})
                << "type " << (std::holds_alternative<unsigned>(type) ? std::to_string(std::get<unsigned>(type)) : "named")
                << ", id " << id;
        }
    }
}

// For RT_STRING the resource ids are block numbers, not string ids, so the expected set is built
// from the string ids.
TEST_F(ResourceSet, EachTypeHoldsExactlyItsIds)
{
    std::set<unsigned> blocks;
    // String id n sits in block n / 16 + 1: id 2 is in block 1 and id 20000 in block 1251.
    for (unsigned id : Ids(kStringIds)) blocks.insert(id / 16 + 1);
    // These three counts guard the tables themselves, so an edited range that changes a table's
    // size is caught even if the library changed the same way.
    EXPECT_EQ(blocks.size(), 213u);
    EXPECT_EQ(Ids(kDialogIds).size(), 191u);
    EXPECT_EQ(Ids(kLayoutIds).size(), 38u);

    const struct {
        const wchar_t* type;
        std::set<unsigned> ids;
    } cases[] = {
        {RT_DIALOG, Ids(kDialogIds)},
        {RT_STRING, blocks},
        {kDialogInitType, {570, 822}},
        {kLayoutType, Ids(kLayoutIds)},
        {RT_VERSION, {1}},
        {RT_MANIFEST, {2}},
    };
    // Each type must hold exactly its set, so both a missing and an extra id fail.
    for (const auto& c : cases) EXPECT_EQ(IdsOf(c.type), c.ids);
}

// ---------------------------------------------------------------------------
// String table

TEST_F(ResourceSet, StringTableHoldsExactlyTheListedIds)
{
    // The keys of Strings(), in ascending order because they come from a std::map.
    std::set<unsigned> ids;
    for (const auto& [id, text] : Strings()) ids.insert(id);
    // Size and contents are both checked, so the message for a wrong size is readable even when
    // the set difference is long.
    EXPECT_EQ(ids.size(), 1826u);
    EXPECT_EQ(ids, Ids(kStringIds));
}

// Exact texts for a sample of ids chosen across the ranges, including the ones that hold a single
// blank.
TEST_F(ResourceSet, TellingStringsAreExact)
{
    const struct {
        unsigned id;
        const wchar_t* text;
    } cases[] = {
        {2, L"キャンセル"},
        {101, L"バージョン情報"},
        {102, L" "}, {103, L" "}, {106, L" "}, {107, L" "},
        {104, L"OPT"},
        {122, L"ペイン 1"}, {123, L"ペイン 2"}, {124, L"標準"}, {125, L"カスタマイズ..."},
        {128, L"ZELTRA"},
        {130, L"\nztcore\nztcore\n\n\nZtcore.Document\nZtcore.Document"},
        {301, L"エラー"}, {302, L"警告"}, {306, L"編集"}, {339, L"ユーザー定義ポイント"},
        {829, L"最適化検証終了"},
        {314, L"モデル比較"}, {331, L"全般"}, {701, L"設定情報"}, {704, L"工具設定"},
        {832, L"ZELTRA Report 設定"}, {833, L"Webview Sample Dlg"},
        {1122, L"ソリッド切削する"},
        {1273, L"印刷"}, {2226, L"ページ設定"}, {2223, L"前ページ"}, {2222, L"次ページ"},
        {2115, L"終了"}, {2289, L"エクスポート"}, {2290, L"インポート"},
        {2261, L"[クラシック]標準"}, {2263, L"[クラシック]シミュレーション"}, {2267, L"[クラシック]検証"},
        {21008, L"技術サポート"}, {21009, L"技術サポートページを開きます"},
        {32783, L"\nすべてのファイル(*.*)|*.*|"},
        {32784, L"prj\nプロジェクトファイル(*.prj)|*.prj|"},
        {32831, L"1ブロックを実行します\nシングルブロック送り"},
        {33186, L"ztts\nツールバー設定ファイル(*.ztts)|*.ztts|"},
        {33315, L"ztbat\nバッチファイル(*.ztbat)|*.ztbat|"},
        {40013, L"ワークが変更されています。保存しますか?"},
        {57344, L"ztcore"},
        {59136, L"EXT"}, {59137, L"CAP"}, {59138, L"NUM"}, {59139, L"SCRL"}, {59140, L"OVR"}, {59141, L"REC"},
    };
    // StringOf returns an empty string for a missing id, so a missing id shows up as a text
    // mismatch naming the id.
    for (const auto& c : cases) EXPECT_EQ(StringOf(c.id), c.text) << "string " << c.id;
}

// "ext\nDescription(*.ext)|*.ext|": the extension field, and the patterns
// between the parentheses and between the bars, which agree.
bool SplitFilter(const std::wstring& text, std::wstring& extension, std::wstring& patterns)
{
    // The extension is everything before the first line feed; for 32783 the line feed is at index
    // 0, so the extension is empty.
    size_t lf = text.find(L'\n');
    // The last opening parenthesis is taken, so a description that contains parentheses of its own
    // before the patterns still splits at the pattern list.
    size_t open = text.rfind(L'(');
    // The closing ")|" is searched from the opening parenthesis onwards, so it cannot match text
    // before it.
    size_t close = text.find(L")|", open == std::wstring::npos ? 0 : open);
    // The line-feed test is first, so empty text returns false before text.back() is reached.
    if (lf == std::wstring::npos || open == std::wstring::npos || close == std::wstring::npos || text.back() != L'|')
        return false;
    extension = text.substr(0, lf);
    patterns = text.substr(open + 1, close - open - 1);
    // For "prj\nプロジェクトファイル(*.prj)|*.prj|", lf is 3, the patterns between the parentheses are
    // "*.prj" and the tail after ")|", without its final '|', is also "*.prj"; open > lf + 1
    // requires a description of at least one character.
    return open > lf + 1 && text.substr(close + 2, text.size() - close - 3) == patterns;
}

// Command ids 32773 to 33337 are sorted into file filters (from the listed ids), labels (no line
// feed) and prompts (prompt\ntooltip), and each kind is counted.
TEST_F(ResourceSet, CommandTextsArePromptsFiltersOrLabels)
{
    static constexpr IdRange kFilterIds[] = {
        {32783, 32799}, {32801, 32802}, {32930, 32934}, {32940, 32940}, {33066, 33066},
        {33093, 33094}, {33096, 33096}, {33186, 33186}, {33195, 33195}, {33207, 33207},
        {33230, 33230}, {33315, 33315}, {33334, 33334}};
    // Ids listed here must parse as filters; any other id in the range is a label or a prompt and
    // is never parsed as a filter.
    const std::set<unsigned> filterIds = Ids(kFilterIds);
    // Every extension that must appear among the filters; the empty one is the all-files filter.
    const std::set<std::wstring> extensions = {
        L"", L"prj", L"mch", L"tol", L"wrk", L"nc", L"idx", L"msf", L"stl", L"rvl", L"igs", L"swp",
        L"dxf", L"csv", L"hop", L"cmp", L"zfm", L"bat", L"txt", L"crp", L"tlib", L"hlib", L"alib",
        L"tolx", L"step", L"dat", L"exe", L"zip", L"msfx", L"ztts", L"xml", L"prjx", L"wlib",
        L"ztbat", L"rpt"};
    int prompts = 0, filters = 0, labels = 0;
    std::set<std::wstring> seen;
    for (const auto& [id, text] : Strings()) {
        // Only the command range is classified; the string table holds many other ids.
        if (id < 32773 || id > 33337) continue;
        std::wstring extension, patterns;
        if (filterIds.count(id)) {
            // ASSERT stops the whole test at the first string that does not split, because the
            // checks below would read unset fields.
            ASSERT_TRUE(SplitFilter(text, extension, patterns)) << "string " << id;
            std::wstring first = extension.empty() ? L"*.*" : L"*." + extension;
            // The first pattern, up to any ';', must be the extension's own: for 32793 the
            // patterns "*.igs;*.iges" give "*.igs", matching the extension "igs"; an empty
            // extension must give "*.*".
            EXPECT_EQ(patterns.substr(0, patterns.find(L';')), first) << "string " << id;
            seen.insert(extension);
            ++filters;
        } else if (text.find(L'\n') == std::wstring::npos) {
            ++labels;
        } else {
            size_t lf = text.find(L'\n');
            // A prompt needs text on both sides of exactly one line feed.
            EXPECT_TRUE(lf > 0 && lf + 1 < text.size() && text.find(L'\n', lf + 1) == std::wstring::npos)
                << "string " << id << " is not prompt\\ntooltip";
            ++prompts;
        }
    }
    // The three counts add to 367, the number of strings in the range.
    EXPECT_EQ(prompts, 298);
    EXPECT_EQ(filters, 35);
    EXPECT_EQ(labels, 34);
    EXPECT_EQ(seen, extensions);
    EXPECT_EQ(StringOf(32793), L"igs\nIGESファイル(*.igs;*.iges)|*.igs;*.iges|");
    EXPECT_EQ(StringOf(32940), L"step\nSTEPファイル(*.step;*.stp)|*.step;*.stp|");
    EXPECT_NE(StringOf(32930).find(L"\nZELTRA暗号化ファイル(*.crp)"), std::wstring::npos);
}

// Commands that have no string are skipped; a command that has one must read prompt\ntooltip with
// both parts non-empty.
TEST_F(ResourceSet, MenuCommandsWithAStringHaveAPromptAndTooltip)
{
    // The commands of the main menus and the docking windows' menu, whose
    // status-bar prompt and tooltip are the string with the command's id.
    static constexpr IdRange kMenuCommands[] = {
        {133, 133}, {149, 149}, {190, 194}, {197, 199}, {204, 204}, {209, 210},
        {2240, 2240}, {2260, 2260}, {32773, 32777}, {32804, 32807}, {32809, 32820}, {32823, 32827},
        {32829, 32829}, {32831, 32876}, {32880, 32885}, {32906, 32910}, {32925, 32925},
        {32967, 32968}, {32974, 32974}, {32979, 32981}, {32984, 32985}, {32987, 32988},
        {32994, 32995}, {32997, 33002}, {33006, 33007}, {33014, 33014}, {33027, 33027},
        {33067, 33067}, {33081, 33081}, {33083, 33083}, {33098, 33106}, {33121, 33124},
        {33136, 33137}, {33153, 33153}, {33158, 33159}, {33210, 33210}, {33231, 33234},
        {33248, 33256}, {33258, 33258}, {33291, 33298}, {33314, 33314}, {33318, 33318},
        {33324, 33325}, {57634, 57637}, {57643, 57644}, {57649, 57650}, {57652, 57652},
        {57664, 57665}, {57667, 57667}, {59392, 59393}};
    for (unsigned id : Ids(kMenuCommands)) {
        // The menu table lists commands, not strings, so its ranges may include ids with no text.
        if (!HasString(id)) continue;
        std::wstring text = StringOf(id);
        size_t lf = text.find(L'\n');
        EXPECT_TRUE(lf != std::wstring::npos && lf > 0 && lf + 1 < text.size()) << "command " << id;
    }
}

// Message ids 40000 to 40119 must put a carriage return before each line feed; string 45062 is
// checked to use bare line feeds instead.
TEST_F(ResourceSet, MessageTextsBreakLinesWithCrLf)
{
    int multiLine = 0;
    for (const auto& [id, text] : Strings()) {
        if (id < 40000 || id > 40119) continue;
        // Each line feed is counted, so multiLine counts line breaks, not strings.
        for (size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at + 1)) {
            // The at > 0 test keeps text[at - 1] inside the string when a text starts with a line
            // feed.
            EXPECT_TRUE(at > 0 && text[at - 1] == L'\r') << "string " << id;
            ++multiLine;
        }
    }
    EXPECT_GT(multiLine, 0);
    std::wstring browser = StringOf(45062);
    EXPECT_NE(browser.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(browser.find(L'\r'), std::wstring::npos);
}

// ---------------------------------------------------------------------------
// DialogTemplate templates

TEST_F(ResourceSet, DialogsAreExtendedTemplatesInMsShellDlg)
{
    // Templates whose font charset is Shift JIS; every other dialog but 636 must use the default
    // charset.
    const std::set<unsigned> shiftJis = {101, 105, 311, 312, 313, 314, 315, 317, 318};
    for (const auto& [id, d] : Dialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        // Version 1 with signature 0xFFFF marks the extended dialog template layout, whose header
        // and controls carry help ids.
        EXPECT_EQ(d.version, 1);
        EXPECT_EQ(d.signature, 0xFFFF);
        EXPECT_EQ(d.helpId, 0u);
        EXPECT_TRUE(IsNone(d.menu));
        EXPECT_TRUE(IsNone(d.windowClass));
        EXPECT_EQ(d.typeface, L"MS Shell Dlg");
        EXPECT_EQ(d.pointSize, 8);
        EXPECT_EQ(d.italic, 0);
        // Dialog 636 alone stores a zero weight and zero charset.
        if (id == 636) {
            EXPECT_EQ(d.weight, 0);
            EXPECT_EQ(d.charset, 0);
        } else {
            EXPECT_EQ(d.weight, 400);
            EXPECT_EQ(d.charset, shiftJis.count(id) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET);
        }
        // Help ids of the controls must be zero as well.
        for (const DialogControl& c : d.controls) EXPECT_EQ(c.helpId, 0u) << "control " << c.id;
    }
}

TEST_F(ResourceSet, DialogKindFollowsWindowStyle)
{
    // Expected kind per id: pages from kPageIds, panels from kPanelIds, popups for everything
    // else.
    const std::set<unsigned> pages = Ids(kPageIds), panels = Ids(kPanelIds);
    // Pages whose size differs from the 330 by 380 that every other page must have.
    const std::map<unsigned, std::pair<short, short>> pageSizes = {
        {578, {330, 381}}, {582, {330, 381}}, {731, {330, 381}}, {767, {330, 381}},
        {331, {330, 390}}, {820, {331, 328}}};
    int counts[3] = {};
    for (const auto& [id, d] : Dialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        Kind kind = KindOf(d);
        // Counts by the enumerators' underlying values, so the indices follow the order Page,
        // Panel, Popup.
        ++counts[static_cast<int>(kind)];
        Kind expected = pages.count(id) ? Kind::Page : panels.count(id) ? Kind::Panel : Kind::Popup;
        EXPECT_EQ(kind, expected);
        if (kind == Kind::Page) {
            EXPECT_FALSE(d.caption.empty());
            auto size = pageSizes.count(id) ? pageSizes.at(id) : std::pair<short, short>(330, 380);
            EXPECT_EQ(std::make_pair(d.cx, d.cy), size);
        } else if (kind == Kind::Panel) {
            EXPECT_TRUE(d.caption.empty());
        } else {
            // 822, a step of a sequence, shows no caption of its own.
            EXPECT_EQ(d.caption.empty(), id == 756 || id == 822);
            // 756 is the only template with no controls at all.
            EXPECT_EQ(d.controls.empty(), id == 756);
        }
    }
    // The three counts add to 191, the size of kDialogIds.
    EXPECT_EQ(counts[static_cast<int>(Kind::Page)], 35);
    EXPECT_EQ(counts[static_cast<int>(Kind::Panel)], 49);
    EXPECT_EQ(counts[static_cast<int>(Kind::Popup)], 107);
}

TEST_F(ResourceSet, ControlsAddUpPerWindowClass)
{
    // The per-class counts add to 2656, the total checked below, so a control of any class missing
    // from this map fails both checks.
    const std::map<std::wstring, int> expected = {
        {L"BUTTON", 1198}, {L"STATIC", 762}, {L"EDIT", 421}, {L"COMBOBOX", 152},
        {L"SysListView32", 82}, {L"SysTabControl32", 17}, {L"msctls_updown32", 7},
        {L"msctls_progress32", 5}, {L"msctls_trackbar32", 5}, {L"SysTreeView32", 3},
        {L"MfcLink", 2}, {L"MfcMenuButton", 2}};
    std::map<std::wstring, int> counts;
    // Adds up controls across all dialogs.
    size_t total = 0;
    for (const auto& [id, d] : Dialogs()) {
        for (const DialogControl& c : d.controls) ++counts[c.windowClass];
        total += d.controls.size();
    }
    EXPECT_EQ(total, 2656u);
    EXPECT_EQ(counts, expected);
}

// A host that compares class names exactly, as the class library does when
// it takes over its own controls, must find them spelt as they are written.
TEST_F(ResourceSet, WindowClassNamesAreStoredAsWritten)
{
    // Class names that are matched below ignoring case and must then be stored with exactly this
    // spelling.
    const std::wstring written[] = {
        L"SysListView32", L"SysTabControl32", L"msctls_updown32", L"msctls_progress32",
        L"msctls_trackbar32", L"SysTreeView32", L"MfcLink", L"MfcMenuButton"};
    for (const auto& [id, d] : Dialogs()) {
        for (const DialogControl& c : d.controls) {
            for (const std::wstring& name : written) {
                // Any case-only variant is found here, and the next check then reports the
                // difference in spelling.
                if (_wcsicmp(c.windowClass.c_str(), name.c_str()) == 0) {
                    EXPECT_EQ(c.windowClass, name) << "dialog " << id << ", control " << c.id;
                }
            }
        }
    }
}

// Checks which dialog ids and control ids also have a string with the same id.
TEST_F(ResourceSet, CaptionsAndControlTextsLiveInTheStringTable)
{
    // Pages whose id has no string; every other page must have one.
    const std::set<unsigned> pagesWithoutString = {335, 340, 341, 348, 578, 582, 717, 731, 735, 750, 775, 784};
    int captioned = 0;
    for (const auto& [id, d] : Dialogs()) {
        // Counts every dialog whose id has a string, whatever its kind.
        if (HasString(id)) ++captioned;
        if (KindOf(d) == Kind::Page) {
            EXPECT_EQ(HasString(id), !pagesWithoutString.count(id)) << "page " << id;
        }
    }
    EXPECT_EQ(captioned, 102);
    // These four dialogs must have no string with their own id.
    for (unsigned id : {105, 570, 822, 756}) EXPECT_FALSE(HasString(id)) << "dialog " << id;

    // Control ids are gathered across all dialogs, so an id used in several dialogs counts once.
    std::set<DWORD> controlIds, withString;
    for (const auto& [id, d] : Dialogs())
        for (const DialogControl& c : d.controls) {
            controlIds.insert(c.id);
            if (HasString(c.id)) withString.insert(c.id);
        }
    // 1310 distinct control ids, of which 433 also have a string.
    EXPECT_EQ(controlIds.size(), 1310u);
    EXPECT_EQ(withString.size(), 433u);
    // Controls texts are the band 1000 to 2757 and the Cancel button.
    for (DWORD id : withString) EXPECT_TRUE(id == IDCANCEL || (id >= 1000 && id <= 2757)) << id;
}

// Duplicate ids within one template are reported; ids shared between different dialogs are
// allowed.
TEST_F(ResourceSet, ControlIdsAreUniqueWithinADialog)
{
    for (const auto& [id, d] : Dialogs()) {
        std::set<DWORD> seen;
        for (const DialogControl& c : d.controls)
            if (c.id != 0xFFFFFFFF) {
                EXPECT_TRUE(seen.insert(c.id).second) << "dialog " << id << ", control " << c.id;
            }
    }
}

// Exact captions of a sample of templates, with sizes where the case gives them.
TEST_F(ResourceSet, TellingTemplatesHoldTheirSizesAndCaptions)
{
    const struct {
        unsigned id;
        short cx, cy;
        const wchar_t* caption;
    } cases[] = {
        {101, 200, 230, L"IDD_ABOUTBOX"}, {105, 408, 16, L""},
        {314, 0, 0, L"IDD_MODELCOMP"}, {319, 0, 0, L"IDD_REPORTSELECT"}, {325, 0, 0, L"IDD_SKARVEL"},
        {331, 330, 390, L"IDD_SIMSETTING"}, {570, 400, 140, L"IDD_MESSAGE"},
        {636, 260, 81, L"IDD_NCFINDREPLACE"}, {701, 316, 180, L"ZtToolBarsCustomizePage"},
        {704, 660, 395, L"IDD_TOOLSETTING"}, {799, 200, 60, L"IDD_ZTPROGRESS"},
        {818, 0, 0, L"IDD_REPORTSELECTYQK"}, {822, 309, 176, L""},
        {832, 483, 234, L"IDD_REPORTSELECTZTRP"}, {833, 483, 234, L"IDD_WEBVIEWSAMPLEDLG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        const DialogTemplate& d = DialogOf(c.id);
        EXPECT_EQ(d.caption, c.caption);
        // A cx of 0 in a case means the size is not checked.
        if (c.cx) {
            EXPECT_EQ(std::make_pair(d.cx, d.cy), std::make_pair(c.cx, c.cy));
        }
    }
}

// For each case the control must exist, its class must match, and its stored text must match when
// one is given.
TEST_F(ResourceSet, TellingTemplatesHoldTheirControls)
{
    // Controls by dialog and id, with their window class and the text that
    // the template holds (nullptr: not fixed).
    const struct {
        // Dialog template id.
        unsigned dialog;
        // Control id inside that template.
        DWORD id;
        // Expected window class, compared exactly.
        const wchar_t* windowClass;
        // Expected stored text, or nullptr when it is not checked.
        const wchar_t* text;
    } cases[] = {
        {101, IDOK, L"BUTTON", nullptr},
        {101, 1004, L"STATIC", L"IDC_LBL_VALUE1"}, {101, 1005, L"STATIC", L"IDC_LBL_VALUE2"},
        {105, 1273, L"BUTTON", L"Prin&t"}, {105, 2226, L"BUTTON", L"Printe&r"},
        {105, 2225, L"BUTTON", L"&Settings"}, {105, 2224, L"BUTTON", L"&Zoom"},
        {105, 2223, L"BUTTON", L"&Prev Page"}, {105, 2222, L"BUTTON", L"&Next Page"},
        {105, 2242, L"BUTTON", L"&Help"}, {105, 2241, L"STATIC", L"Page"},
        {331, 1122, L"BUTTON", L"IDC_CHK_SIM2"},
        {570, 2142, L"STATIC", nullptr}, {570, 1971, L"SysListView32", nullptr},
        {570, 1022, L"EDIT", nullptr}, {570, 2115, L"BUTTON", L"End"},
        {570, 2143, L"BUTTON", L"Detail"}, {570, 2144, L"BUTTON", L"Continue"},
        {570, 1772, L"BUTTON", L"Close"}, {570, 2741, L"MfcLink", L"Support"},
        {701, 2289, L"BUTTON", L"Export"}, {701, 2290, L"BUTTON", L"Import"},
        {799, IDOK, L"BUTTON", nullptr}, {799, IDCANCEL, L"BUTTON", nullptr},
        {799, 2210, L"msctls_progress32", nullptr},
        {822, IDOK, L"BUTTON", L"次へ"}, {822, 2740, L"BUTTON", L"OSバージョン"},
        {822, 2742, L"MfcLink", nullptr},
        {832, 2756, L"STATIC", nullptr}, {833, 2758, L"STATIC", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", control " + std::to_string(c.id));
        const DialogControl* control = FindControl(DialogOf(c.dialog), c.id);
        // ASSERT ends the whole test, so a missing control leaves the cases after it unchecked.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->windowClass, c.windowClass);
        if (c.text) {
            EXPECT_EQ(TextOf(*control), c.text);
        }
    }
    // Only four of the print-preview bar's buttons have a Japanese text.
    for (unsigned id : {1273, 2226, 2223, 2222}) EXPECT_TRUE(HasString(id)) << id;
    // The other buttons of the preview bar and the two labels of the about box have no string with
    // their id.
    for (unsigned id : {2225, 2224, 2242, 2241, 1004, 1005}) EXPECT_FALSE(HasString(id)) << id;
}

// The about box must hold a static icon control whose text refers to resource 128 by number.
TEST_F(ResourceSet, AboutBoxShowsTheApplicationIcon)
{
    const DialogTemplate& d = DialogOf(101);
    bool icon = false;
    for (const DialogControl& c : d.controls)
        icon |= c.windowClass == L"STATIC" && (c.style & SS_TYPEMASK) == SS_ICON && c.text == NameOrNumber(128u);
    EXPECT_TRUE(icon);
}

// Checks the counts of each control kind on page 331.
TEST_F(ResourceSet, SimulationGeneralPageHasItsControls)
{
    const DialogTemplate& d = DialogOf(331);
    std::set<unsigned> checks;
    int numberFields = 0, groups = 0, pushButtons = 0;
    for (const DialogControl& c : d.controls) {
        // The button style type decides whether a BUTTON is a check box, group box or push button.
        DWORD type = c.style & BS_TYPEMASK;
        if (c.windowClass == L"BUTTON" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)) {
            checks.insert(c.id);
            // Each check box's text ends in its id minus 1120: control 1122 must read
            // IDC_CHK_SIM2.
            EXPECT_EQ(TextOf(c), L"IDC_CHK_SIM" + std::to_wstring(c.id - 1120)) << c.id;
            EXPECT_TRUE(HasString(c.id)) << c.id;
        }
        // The boolean results are added as 0 or 1.
        numberFields += c.windowClass == L"EDIT" && (c.style & ES_NUMBER);
        groups += c.windowClass == L"BUTTON" && type == BS_GROUPBOX;
        pushButtons += c.windowClass == L"BUTTON" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    }
    // 23 check boxes in all, among them 1122.
    EXPECT_EQ(checks.size(), 23u);
    EXPECT_TRUE(checks.count(1122));
    EXPECT_EQ(numberFields, 2);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(pushButtons, 1);
}

// Message dialog 570 must have exactly eight controls, with the styles checked for two of them.
TEST_F(ResourceSet, MessageDialogHoldsOnlyItsEightControls)
{
    const DialogTemplate& d = DialogOf(570);
    ASSERT_EQ(d.controls.size(), 8u);
    const DialogControl* edit = FindControl(d, 1022);
    ASSERT_NE(edit, nullptr);
    // Both bits must be set: the edit is multi-line and read-only.
    EXPECT_EQ(edit->style & (ES_MULTILINE | ES_READONLY), static_cast<DWORD>(ES_MULTILINE | ES_READONLY));
    // 1772 must be the default push button.
    EXPECT_EQ(FindControl(d, 1772)->style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    // The progress dialog 799 has its three controls.
    EXPECT_EQ(DialogOf(799).controls.size(), 3u);
}

// Dialogs 832 and 833 each hold one control placed at the origin with the dialog's own width and
// height.
TEST_F(ResourceSet, BrowserAreasFillTheirDialogs)
{
    for (unsigned id : {832, 833}) {
        const DialogTemplate& d = DialogOf(id);
        ASSERT_EQ(d.controls.size(), 1u) << id;
        const DialogControl& c = d.controls[0];
        // Compared as vectors, so a mismatch prints all four values at once.
        EXPECT_EQ(std::vector<short>({c.x, c.y, c.cx, c.cy}), std::vector<short>({0, 0, d.cx, d.cy})) << id;
    }
}

// The Japanese texts are checked in the templates themselves, not only in the string table.
TEST_F(ResourceSet, StepDialogsCarryTheirJapaneseTexts)
{
    bool label = false;
    // At least one control of 822 must carry this label.
    for (const DialogControl& c : DialogOf(822).controls) label |= TextOf(c) == L"以下の情報をzip圧縮ファイルに加える";
    EXPECT_TRUE(label);
    // Each of these dialogs must have a Cancel button with the Japanese text.
    for (unsigned id : {766, 769, 805, 806, 809, 812, 813, 815, 834}) {
        const DialogControl* cancel = FindControl(DialogOf(id), IDCANCEL);
        ASSERT_NE(cancel, nullptr) << id;
        EXPECT_EQ(TextOf(*cancel), L"キャンセル") << id;
    }
}

// ---------------------------------------------------------------------------
// Dialog-initialisation data, layouts, version, manifest

TEST_F(ResourceSet, LinkControlsStartWithoutUrlPrefixOrTooltip)
{
    // The initialisation text for each link control, without a terminator; its length is written
    // into the header below.
    const std::string text =
        "<MFCLink_Url></MFCLink_Url><MFCLink_UrlPrefix></MFCLink_UrlPrefix>"
        "<MFCLink_Tooltip></MFCLink_Tooltip><MFCLink_FullTextTooltip>FALSE</MFCLink_FullTextTooltip>";
    // Checks that the text is 157 characters, the value written into the length field of the
    // expected bytes.
    ASSERT_EQ(text.size(), 157u);
    // Each pair is a dialog and the link control whose data it carries.
    for (auto [dialog, control] : {std::pair{570u, 2741u}, std::pair{822u, 2742u}}) {
        // Header: control id as two little-endian bytes, then the two bytes 0x7C, 0x03, then the
        // text length as four little-endian bytes; for control 2741 (0x0AB5) it begins 0xB5, 0x0A.
        Bytes expected = {
            BYTE(control & 0xFF), BYTE(control >> 8), 0x7C, 0x03, 157, 0, 0, 0};
        expected.insert(expected.end(), text.begin(), text.end());
        // The data ends in two zero bytes after the text.
        expected.insert(expected.end(), {0, 0});
        // The whole resource is compared, so extra entries or a different header fail.
        EXPECT_EQ(DataOf(kDialogInitType, dialog), expected) << dialog;
        // The link is a control of the dialog the data belongs to.
        ASSERT_NE(FindControl(DialogOf(dialog), control), nullptr);
    }
}

// Each layout resource must be exactly two zero bytes and belong to an existing dialog.
TEST_F(ResourceSet, DialogLayoutsAreEmpty)
{
    for (unsigned id : Ids(kLayoutIds)) {
        EXPECT_EQ(DataOf(kLayoutType, id), Bytes({0, 0})) << id;
        EXPECT_TRUE(Dialogs().count(id)) << "layout " << id << " has no dialog";
    }
}

// The children of one node of a version block, by key with their offsets,
// in stored order. A node: length, value length, type, key, padding, value,
// padding, children; a text value counts its length in characters.
std::vector<std::pair<std::wstring, size_t>> Children(const Bytes& block, size_t node)
{
    // Reads from the start of the node at offset node in the block.
    Reader in(block, node);
    // The node's first field is its total length, so its end is its offset plus that length.
    size_t end = node + in.U16();
    std::uint16_t valueLength = in.U16();
    std::uint16_t type = in.U16();
    in.Text();
    // Children start after the key and the value, with padding applied by Align4 after each; a
    // type of 1 marks a text value, whose length is in characters, so it is doubled to bytes.
    size_t at = Align4(Align4(in.Position()) + (type == 1 ? valueLength * 2 : valueLength));
    std::vector<std::pair<std::wstring, size_t>> children;
    while (at < end) {
        Reader child(block, at);
        std::uint16_t length = child.U16();
        // Skips the value-length and type fields, four bytes together, to reach the key.
        child.U32();
        children.emplace_back(child.Text(), at);
        // The next sibling starts after this child's length plus padding: a child at 0x5C with
        // length 0x22 ends at 0x7E and, aligned to 4, the next starts at 0x80.
        at = Align4(at + length);
    }
    return children;
}

// The keys of one node's children, in stored order.
std::vector<std::wstring> ChildKeys(const Bytes& block, size_t node)
{
    std::vector<std::wstring> keys;
    for (const auto& [key, offset] : Children(block, node)) keys.push_back(key);
    return keys;
}

// Offset of the child with the given key, or 0.
size_t Child(const Bytes& block, size_t node, const std::wstring& key)
{
    for (const auto& [childKey, offset] : Children(block, node))
        if (childKey == key) return offset;
    return 0;
}

// Reads the version information through the version API by file name for the values, then walks
// the raw resource for the order of the string entries.
TEST_F(ResourceSet, VersionBlockDescribesTheLibrary)
{
    DWORD ignored = 0;
    // The size call is made first because GetFileVersionInfoW needs a buffer at least that large.
    DWORD size = GetFileVersionInfoSizeW(L"ztres_ja.dll", &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(L"ztres_ja.dll", 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\\" returns the fixed part of the block.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // 0xFEEF04BD is the signature that every fixed version structure carries.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // 28.0.2.0
    EXPECT_EQ(fixed->dwFileVersionMS, 0x001C0000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x001C0000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00020000u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    // The language is 0x0411, the same as kJapanese (1041); 0x03A4 is 932, and the two in hex form
    // the table key "041103a4".
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 0x03A4);

    // The expected string entries, in the order the table must store them.
    const std::vector<std::pair<std::wstring, std::wstring>> entries = {
        {L"FileDescription", L"ZELTRA/ZELTRA Veko"}, {L"FileVersion", L"28.0.2.0"},
        {L"InternalName", L"ztres_ja.dll"}, {L"OriginalFilename", L"ztres.dll"},
        {L"ProductName", L"ztres_ja"}, {L"ProductVersion", L"28.0.2.0"}};
    std::vector<std::wstring> keys;
    for (const auto& [key, value] : entries) {
        wchar_t* text = nullptr;
        std::wstring path = L"\\StringFileInfo\\041103a4\\" + key;
        // Each entry is read through the translation's table; keys collects them in order for the
        // structural check below.
        ASSERT_TRUE(VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length)) << path;
        EXPECT_EQ(std::wstring(text), value);
        keys.push_back(key);
    }

    // One string table, its entries in this order.
    Bytes block = DataOf(RT_VERSION, 1);
    // The root node is at offset 0.
    size_t stringInfo = Child(block, 0, L"StringFileInfo");
    ASSERT_NE(stringInfo, 0u);
    // Exactly one string table must exist, with this key.
    EXPECT_EQ(ChildKeys(block, stringInfo), std::vector<std::wstring>{L"041103a4"});
    // The entries must be stored in exactly the order of entries; VerQueryValueW finds them in any
    // order, so only this walk checks it.
    EXPECT_EQ(ChildKeys(block, Child(block, stringInfo, L"041103a4")), keys);
}

// The manifest's text with the blanks between tags removed.
std::string Compact(const std::string& text)
{
    std::string out;
    bool inTag = false;
    for (char c : text) {
        // inTag is set before the blank test, so the '<' itself and every blank after it up to '>'
        // are kept.
        if (c == '<') inTag = true;
        if (!inTag && (c == ' ' || c == '\r' || c == '\n' || c == '\t')) continue;
        // inTag is cleared only after this test, and the '>' is appended just below.
        if (c == '>') inTag = false;
        out += c;
    }
    return out;
}

// The manifest is checked in US English, its only language, and must hold nothing but the
// DPI-awareness setting.
TEST_F(ResourceSet, ManifestDeclaresDpiAwarenessOnly)
{
    Bytes bytes = DataOf(RT_MANIFEST, 2, kEnglishUs);
    ASSERT_GT(bytes.size(), 3u);
    // The text must start with the three-byte UTF-8 byte-order mark, which is stripped before
    // comparing.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), Bytes({0xEF, 0xBB, 0xBF}));
    std::string text(bytes.begin() + 3, bytes.end());
    // Compared after removing the blanks between tags, so only layout whitespace may differ from
    // this text.
    EXPECT_EQ(Compact(text),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
              "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"
              "<windowsSettings>"
              "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"
              "</windowsSettings>"
              "</application>"
              "</assembly>");
}

}  // namespace
}  // namespace ztres_test
