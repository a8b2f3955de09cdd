// CCmdTarget is the base of every class that receives messages through a
// message map (MessageMap.h): windows, dialogs and the application object.
// It holds the root of the table chain and the lookup along it.
#pragma once

#include "MessageMap.h"
#include "Object.h"

class CCmdTarget : public CObject {
public:
    DECLARE_DYNAMIC(CCmdTarget)

    static const CMessageMap messageMap;  // the root: no rows, no base
    virtual const CMessageMap* GetMessageMap() const;
};
