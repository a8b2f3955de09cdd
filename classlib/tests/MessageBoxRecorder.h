// Captures the class library's message boxes in tests instead of showing
// them. While a recorder lives, every box is recorded and answered with the
// recorder's answer; without one, a box fails the running test and is
// answered at once, so no test ever waits for a person.
#pragma once

#include <classlib/MessageBox.h>

#include <vector>

class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<CMessageBoxRequest> boxes;

private:
    CMessageBoxHandler m_previous;
};
