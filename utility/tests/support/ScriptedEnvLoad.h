// Tests link this loader in place of the program's: it answers as the
// test says and notes what start-up gave it.
#pragma once

#include <string>

namespace utiltest {

struct EnvLoadScript {
    bool loaded = true;   // Load's result
    int flagsSet = 0;     // what Load adds to the flags
    // Seen by the loader:
    int made = 0;                 // loader objects constructed
    std::wstring envFolderSeen;   // theApp.m_szEnvFolder when it was made
};

EnvLoadScript& TheEnvLoadScript();
// Whether a loader object exists now.
bool EnvLoaderAlive();

}  // namespace utiltest
