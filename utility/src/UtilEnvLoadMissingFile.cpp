// The environment loader of this build reads no file yet: it answers as
// for a missing environment file, which counts as loaded with the default
// setting, an edition sub-folder.
#include "UtilEnvLoad.h"

CUtilEnvLoad::CUtilEnvLoad() = default;

CUtilEnvLoad::~CUtilEnvLoad() = default;

BOOL CUtilEnvLoad::Load(int* pFlags)
{
    *pFlags |= kEnvFlagEditionFolder;
    return TRUE;
}
