/*
 * Routes message boxes to handlers. A guard set during static initialization fails any test that
 * shows an unexpected box. Each MessageBoxRecorder installs a handler that records requests and
 * answers with a fixed value, and restores the previous handler when destroyed.
 */
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int UnexpectedBox(const CMessageBoxRequest& request)
{
    ADD_FAILURE() << "unexpected message box: " << ::testing::PrintToString(std::wstring(request.text));
    return IDOK;
}

// Installed before any test runs.
const bool g_guardInstalled = (AfxSetMessageBoxHandler(&UnexpectedBox), true);

}  // namespace

MessageBoxRecorder::MessageBoxRecorder(int answer)
{
    // The lambda captures this, so recorded boxes go to this object until the destructor restores
    // the previous handler.
    m_previous = AfxSetMessageBoxHandler([this, answer](const CMessageBoxRequest& request) {
        boxes.push_back(request);
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHandler(m_previous);
}
