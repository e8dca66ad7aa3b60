/*
 * Tests, through the dialog harness, how Add and Remove change the file list. Each pick lands at
 * the top of the list, repeated paths are dropped with a single message, and a cancelled pick
 * changes nothing. Remove keeps the Preview's pairs for the rows that stay, and enables Start only
 * while the top row still has a modified name.
 */
#include "RenamoryDialogHarness.h"

namespace renamory::test {
namespace {

using AddTest = RenamoryDialogTest;
using RemoveTest = RenamoryDialogTest;

// Each picked path goes to the top in turn, so picking c, d, e lists e, d, c above the earlier
// rows. The empty entry in the pick adds no row.
TEST_F(AddTest, NewestPickGoesToTheTopAndOnePickEndsUpReversed) {
    Add({L"C:\\a.txt"});
    Add({L"C:\\b.txt"});
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\b.txt", L"C:\\a.txt"}), CurrentNames());
    Add({L"C:\\c.txt", L"C:\\d.txt", L"", L"C:\\e.txt"});
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\e.txt", L"C:\\d.txt", L"C:\\c.txt", L"C:\\b.txt",
                                         L"C:\\a.txt"}),
              CurrentNames());
    EXPECT_EQ(std::vector<std::wstring>(5, L""), ModifiedNames());
    EXPECT_TRUE(Texts().empty());
    // There is one picker call per Add, and the picker is owned by the dialog window.
    ASSERT_EQ(3u, pickerOwners.size());
    EXPECT_EQ(dialog.m_hWnd, pickerOwners[0]);
}

// The same file in another letter case is the same file, as for the file system: a second
// row for it could only fail to be renamed.
TEST_F(AddTest, DuplicatesGiveOneMessageAndCaseDoesNotCount) {
    Add({L"C:\\a.txt"});
    // Only x.txt is new in this pick: the exact repeats and the other-case forms of a.txt and
    // x.txt are all dropped, yet the message box appears only once.
    Add({L"C:\\a.txt", L"C:\\x.txt", L"C:\\a.txt", L"c:\\A.TXT", L"C:\\X.txt"});
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\x.txt", L"C:\\a.txt"}), CurrentNames());
    ASSERT_EQ(1u, messages.Calls().size());
    const auto& box = messages.Calls()[0];
    EXPECT_EQ(L"File already added to the list!", box.text);
    EXPECT_EQ(L"Orvana Renamory", box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_TOPMOST | MB_ICONINFORMATION), box.style);
    EXPECT_EQ(dialog.m_hWnd, box.owner);
}

TEST_F(AddTest, CancelledPickAddsNothingAndStartKeepsItsState) {
    Add({L"C:\\d\\a.txt"});
    PreviewOk(L"x");
    Add({});
    EXPECT_EQ(1, RowCount());
    EXPECT_TRUE(IsStartEnabled());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(RemoveTest, WithoutSelectionSaysSo) {
    Add({L"C:\\a.txt"});
    Click(IDC_REMOVE);
    ASSERT_EQ(1u, messages.Calls().size());
    EXPECT_EQ(L"No items were selected!", messages.Calls()[0].text);
    EXPECT_EQ(L"Orvana Renamory", messages.Calls()[0].caption);
    EXPECT_EQ(kExclamation, messages.Calls()[0].style);
    EXPECT_EQ(1, RowCount());
}

// Rows a, b, c are previewed as n1, n2, n3. Removing b leaves the pairs a to n1 and c to n3,
// without renumbering.
TEST_F(RemoveTest, AfterPreviewRemovesExactlyThatRowsPair) {
    Add({L"C:\\d\\c.txt", L"C:\\d\\b.txt", L"C:\\d\\a.txt"});  // rows a, b, c
    PreviewOk(L"n[COUNT]");
    SelectRow(1);
    Click(IDC_REMOVE);
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\d\\a.txt", L"C:\\d\\c.txt"}), CurrentNames());
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\d\\a.txt", L"C:\\d\\c.txt"}), Entries(dialog.CurrentPaths()));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\d\\n1.txt", L"C:\\d\\n3.txt"}), Entries(dialog.NewPaths()));
    EXPECT_TRUE(IsStartEnabled()) << "the top row still has its modified name";
}

TEST_F(RemoveTest, StartIsDisabledWhenTheTopRowHasNoModifiedName) {
    Add({L"C:\\d\\a.txt"});
    PreviewOk(L"x");
    Add({L"C:\\d\\new.txt"});  // at the top, without a modified name
    SelectRow(1);
    Click(IDC_REMOVE);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\d\\new.txt"}, CurrentNames());
    EXPECT_FALSE(IsStartEnabled());

    SelectRow(0);
    Click(IDC_REMOVE);
    EXPECT_EQ(0, RowCount());
    EXPECT_FALSE(IsStartEnabled());
}

}  // namespace
}  // namespace renamory::test
