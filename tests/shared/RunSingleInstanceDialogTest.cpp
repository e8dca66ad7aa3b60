#include <gtest/gtest.h>

#include "framework/App.h"
#include "framework/Handles.h"
#include "shared/RunSingleInstanceDialog.h"
#include "support/MutexProbe.h"

#include <string>
#include <vector>

namespace {

// Stands for a program's main dialog: running it records what the start-up left in place.
class RecordingMainDialog : public fw::CWnd {
public:
    INT_PTR DoModal() {
        steps.push_back(L"dialog");
        const fw::CWinApp* app = fw::CWinApp::Current();
        wasMainWindow = app && app->m_pMainWnd == this;
        mutexHeld = !testing_support::MutexIsFreeForAnotherThread(openMutex.Get());
        return IDOK;
    }

    static inline std::vector<std::wstring> steps;
    static inline bool wasMainWindow = false;
    static inline bool mutexHeld = false;
    static inline fw::KernelHandle openMutex;
};

class RunSingleInstanceDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingMainDialog::steps.clear();
        RecordingMainDialog::wasMainWindow = RecordingMainDialog::mutexHeld = false;
        // The name is this process's own, so that test runs side by side do not meet.
        mutexName = L"OrvanaStartTest-" + std::to_wstring(::GetCurrentProcessId());
        // A title and caption no window has: raising the other instance finds none.
        title = mutexName + L"-window";
    }
    void TearDown() override { RecordingMainDialog::openMutex.Reset(); }

    void Run() {
        RunSingleInstanceDialog<RecordingMainDialog>(mutexName.c_str(), title.c_str(), title.c_str(), [this] {
            RecordingMainDialog::steps.push_back(L"before");
            // Opened once it exists (opened earlier, it would make this the second instance),
            // so that the probes can look at it.
            RecordingMainDialog::openMutex.Reset(::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str()));
        });
    }

    fw::CWinApp app;
    std::wstring mutexName;
    std::wstring title;
};

TEST_F(RunSingleInstanceDialogTest, TheFirstInstanceRunsItsDialogUnderTheMutexAndLetsItGo) {
    Run();

    ASSERT_TRUE(RecordingMainDialog::openMutex);
    EXPECT_EQ((std::vector<std::wstring>{L"before", L"dialog"}), RecordingMainDialog::steps);
    EXPECT_TRUE(RecordingMainDialog::wasMainWindow);
    EXPECT_TRUE(RecordingMainDialog::mutexHeld);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(L"Local AppWizard-Generated Applications", app.GetRegistryKey());
    EXPECT_TRUE(testing_support::MutexIsFreeForAnotherThread(RecordingMainDialog::openMutex.Get()));
}

TEST_F(RunSingleInstanceDialogTest, ASecondInstanceRunsNothingAndLeavesTheFirstOnesMutexHeld) {
    const fw::OwnedMutex first(::CreateMutexW(nullptr, TRUE, mutexName.c_str()));
    ASSERT_TRUE(first);

    Run();

    EXPECT_TRUE(RecordingMainDialog::steps.empty());
    EXPECT_EQ(L"", app.GetRegistryKey());
    // Here the first instance is this very thread: a release through the second handle would
    // have freed it.
    EXPECT_FALSE(testing_support::MutexIsFreeForAnotherThread(first.Get()));
}

}  // namespace
