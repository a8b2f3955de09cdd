// The content of the three message tables, read from what ztdll receives
// when the library loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/LoadedResLibrary.h"
#include "support/PrintfFormat.h"

namespace {

using ztres_testing::Conversion;
using ztres_testing::LoadedResLibrary;
using ztres_testing::ReceivedTable;
using ztres_testing::RecordedCalls;

// An inclusive run of numbers in table order; a single number when last is left out.
struct Range {
    // Runs are written in the order the numbers stand in the table, so first may lie above or
    // below last; Expand steps from first toward last either way.
    int32_t first;
    int32_t last;
    // Left implicit, so a bare number in a braced list such as -100 becomes the one-number run
    // -100..-100, while a pair such as {-2, -12} picks the two-argument constructor.
    Range(int32_t number) : first(number), last(number) {}
    Range(int32_t first, int32_t last) : first(first), last(last) {}
};

// Concatenates the runs in list order, each run including both ends: {-2, -12} gives -2, -3, ...,
// -12 (eleven numbers), {1, 40} gives 1 to 40, and a one-number run yields its number once.
std::vector<int32_t> Expand(const std::vector<Range>& ranges)
{
    std::vector<int32_t> numbers;
    for (const Range& range : ranges) {
        const int32_t step = range.last >= range.first ? 1 : -1;
        // Stops one step past last so that last itself is pushed; testing with != rather than <
        // lets the same loop count down as well as up.
        for (int32_t n = range.first; n != range.last + step; n += step)
            numbers.push_back(n);
    }
    return numbers;
}

// Keeps the table's own order, so comparing the result with Expand checks position as well as
// presence.
std::vector<int32_t> NumbersOf(const ReceivedTable& table)
{
    std::vector<int32_t> numbers;
    for (const zelConstLanguageTag& record : table)
        numbers.push_back(record.number);
    return numbers;
}

// substr clamps to the text's length, so a text shorter than start yields a shorter view that
// cannot compare equal.
bool StartsWith(std::wstring_view text, std::wstring_view start)
{
    return text.substr(0, start.size()) == start;
}

// The length check comes first because text.size() - end.size() would wrap around for a shorter
// text, and substr throws when its start lies past the end.
bool EndsWith(std::wstring_view text, std::wstring_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Building a std::wstring from a null pointer is undefined, so a missing record becomes a marker
// text instead; EXPECT_EQ then prints it, and the marker matches no expected text.
std::wstring TextOf(ZtdllTextKind kind, int32_t number)
{
    const wchar_t* text = ZtdllFindText(kind, number);
    return text ? text : L"(no record)";
}

class MessageTables : public testing::Test {
protected:
    // library_ is a fixture member and so is constructed, loading the library, before SetUp runs;
    // SetUp then reads the tables that the load handed to ztdll from the recorded calls.
    void SetUp() override
    {
        ASSERT_NE(library_.Module(), nullptr) << "LoadLibraryW failed: " << library_.LoadError();
        const std::vector<ZtdllCall> calls = RecordedCalls();
        // Exactly four calls are required; only positions 1 and 3 are checked by function, and the
        // call at 1 carries two tables, the errors and their explanations.
        ASSERT_EQ(calls.size(), 4u);
        ASSERT_EQ(calls[1].function, ZtdllGuiInitErrorMessLanguage);
        ASSERT_EQ(calls[3].function, ZtdllGuiInitMessLanguage);
        errors_ = {calls[1].table, calls[1].count};
        details_ = {calls[1].detailTable, calls[1].detailCount};
        gui_ = {calls[3].table, calls[3].count};
        // Ends the test in SetUp, before any test body reads through a null records pointer.
        ASSERT_TRUE(errors_.records && details_.records && gui_.records);
    }

    LoadedResLibrary library_;
    ReceivedTable errors_;
    ReceivedTable details_;
    ReceivedTable gui_;
};

// For each table checks the count, the first and last numbers, the sign of every number and strict
// order: both negative tables run downward, from -2 and from -5000, and the positive GUI table
// runs upward from 1.
TEST_F(MessageTables, EachTableHasItsLengthOrderAndSign)
{
    struct Case {
        const char* name;
        ReceivedTable table;
        int32_t count, first, last;
        bool descending;
    } const cases[] = {
        {"errors", errors_, 444, -2, -23506, true},
        {"explanations", details_, 51, -5000, -6027, true},
        {"GUI texts", gui_, 295, 1, 9514, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT, not EXPECT: with a wrong count, records[c.count - 1] and the loop below could
        // read past the table.
        ASSERT_EQ(c.table.count, c.count);
        EXPECT_EQ(c.table.records[0].number, c.first);
        EXPECT_EQ(c.table.records[c.count - 1].number, c.last);
        for (int32_t i = 0; i < c.count; ++i) {
            const zelConstLanguageTag& record = c.table.records[i];
            // descending also stands for the sign, since both descending tables hold only negative
            // numbers and the ascending one only positive.
            EXPECT_TRUE(c.descending ? record.number < 0 : record.number > 0) << record.number;
            // A null pointer and an empty text both fail.
            EXPECT_TRUE(record.text && *record.text) << record.number << " has no text";
            if (i > 0) {
                const int32_t previous = c.table.records[i - 1].number;
                // The comparison is strict, so a number repeated next to itself fails as well as
                // one out of order.
                EXPECT_TRUE(c.descending ? record.number < previous : record.number > previous)
                    << record.number << " after " << previous;
            }
        }
    }
}

// The three lists must equal the tables element for element, so a missing, extra or misplaced
// record each fails; for example {-1000, -1005}, -1007 expands to -1000..-1005 and then -1007,
// leaving -1006 out.
TEST_F(MessageTables, EveryListedNumberHasARecordAndNoOtherNumberHasOne)
{
    const std::vector<Range> errorNumbers = {
        {-2, -12}, -100, -200, -300, {-1000, -1005}, -1007, -1020, -1040, {-1050, -1052},
        {-1100, -1107}, {-1121, -1158}, -1160, -1161, {-1170, -1173}, {-1200, -1205},
        -1300, -1301, {-1400, -1404}, {-1410, -1417}, -1500, {-1600, -1602}, -1650,
        -1700, -1701, {-1705, -1707}, -1750, {-1800, -1807}, -1940, -1950, -1951,
        {-1960, -1964}, {-1984, -1997}, {-2001, -2044}, {-2050, -2061}, {-2070, -2073},
        {-2080, -2089}, {-2095, -2100}, {-2501, -2534}, {-3000, -3007}, -3050,
        {-3100, -3116}, {-3151, -3156}, {-3200, -3202}, -3900, -3901, {-3904, -3912},
        {-3914, -3921}, -3930, {-3932, -3934}, -3950, -3990, -3993, {-5000, -5008},
        {-5010, -5013}, -5020, -5021, -5030, -5031, {-5040, -5056}, {-5100, -5102},
        -5110, -5111, -5140, {-6000, -6006}, {-6010, -6014}, {-6020, -6027},
        {-7001, -7006}, -7008, -7009, {-7011, -7017}, -7020, -7099, {-7901, -7909},
        {-9001, -9006}, {-9996, -9999}, {-21001, -21006}, -21101, -21102,
        {-22001, -22007}, {-22501, -22504}, {-23001, -23012}, {-23501, -23506},
    };
    // Explanations cover only part of the error numbers: -5049 to -5056 and -5111 are errors
    // without explanations.
    const std::vector<Range> explanationNumbers = {
        {-5000, -5008}, {-5010, -5013}, -5020, -5021, -5030, -5031, {-5040, -5048},
        {-5100, -5102}, -5110, -5140, {-6000, -6006}, {-6010, -6014}, {-6020, -6027},
    };
    const std::vector<Range> guiNumbers = {
        {1, 40}, {71, 129}, {226, 230}, {232, 235}, {238, 240}, 242, {244, 250}, 252, 253,
        {261, 264}, 267, 269, {343, 356}, 500, {502, 507}, 510, 511, 519, 523, 524,
        {628, 630}, {702, 713}, {720, 731}, {733, 745}, {750, 761}, {1000, 1004}, 1114,
        1115, 1524, 2714, 2715, {2717, 2719}, {2731, 2735}, 2741, 9021, 9022, 9027, 9028,
        9039, 9040, {9056, 9058}, {9061, 9063}, 9066, 9067, {9070, 9075}, 9109, 9110,
        {9112, 9119}, 9122, 9124, 9129, 9132, 9147, {9151, 9153}, {9201, 9208},
        {9211, 9213}, {9216, 9220}, 9240, 9241, 9250, {9300, 9302}, 9400, 9410, 9429,
        9466, 9467, 9500, {9510, 9514},
    };
    EXPECT_EQ(NumbersOf(errors_), Expand(errorNumbers));
    EXPECT_EQ(NumbersOf(details_), Expand(explanationNumbers));
    EXPECT_EQ(NumbersOf(gui_), Expand(guiNumbers));
}

// Numbers next to or between listed runs, zero, and numbers of the other sign must find nothing:
// -13 follows the run -2..-12, 41 follows 1..40, and -2 is an error number but no explanation, so
// lookup must not cross from one table to another.
TEST_F(MessageTables, LookupFindsNothingBetweenBands)
{
    const std::pair<ZtdllTextKind, int32_t> absent[] = {
        {ZtdllErrorMessage, 0},    {ZtdllErrorMessage, -1},    {ZtdllErrorMessage, -13},
        {ZtdllErrorMessage, -1006}, {ZtdllErrorMessage, -23507}, {ZtdllErrorMessage, 1},
        {ZtdllExplanation, -5049}, {ZtdllExplanation, -5111},  {ZtdllExplanation, -2},
        {ZtdllGuiText, 0},         {ZtdllGuiText, 41},         {ZtdllGuiText, 231},
        {ZtdllGuiText, 9515},      {ZtdllGuiText, -2},
    };
    for (const auto& [kind, number] : absent)
        EXPECT_EQ(ZtdllFindText(kind, number), nullptr) << "kind " << kind << ", number " << number;
}

// Whole texts are compared, so blanks, full-width characters and format specifications must match
// character for character.
TEST_F(MessageTables, QuotedTextsStandExactly)
{
    struct Case {
        ZtdllTextKind kind;
        int32_t number;
        const wchar_t* text;
    } const cases[] = {
        // Error messages
        {ZtdllErrorMessage, -2, L"ファイルが指定されていません"},
        {ZtdllErrorMessage, -100, L"メモリが不足しています"},
        {ZtdllErrorMessage, -200, L"パラメーターエラーです"},
        {ZtdllErrorMessage, -300, L"フォーマットエラーです"},
        {ZtdllErrorMessage, -1000, L"ADDRESSコマンドエラーです"},
        {ZtdllErrorMessage, -1122, L"「刃長」が「工具長」より長いです"},
        {ZtdllErrorMessage, -1800, L"STL_FACETが不正です"},
        {ZtdllErrorMessage, -1960, L"ライブラリファイルを開くことができません"},
        {ZtdllErrorMessage, -2001, L"マクロプログラムからの通知"},
        {ZtdllErrorMessage, -2095, L"NCアラーム"},
        {ZtdllErrorMessage, -2096, L"NCアラーム(B.514)"},
        {ZtdllErrorMessage, -2505, L"WHILEネスト数制限を越えています"},
        {ZtdllErrorMessage, -3000, L"ソリッド切削用バッファが小さすぎます"},
        {ZtdllErrorMessage, -3050, L"保存可能最大数に達しました。ワークレコーダーをOFFにします"},
        {ZtdllErrorMessage, -3900, L"NC機別データチェック処理を行えませんでした"},
        {ZtdllErrorMessage, -5000, L"刃部が短すぎて切削できません"},
        {ZtdllErrorMessage, -5001, L"工具がワークに干渉しています"},
        {ZtdllErrorMessage, -6000, L"冷却剤が出ていません"},
        {ZtdllErrorMessage, -7003, L"主軸回転数(S)が指定されていません、3000回転にします"},
        {ZtdllErrorMessage, -7901, L"機械を停止しました"},
        {ZtdllErrorMessage, -9001, L"メモリ不足の為、アプリケーションを終了します"},
        {ZtdllErrorMessage, -9997, L"OpenGLエラー"},
        {ZtdllErrorMessage, -21002, L"VMコンポーネント数が上限を越えています"},
        {ZtdllErrorMessage, -22001, L"動作軸がありません"},
        {ZtdllErrorMessage, -23001, L"MSFX/MSFコマンドパラメーターが不足しています"},
        // Explanations
        {ZtdllExplanation, -5000, L"切削送りで工具がワークに干渉した場合に出力します"},
        {ZtdllExplanation, -5001, L"早送りで工具がワークに干渉した場合に出力します"},
        {ZtdllExplanation, -6000, L"切削送りで冷却剤が出ていない場合に出力します"},
        // GUI texts, blanks and line feeds included
        {ZtdllGuiText, 1, L"X"},
        {ZtdllGuiText, 10, L"工具番号"},
        {ZtdllGuiText, 71, L"マクロ変数01"},
        {ZtdllGuiText, 101, L"フラットエンド"},
        {ZtdllGuiText, 226, L"(::::::::::::::::::::    NCデータファイル情報     ::::::::::::::::::::)"},
        {ZtdllGuiText, 227, L"(: NCデータ : %-53s  :)"},
        {ZtdllGuiText, 245, L"(: 早送り距離    %16.4lf,   早送り距離計  %16.4lf  :)"},
        {ZtdllGuiText, 269, L"(: %8ld  %16.4lf     %4ld%11.4lf   %4ld%11.4lf  :)"},
        {ZtdllGuiText, 343, L"** 固定5軸突き出し長レポート **"},
        {ZtdllGuiText, 348, L"  ～  "},
        {ZtdllGuiText, 502, L"必要バッファサイズ : %ld MB"},
        {ZtdllGuiText, 628, L"必要工具長更新 >>> 工具番号 : T%ld, 工具長 : %.4lf"},
        {ZtdllGuiText, 702, L"NCデータ"},
        {ZtdllGuiText, 1000, L"連続"},
        {ZtdllGuiText, 1524, L"切削体積,切削時間(秒),切削距離,該当NCデータ,工具番号\n"},
        {ZtdllGuiText, 2741, L"ホルダー最適化レポート"},
        {ZtdllGuiText, 9021, L"最小点 : %.4lf, %.4lf, %.4lf"},
        {ZtdllGuiText, 9027, L"刃先R補正が有効になりました < 刃先R = %1.4lf >"},
        {ZtdllGuiText, 9070, L"MODELCOMP>GOUGE : X = %.4lf , Y = %.4lf , Z = %.4lf"},
        {ZtdllGuiText, 9466, L"$PRINTZ[%ld] X%ld,Y%ld(Z%x,C=%x,W=%x)"},
        {ZtdllGuiText, 9500, L"[近接距離 < %.2lf]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.kind, c.number), c.text) << "kind " << c.kind << ", number " << c.number;
}

// Where texts are not quoted whole, checks their edge blanks and the names they contain; a missing
// record yields the marker text, which fails every case here.
TEST_F(MessageTables, TextsKeepTheirBlanksAndNames)
{
    enum Where { Begins, Ends, Contains };
    struct Case {
        ZtdllTextKind kind;
        int32_t number;
        Where where;
        std::wstring fragment;
    } const cases[] = {
        {ZtdllGuiText, 503, Begins, L" "},
        {ZtdllGuiText, 503, Ends, L" "},
        {ZtdllGuiText, 9058, Ends, L" "},
        {ZtdllGuiText, 9129, Begins, L" "},
        {ZtdllExplanation, -5005, Contains, L"KAVENsentry"},
        {ZtdllExplanation, -5046, Contains, L"ZELTRA Veko"},
    };
    for (const Case& c : cases) {
        const std::wstring text = TextOf(c.kind, c.number);
        // Picks the check by where: Begins and Ends test the edges, Contains searches the whole
        // text.
        const bool found = c.where == Begins ? StartsWith(text, c.fragment)
                         : c.where == Ends   ? EndsWith(text, c.fragment)
                                             : text.find(c.fragment) != std::wstring::npos;
        EXPECT_TRUE(found) << "number " << c.number;
    }
}

// A sharing number must return the very same pointer as the number it shares with, not just an
// equal text: GUI 9202 must point at the record of 1.
TEST_F(MessageTables, SharedTextsAreOneTextAndNoOtherTextsRepeat)
{
    struct Share {
        ZtdllTextKind kind;
        int32_t number;
        int32_t sharesWith;
    } const shares[] = {
        {ZtdllErrorMessage, -7015, -3006}, {ZtdllErrorMessage, -7020, -3007},
        {ZtdllErrorMessage, -23503, -23001},
        {ZtdllGuiText, 9202, 1}, {ZtdllGuiText, 9203, 2}, {ZtdllGuiText, 9204, 3},
        {ZtdllGuiText, 721, 10}, {ZtdllGuiText, 737, 706}, {ZtdllGuiText, 751, 21},
    };
    // Holds only the sharing side of each pair, so in the scan below 9202 is skipped while 1 still
    // takes part.
    std::set<std::pair<ZtdllTextKind, int32_t>> sharing;
    for (const Share& share : shares) {
        const wchar_t* text = ZtdllFindText(share.kind, share.number);
        EXPECT_NE(text, nullptr) << share.number;
        EXPECT_EQ(text, ZtdllFindText(share.kind, share.sharesWith)) << share.number;
        sharing.insert({share.kind, share.number});
    }
    // Otherwise equal texts would be a copy made by mistake.
    const std::pair<ZtdllTextKind, ReceivedTable> tables[] = {
        {ZtdllErrorMessage, errors_}, {ZtdllExplanation, details_}, {ZtdllGuiText, gui_}};
    for (const auto& [kind, table] : tables) {
        std::map<std::wstring, int32_t> firstWithText;
        for (const zelConstLanguageTag& record : table) {
            if (sharing.count({kind, record.number}))
                continue;
            // emplace keeps the first number seen for each text; on a repeat isNew is false and at
            // points at that earlier record, which the message names. Each table gets its own map,
            // so equal texts in different tables pass.
            const auto [at, isNew] = firstWithText.emplace(record.text, record.number);
            EXPECT_TRUE(isNew) << record.number << " repeats the text of " << at->second;
        }
    }
}

// Every explanation's number must also have an error message, and its text must end with the
// shared closing phrase.
TEST_F(MessageTables, EveryExplanationExplainsAnErrorMessageAndSaysWhen)
{
    for (const zelConstLanguageTag& record : details_) {
        EXPECT_NE(ZtdllFindText(ZtdllErrorMessage, record.number), nullptr) << record.number;
        EXPECT_TRUE(EndsWith(record.text, L"場合に出力します")) << record.number;
    }
}

// Every GUI text's conversions, read in order, must equal its row's list, and a text in no row
// must hold none; error and explanation texts must hold no percent sign at all.
TEST_F(MessageTables, FormatRowsHoldExactlyTheirPlaceholdersAndNoOtherTextHasAPercentSign)
{
    struct Row {
        std::vector<std::wstring> placeholders;
        std::vector<Range> numbers;
    };
    const Row rows[] = {
        // Process sheet
        {{L"%-53s"}, {227, 229, 230, 232}},
        {{L"%9ld", L"%16ld"}, {228}},
        {{L"%11.4lf", L"%11.4lf", L"%11.4lf"}, {235, 238, 240, 242}},
        {{L"%4ld"}, {239}},
        {{L"%8ld", L"%11.4lf", L"%11.4lf"}, {244}},
        {{L"%16.4lf", L"%16.4lf"}, {{245, 250}}},
        {{L"%8ld", L"%4ld", L"%11.4lf"}, {252}},
        {{L"%4ld", L"%11.4lf"}, {253}},
        {{L"%8ld", L"%16.4lf"}, {264}},
        {{L"%8ld", L"%16.4lf", L"%4ld", L"%11.4lf", L"%4ld", L"%11.4lf"}, {269}},
        // Reports and notices
        {{L"%ld"}, {502, 523, 630, 9039, 9066, 9067, 9132}},
        {{L"%10.4lf", L"%10.4lf", L"%10.4lf"}, {504, 9151, 9152, 9429}},
        {{L"%.4lf", L"%.4lf"}, {505, 9058, 9072, 9073}},
        {{L"%.4lf"}, {510, 524, 9062, 9063, 9109}},
        {{L"%.0lf", L"%.0lf"}, {511}},
        {{L"%s"}, {519, 9250}},
        {{L"%ld", L"%.4lf"}, {628, 629}},
        {{L"%.4lf", L"%.4lf", L"%.4lf"}, {9021, 9022, 9070, 9071, 9110}},
        {{L"%1.4lf"}, {9027}},
        {{L"%lf"}, {9056, 9057}},
        {{L"%ld", L"%.4lf", L"%.4lf"}, {9074}},
        {{L"%ld", L"%.4lf", L"%.4lf", L"%.4lf"}, {9075}},
        {{L"%0.2ld"}, {9129}},
        {{L"%s", L"%s"}, {9147}},
        {{L"%10.4lf"}, {9153}},
        {{L"%.1lf"}, {9216, 9217}},
        {{L"%ld", L"%ld", L"%ld", L"%x", L"%x", L"%x"}, {9466}},
        {{L"%ld", L"%ld", L"%ld", L"%x", L"%x", L"%x", L"%x"}, {9467}},
        {{L"%.2lf"}, {9500}},
    };
    // A number listed in two rows would keep only the later row's list and shrink the map, which
    // the size check below catches.
    std::map<int32_t, std::vector<std::wstring>> expected;
    for (const Row& row : rows)
        for (int32_t number : Expand(row.numbers))
            expected[number] = row.placeholders;
    // The rows name 64 distinct numbers: 21 for the process sheet and 43 for reports and notices.
    ASSERT_EQ(expected.size(), 64u);

    for (const zelConstLanguageTag& record : gui_) {
        std::vector<Conversion> conversions;
        // A text the parser rejects, such as one ending in % or with a * width, stops the test
        // here.
        ASSERT_TRUE(ztres_testing::ParseConversions(record.text, conversions)) << record.number;
        std::vector<std::wstring> placeholders;
        for (const Conversion& conversion : conversions)
            placeholders.push_back(conversion.text);
        const auto row = expected.find(record.number);
        // A number absent from the map expects an empty list, so a stray conversion in any other
        // GUI text fails.
        EXPECT_EQ(placeholders, row == expected.end() ? std::vector<std::wstring>() : row->second)
            << record.number;
    }
    for (const ReceivedTable& table : {errors_, details_})
        for (const zelConstLanguageTag& record : table)
            EXPECT_EQ(std::wcschr(record.text, L'%'), nullptr) << record.number;
}

// GUI numbers 226 to 269 are the process sheet lines: each must begin with (: and end with :) and
// need 71 columns at least, except 264 at 58; the runs listed for that range hold 28 numbers.
TEST_F(MessageTables, ProcessSheetLinesAreFramedAndSeventyOneColumnsWide)
{
    int lines = 0;
    for (const zelConstLanguageTag& record : gui_) {
        if (record.number < 226 || record.number > 269)
            continue;
        ++lines;
        EXPECT_TRUE(StartsWith(record.text, L"(:") && EndsWith(record.text, L":)")) << record.number;
        // Counts each conversion at its minimum width and full-width characters as two columns, so
        // (: %-53s  :) needs 3 + 53 + 4 = 60.
        EXPECT_EQ(ztres_testing::MinimumColumns(record.text), record.number == 264 ? 58 : 71)
            << record.number;
    }
    EXPECT_EQ(lines, 28);
}

// The checks above are only as good as the parser they rest on.
TEST(PrintfFormat, ReadsSpecificationsAsTheRuntimeDoes)
{
    // parses false goes with minimumColumns -1: an unparsable format has no width.
    struct Case {
        const wchar_t* format;
        bool parses;
        std::vector<std::wstring> conversions;
        int minimumColumns;
    } const cases[] = {
        {L"no conversion", true, {}, 13},
        {L"(: %-53s  :)", true, {L"%-53s"}, 60},
        {L"%8ld  %16.4lf", true, {L"%8ld", L"%16.4lf"}, 26},
        {L"%0.2ld|%1.4lf|%.0lf|%x|%s", true, {L"%0.2ld", L"%1.4lf", L"%.0lf", L"%x", L"%s"}, 5},
        {L"%I64d %hhx %lld %ls", true, {L"%I64d", L"%hhx", L"%lld", L"%ls"}, 3},
        {L"100%% done", true, {L"%%"}, 8},
        {L"工具 %4ld", true, {L"%4ld"}, 9},
        {L"ends with %", false, {}, -1},
        {L"%q is no type", false, {}, -1},
        {L"%*d takes its width from an argument", false, {}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Conversion> conversions;
        EXPECT_EQ(ztres_testing::ParseConversions(c.format, conversions), c.parses) << c.format;
        // The conversion texts are compared only when parsing succeeds; on failure the output
        // vector's content is not checked.
        if (c.parses) {
            std::vector<std::wstring> texts;
            for (const Conversion& conversion : conversions)
                texts.push_back(conversion.text);
            EXPECT_EQ(texts, c.conversions) << c.format;
        }
        // Checked for every case: %8ld  %16.4lf gives 8 + 2 + 16 = 26, and in the five-conversion
        // row only %1.4lf adds a column, so the width is 1 plus the four bars, 5.
        EXPECT_EQ(ztres_testing::MinimumColumns(c.format), c.minimumColumns) << c.format;
    }
}

// ASCII letters and half-width katakana count one column each; kana, full-width brackets and the
// full-width tilde count two, so the three characters of データ take 6.
TEST(PrintfFormat, FullWidthCharactersTakeTwoColumns)
{
    EXPECT_EQ(ztres_testing::DisplayColumns(L"NC"), 2);
    EXPECT_EQ(ztres_testing::DisplayColumns(L"データ"), 6);
    EXPECT_EQ(ztres_testing::DisplayColumns(L"「刃長」"), 8);
    EXPECT_EQ(ztres_testing::DisplayColumns(L"～"), 2);
    EXPECT_EQ(ztres_testing::DisplayColumns(L"ｶﾀｶﾅ"), 4);  // half-width katakana
}

}  // namespace
