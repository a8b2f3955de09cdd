// GoogleTest's Windows death tests own their handles through AutoHandle,
// which gtest-port.h declares only in thread-safe builds. Forced into the
// compilation of GoogleTest itself when it is built without thread safety
// (WineTests.cmake says why); nothing else uses the class.
#pragma once

#if defined(GTEST_IS_THREADSAFE) && !GTEST_IS_THREADSAFE

#include <windows.h>

namespace testing {
namespace internal {

class AutoHandle {
public:
    typedef void* Handle;
    AutoHandle() : handle_(INVALID_HANDLE_VALUE) {}
    explicit AutoHandle(Handle handle) : handle_(handle) {}
    ~AutoHandle() { Reset(); }
    AutoHandle(const AutoHandle&) = delete;
    AutoHandle& operator=(const AutoHandle&) = delete;

    Handle Get() const { return handle_; }
    void Reset() { Reset(INVALID_HANDLE_VALUE); }
    void Reset(Handle handle)
    {
        if (handle_ != handle) {
            if (IsCloseable())
                ::CloseHandle(handle_);
            handle_ = handle;
        }
    }

private:
    // Both values mean "no handle" to the Windows API.
    bool IsCloseable() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

    Handle handle_;
};

}  // namespace internal
}  // namespace testing

#endif
