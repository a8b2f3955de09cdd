// Stands in for ztdll: keeps the addresses of the tables it is handed, as a
// library that uses them later would, and records each call with a copy of
// what the tables held, so that a test can tell whether they stayed intact.
// Calls arrive on the loader's thread, one at a time; nothing here locks.
#include "ztdll_standin.h"

#include <locale.h>
#include <wchar.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

struct Table {
    const zelConstLanguageTag* records = nullptr;
    int32_t count = 0;
};

// A table's records and the texts they pointed to, as received.
struct Snapshot {
    Table table;
    std::vector<zelConstLanguageTag> records;
    std::vector<std::wstring> texts;
};

std::vector<ZtdllCall> calls;
std::vector<Snapshot> snapshots;
Table kept[3];  // by ZtdllTextKind

bool IsUsable(const Table& table)
{
    return table.count >= 0 && (table.records != nullptr || table.count == 0);
}

std::wstring TextOf(const zelConstLanguageTag& record)
{
    return record.text ? std::wstring(record.text) : std::wstring();
}

Snapshot Take(const Table& table)
{
    Snapshot snapshot{table, {}, {}};
    snapshot.records.assign(table.records, table.records + table.count);
    for (const zelConstLanguageTag& record : snapshot.records)
        snapshot.texts.push_back(TextOf(record));
    return snapshot;
}

bool StillHolds(const Snapshot& snapshot)
{
    for (int32_t i = 0; i < snapshot.table.count; ++i) {
        const zelConstLanguageTag& now = snapshot.table.records[i];
        const zelConstLanguageTag& then = snapshot.records[i];
        if (now.number != then.number || now.text != then.text || TextOf(now) != snapshot.texts[i])
            return false;
    }
    return true;
}

void Record(ZtdllFunction function, Table table, Table details = {})
{
    ZtdllCall call{function, table.records, table.count, details.records, details.count, {}};
    if (const wchar_t* locale = _wsetlocale(LC_ALL, nullptr))
        wcsncpy(call.locale, locale, std::size(call.locale) - 1);
    calls.push_back(call);
}

// Keeps a usable table for lookups; a table with a bad count is ignored.
bool Keep(ZtdllTextKind kind, Table table)
{
    if (!IsUsable(table))
        return false;
    kept[kind] = table;
    snapshots.push_back(Take(table));
    return true;
}

}  // namespace

extern "C" {

void __cdecl Language_error(zelConstLanguageTag* table, int32_t count)
{
    Record(ZtdllLanguageError, {table, count});
    Keep(ZtdllErrorMessage, {table, count});
}

int32_t __cdecl guiInitErrorMessLanguage(zelConstLanguageTag* errorTable, int32_t errorCount,
                                         zelConstLanguageTag* detailTable, int32_t detailCount)
{
    Record(ZtdllGuiInitErrorMessLanguage, {errorTable, errorCount}, {detailTable, detailCount});
    const bool errorsKept = Keep(ZtdllErrorMessage, {errorTable, errorCount});
    const bool detailsKept = Keep(ZtdllExplanation, {detailTable, detailCount});
    return errorsKept && detailsKept ? 0 : -1;
}

void __cdecl Language_wingui(zelConstLanguageTag* table, int32_t count)
{
    Record(ZtdllLanguageWingui, {table, count});
    Keep(ZtdllGuiText, {table, count});
}

int32_t __cdecl guiInitMessLanguage(zelConstLanguageTag* table, int32_t count)
{
    Record(ZtdllGuiInitMessLanguage, {table, count});
    return Keep(ZtdllGuiText, {table, count}) ? 0 : -1;
}

int32_t __cdecl ZtdllCallCount()
{
    return static_cast<int32_t>(calls.size());
}

bool __cdecl ZtdllGetCall(int32_t index, ZtdllCall* call)
{
    if (index < 0 || index >= ZtdllCallCount() || !call)
        return false;
    *call = calls[index];
    return true;
}

void __cdecl ZtdllForgetCalls()
{
    calls.clear();
    snapshots.clear();
    for (Table& table : kept)
        table = {};
}

bool __cdecl ZtdllTablesUnchanged()
{
    for (const Snapshot& snapshot : snapshots)
        if (!StillHolds(snapshot))
            return false;
    return true;
}

const wchar_t* __cdecl ZtdllFindText(ZtdllTextKind kind, int32_t number)
{
    if (kind < ZtdllErrorMessage || kind > ZtdllGuiText)
        return nullptr;
    const Table& table = kept[kind];
    for (int32_t i = 0; i < table.count; ++i)
        if (table.records[i].number == number)
            return table.records[i].text;
    return nullptr;
}

}  // extern "C"
