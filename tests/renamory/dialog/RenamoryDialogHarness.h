/*
 * Drives the real CRenamoryDlg as a modeless window, sending it the same WM_COMMAND and list-view
 * messages its controls would. SetUp swaps in a path picker that answers with nextPick and records
 * each call's owner and browse flag. It installs the picker before Create, so that every Add...
 * the dialog performs is answered by the test; TearDown puts the previous picker back. Tests read
 * results back from the list's columns, the Start button's state and the recorded message boxes.
 */
#pragma once
// The real main dialog, created modeless and driven by messages; message boxes are recorded,
// Add... picks what the test says, and MoveFileW can be replaced.
#include <gtest/gtest.h>

#include "renamory/FileListRows.h"
#include "renamory/PickerSeam.h"
#include "renamory/RenamoryDlg.h"
#include "renamory/rename/MoveFileSeam.h"
#include "support/Fixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace renamory::test {

inline constexpr UINT kExclamation = MB_ICONEXCLAMATION;
inline constexpr UINT kTopmostExclamation = MB_TOPMOST | MB_ICONEXCLAMATION;

class RenamoryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&icc);
        // The lambda returns nextPick by value, so a later Add can overwrite it without touching
        // an earlier pick.
        m_previousPicker = SetPathPicker([this](HWND owner, bool useBrowseDialog) {
            pickerOwners.push_back(owner);
            pickerUsedBrowseDialog.push_back(useBrowseDialog);
            return nextPick;
        });
        ASSERT_TRUE(dialog.Create());
    }
    void TearDown() override {
        SetPathPicker(std::move(m_previousPicker));
        SetMoveFileFunction(nullptr);
    }

    HWND Item(int id) const { return dialog.GetDlgItem(id); }
    void Click(int id) {
        // BN_CLICKED with the control's handle is what a real button click sends its parent.
        // SendMessage runs the handler before it returns, so its effects can be checked at once.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    // Add... with the picker answering these paths.
    void Add(std::vector<std::wstring> paths) {
        nextPick = std::move(paths);
        Click(IDC_ADD);
    }
    // The full paths of these paths below `tree`.
    static std::vector<std::wstring> PathsBelow(const testing_support::FixtureTree& tree,
                                                const std::vector<std::wstring>& relatives) {
        std::vector<std::wstring> paths;
        for (const std::wstring& relative : relatives) paths.push_back(tree.Path(relative));
        return paths;
    }
    // Rows from the top for these paths below `tree`, as one Add... (which reverses its pick).
    void AddRowsBelow(const testing_support::FixtureTree& tree, const std::vector<std::wstring>& relatives) {
        std::vector<std::wstring> picks = PathsBelow(tree, relatives);
        // Add... puts its pick into rows in reverse. Reversing first makes the rows follow
        // `relatives`: {a, b} is picked as {b, a} and gives rows a, then b.
        std::reverse(picks.begin(), picks.end());
        Add(std::move(picks));
    }
    void SetPattern(const std::wstring& text) { ::SetWindowTextW(Item(IDC_PATTERN), text.c_str()); }
    std::wstring Pattern() const {
        // GetWindowTextW copies at most 1023 characters plus the terminator, so a longer pattern
        // comes back truncated.
        wchar_t text[1024] = {};
        ::GetWindowTextW(Item(IDC_PATTERN), text, 1024);
        return text;
    }
    int RowCount() const {
        return static_cast<int>(::SendMessageW(Item(IDC_FILE_LIST), LVM_GETITEMCOUNT, 0, 0));
    }
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> cells;
        // Cells longer than 599 characters are cut off by cchTextMax.
        for (int row = 0; row < RowCount(); ++row) {
            wchar_t text[600] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 600;
            ::SendMessageW(Item(IDC_FILE_LIST), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&item));
            cells.emplace_back(text);
        }
        return cells;
    }
    std::vector<std::wstring> CurrentNames() const { return Column(kCurrentNameColumn); }
    std::vector<std::wstring> ModifiedNames() const { return Column(kModifiedNameColumn); }
    void SelectRow(int row) {
        LVITEMW item{};
        // Sets only these two bits on this one row; the selection state of other rows is left as
        // it was.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(Item(IDC_FILE_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&item));
    }
    bool IsStartEnabled() const { return ::IsWindowEnabled(Item(IDC_START)) != FALSE; }
    int ProgressPosition() const {
        return static_cast<int>(::SendMessageW(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0));
    }
    // Runs Preview and expects it to succeed.
    void PreviewOk(const std::wstring& pattern) {
        SetPattern(pattern);
        // Clearing the recorder first means any box counted afterwards came from this click. An
        // ASSERT failing here returns only from this helper, and the calling test goes on.
        messages.Clear();
        Click(IDC_PREVIEW);
        ASSERT_TRUE(messages.Calls().empty()) << "Preview refused the pattern";
        ASSERT_TRUE(IsStartEnabled());
    }
    // Presses Start and pumps until the run has ended.
    void StartAndWait() {
        Click(IDC_START);
        // Pumping lets the dialog handle the messages it receives while the run goes on. The
        // assertion fails if PumpUntil gives up before IsRenameRunning turns false.
        ASSERT_TRUE(testing_support::PumpUntil([this] { return !dialog.IsRenameRunning(); }, 30000));
    }
    std::vector<std::wstring> Texts() const { return messages.Texts(); }

    testing_support::MessageBoxRecorder messages;
    CRenamoryDlg dialog;
    std::vector<std::wstring> nextPick;
    std::vector<HWND> pickerOwners;
    std::vector<bool> pickerUsedBrowseDialog;

private:
    PathPicker m_previousPicker;
};

// Copies the list in its own iteration order, so EXPECT_EQ can compare it with the column vectors.
inline std::vector<std::wstring> Entries(const PathList& list) {
    return std::vector<std::wstring>(list.begin(), list.end());
}

}  // namespace renamory::test
