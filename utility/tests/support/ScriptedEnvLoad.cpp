/*
 * Stands in for the program's environment loader: Load answers from the shared script, while
 * construction counts objects made and alive and notes the app's environment folder.
 */
#include "ScriptedEnvLoad.h"

#include "UtilEnvLoad.h"
#include "ZtUtilityApp.h"

namespace utiltest {

namespace {
int alive = 0;
}

EnvLoadScript& TheEnvLoadScript()
{
    static EnvLoadScript script;
    return script;
}

bool EnvLoaderAlive() { return alive > 0; }

}  // namespace utiltest

using utiltest::TheEnvLoadScript;

CUtilEnvLoad::CUtilEnvLoad()
{
    ++utiltest::alive;
    ++TheEnvLoadScript().made;
    TheEnvLoadScript().envFolderSeen = theApp.m_szEnvFolder;
}

CUtilEnvLoad::~CUtilEnvLoad()
{
    --utiltest::alive;
}

// The flags are OR-ed in, so bits the caller already set stay set.
BOOL CUtilEnvLoad::Load(int* pFlags)
{
    *pFlags |= TheEnvLoadScript().flagsSet;
    return TheEnvLoadScript().loaded ? TRUE : FALSE;
}
