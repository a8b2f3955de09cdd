// Numbers of the class library's standard texts: the sentences of its
// error reports. A module that wants them in its own language carries them
// in its string table (classlib/res/StandardMessages_ja.rc2 is the Japanese
// set); the library takes them from the current resource handle and falls
// back to built-in English sentences for any that is missing there.
//
// Only #define lines, so that resource scripts can include this header.
#pragma once

#define IDS_CLASSLIB_FIRST 30000

#define IDS_CLASSLIB_UNEXPECTED_ERROR 30000
// Stands in for the path in a file text when the exception names no file.
#define IDS_CLASSLIB_UNNAMED_FILE 30001

// One text per CFileException cause, in the order of the causes; "%s" in
// the text stands for the file's path.
#define IDS_CLASSLIB_FILE_NONE 30002
#define IDS_CLASSLIB_FILE_GENERIC 30003
#define IDS_CLASSLIB_FILE_NOT_FOUND 30004
#define IDS_CLASSLIB_FILE_BAD_PATH 30005
#define IDS_CLASSLIB_FILE_TOO_MANY_OPEN 30006
#define IDS_CLASSLIB_FILE_ACCESS_DENIED 30007
#define IDS_CLASSLIB_FILE_INVALID_FILE 30008
#define IDS_CLASSLIB_FILE_REMOVE_CURRENT_DIR 30009
#define IDS_CLASSLIB_FILE_DIRECTORY_FULL 30010
#define IDS_CLASSLIB_FILE_BAD_SEEK 30011
#define IDS_CLASSLIB_FILE_HARD_IO 30012
#define IDS_CLASSLIB_FILE_SHARING_VIOLATION 30013
#define IDS_CLASSLIB_FILE_LOCK_VIOLATION 30014
#define IDS_CLASSLIB_FILE_DISK_FULL 30015
#define IDS_CLASSLIB_FILE_END_OF_FILE 30016

#define IDS_CLASSLIB_LAST 30016
