// The reader of ztcore's per-user environment file, which tells start-up
// whether the edition keeps its per-user files in a sub-folder of its own.
// It reads the file in the folder that start-up has put in theApp.m_szEnvFolder.
#pragma once

#include <windows.h>

// Set by Load when the edition's per-user folder is a sub-folder named after it.
constexpr int kEnvFlagEditionFolder = 2;

class CUtilEnvLoad {
public:
    CUtilEnvLoad();
    virtual ~CUtilEnvLoad();

    // pFlags points at flags the caller has cleared. TRUE when the file counts
    // as loaded (also when it is missing or empty), with kEnvFlagEditionFolder
    // set as the file says; FALSE when its content does not load.
    BOOL Load(int* pFlags);
};
