// The system calls at the points where a working-copy file's commit can go
// wrong without the caller being able to tell: the creation of a new file
// under a name of its own, the copy of the working copy to its staging file,
// the flush that puts the new bytes on the disk, and the drive's free space.
// Tests put in calls that fail as the system can (a folder where no file may
// be created, a drive that fills, a flush the disk refuses); everything
// around them is the library's own code.
#pragma once

#include <windows.h>

struct ZtFileSystemCalls {
    // Creates the working copies and staging files, with CREATE_NEW.
    decltype(&::CreateFileW) createFile;
    // Copies the working copy to its staging file beside the target.
    decltype(&::CopyFileW) copyFile;
    decltype(&::FlushFileBuffers) flushFileBuffers;
    decltype(&::GetDiskFreeSpaceExW) getDiskFreeSpaceEx;
};

// The system's own calls.
ZtFileSystemCalls ZtSystemFileCalls();
// The calls that CZtFile makes from now on; ZtSystemFileCalls() restores them.
void ZtSetFileSystemCalls(const ZtFileSystemCalls& calls);
