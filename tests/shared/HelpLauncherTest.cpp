#include <gtest/gtest.h>

#include "framework/Handles.h"
#include "framework/ProgramFolder.h"
#include "shared/HelpLauncher.h"
#include "support/Fixture.h"

#include <string>
#include <vector>

namespace {

class HelpLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = SetShellOpenFunction([this](const wchar_t* file) { launched.push_back(file); });
    }
    void TearDown() override { SetShellOpenFunction(previous); }

    std::vector<std::wstring> launched;
    ShellOpenFunction previous;
};

TEST_F(HelpLauncherTest, TwoRequestsInARowLaunchTwice) {
    EXPECT_TRUE(LaunchUserGuide());
    EXPECT_TRUE(LaunchUserGuide());
    ASSERT_EQ(2u, launched.size());
    EXPECT_EQ(fw::ProgramFolder() + L"\\Orvana Clarimo User Guide.chm", launched[0]);
}

TEST_F(HelpLauncherTest, AnotherHolderOfTheLockMeansNoLaunch) {
    fw::OwnedMutex other(::CreateMutexW(nullptr, TRUE, L"qmx_helpinfo"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(LaunchUserGuide());
    EXPECT_TRUE(launched.empty());
    other.Reset();
    EXPECT_TRUE(LaunchUserGuide());
    EXPECT_EQ(1u, launched.size());
}

// Started from a shortcut with another working folder, F1 still opens the guide beside the
// program, and a guide planted in the working folder is not opened (a help file can run
// script, and an elevated program would run it).
TEST_F(HelpLauncherTest, OpensTheGuideBesideTheProgramNotInTheWorkingFolder) {
    testing_support::FixtureTree working;
    working.FileWithText(kHelpFileName, "planted");
    wchar_t before[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryW(working.Root().c_str()));
    const BOOL launchedOnce = LaunchUserGuide();
    ::SetCurrentDirectoryW(before);

    EXPECT_TRUE(launchedOnce);
    ASSERT_EQ(1u, launched.size());
    EXPECT_EQ(fw::ProgramFolder() + L"\\" + kHelpFileName, launched[0]);
    EXPECT_NE(working.Path(kHelpFileName), launched[0]);
}

}  // namespace
