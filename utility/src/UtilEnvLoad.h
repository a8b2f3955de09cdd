// The reader of ztcore's per-user environment file, which tells start-up
// whether the edition keeps its per-user files in a sub-folder of its own.
// It reads the file in the folder that start-up has put in theApp.m_szEnvFolder;
// when the current file is missing there, it first copies the newest older
// one into its place.
#pragma once

#include <classlib/ClassLib.h>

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
    // When the current file is missing, copies the first older one found to
    // its name: the years 2022 down to 2011 beside it, then version 15 in the
    // folder of the maker's former name.
    void PrepareEnvFile();

private:
    int m_nStartVersion;   // the search for an older file begins one below it
    CString m_strEnvFile;  // the current environment file
};

// TRUE when a file or folder of that path exists.
BOOL FileExists(LPCTSTR path);
