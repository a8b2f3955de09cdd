/*
 * Looks up message handlers by walking a map and then each base map in turn; the first matching
 * row wins, so a derived class's row hides a base row for the same key. WM_COMMAND and WM_NOTIFY
 * rows must also match the notification code and the control id.
 */
#include "classlib/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const CMessageMap CCmdTarget::messageMap{nullptr};

const CMessageMap* CCmdTarget::GetMessageMap() const
{
    return &messageMap;
}

const CMessageMapEntry* CMessageMap::Find(UINT message, UINT code, UINT id) const
{
    const bool keyed = message == WM_COMMAND || message == WM_NOTIFY;
    for (const CMessageMap* map = this; map != nullptr; map = map->base) {
        for (size_t i = 0; i < map->count; ++i) {
            const CMessageMapEntry& row = map->entries[i];
            if (row.message == message && (!keyed || (row.code == code && row.id == id)))
                return &row;
        }
    }
    return nullptr;
}
