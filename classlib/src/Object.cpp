/*
 * CObject's runtime record ends the class chain: it has no base.
 */
#include "classlib/CmdTarget.h"
#include "classlib/Object.h"

const CRuntimeClass CObject::runtimeClass{"CObject", nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &runtimeClass;
}
