#include <gtest/gtest.h>

#include "framework/App.h"

namespace {

// An application whose start-up records the error mode it runs with and asks for no loop.
class ErrorModeProbeApp : public fw::CWinApp {
public:
    BOOL InitInstance() override {
        seenErrorMode = ::GetErrorMode();
        return FALSE;
    }
    UINT seenErrorMode = 0;
};

// Listing the drives must not stop on a system "No disk" box (an empty card reader).
TEST(Application, StartsWithCriticalErrorBoxesOff) {
    const UINT before = ::SetErrorMode(0);
    ErrorModeProbeApp app;
    fw::RunApplication(::GetModuleHandleW(nullptr));
    EXPECT_NE(0u, app.seenErrorMode & SEM_FAILCRITICALERRORS);
    ::SetErrorMode(before);
}

}  // namespace
