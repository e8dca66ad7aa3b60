#include <gtest/gtest.h>

#include "renamory/engine/NameChecks.h"
#include "renamory/rename/ExtendedPath.h"
#include "tests/renamory/engine/PathListHelpers.h"

namespace renamory::test {
namespace {

TEST(ExtendedPath, TakesEveryNameAsWritten) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\d\\notes ", L"\\\\?\\C:\\d\\notes "},
        {L"c:\\d\\draft.", L"\\\\?\\c:\\d\\draft."},
        {L"\\\\server\\share\\a.txt", L"\\\\?\\UNC\\server\\share\\a.txt"},
        {L"\\\\?\\C:\\d\\a", L"\\\\?\\C:\\d\\a"},
        // Forms only the plain path understands stay as they are.
        {L"C:\\d\\..\\a.txt", L"C:\\d\\..\\a.txt"},
        {L"C:\\d\\.\\a.txt", L"C:\\d\\.\\a.txt"},
        {L"C:/d/a.txt", L"C:/d/a.txt"},
        {L"C:\\d\\\\a.txt", L"C:\\d\\\\a.txt"},
        {L"relative.txt", L"relative.txt"},
        {L"\\\\.\\C:\\a", L"\\\\.\\C:\\a"},
    };
    for (const auto& [plain, extended] : cases) EXPECT_EQ(extended, ToExtendedPath(plain)) << Narrow(plain);
}

TEST(HasUsableFolder, NeedsADriveOrAShare) {
    for (const wchar_t* path : {L"C:\\a.txt", L"z:\\d\\a", L"\\\\server\\share\\a", L"\\\\?\\C:\\a", L"\\\\?\\UNC\\s\\sh\\a"})
        EXPECT_TRUE(HasUsableFolder(path)) << Narrow(path);
    for (const wchar_t* path : {L"a.txt", L"d\\a.txt", L"C:a.txt", L"\\a.txt", L"\\\\server\\a", L"\\\\server", L"1:\\a", L""})
        EXPECT_FALSE(HasUsableFolder(path)) << Narrow(path);
}

}  // namespace
}  // namespace renamory::test
