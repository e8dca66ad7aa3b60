/*
 * Drives CSelectDialog through the real open dialog. Script keeps a list of steps that a thread
 * timer runs inside the dialog's modal loop. Each step returns true once it has done its work, and
 * the next step starts only then. PickerTest builds a fixture folder holding three folders and two
 * files, and swaps the beep for a counter. Its Run method adds a first step that waits until the
 * folder is listed, then opens the dialog and checks that every step ran before the timeout. The
 * results are read afterwards from CSelectDialog's static m_arrChosenItems and m_strCurrentFolder.
 */
#include <gtest/gtest.h>

#include "framework/ExceptionBoundary.h"
#include "renamory/gathering/FileSystemPath.h"
#include "renamory/gathering/NameBoxParser.h"
#include "renamory/gathering/SelectDialog.h"
#include "support/Fixture.h"
#include "support/MessageBoxRecorder.h"

#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

// The picker driven for real: the platform's open dialog runs its own modal loop, so the test
// acts from a thread timer, one scripted step after another, each once its condition holds.
namespace {

using Step = std::function<bool(HWND frame)>;

// All of the state is static because a TIMERPROC gets no context pointer. Run fills these fields
// before DoModal, Tick reads and advances them, and Run checks them once the dialog has closed.
struct Script {
    static inline std::vector<Step> steps;
    static inline size_t next = 0;
    static inline ULONGLONG deadline = 0;
    static inline bool timedOut = false;

    // A visible window with an lst2 child is taken to be the dialog frame. Returning FALSE ends
    // the enumeration at the first match, after the handle has been written through lp.
    static BOOL CALLBACK IsFrame(HWND wnd, LPARAM lp) {
        if (::IsWindowVisible(wnd) && ::GetDlgItem(wnd, lst2)) {
            *reinterpret_cast<HWND*>(lp) = wnd;
            return FALSE;
        }
        return TRUE;
    }
    // Only windows of the current thread are searched. This works because DoModal runs the dialog
    // on the test thread.
    static HWND FindFrame() {
        HWND found = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &IsFrame, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Runs every 20 ms. It does nothing until the frame exists, so early ticks are harmless. Each
    // tick tries at most one step, and a step that returns false is simply tried again on the next
    // tick.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const HWND frame = FindFrame();
        if (!frame) return;
        // The deadline is checked before the step. A step that waits forever therefore still ends
        // in a cancel, and Run reports which step it stopped at.
        if (::GetTickCount64() > deadline) {
            // Never hang the test run: give up and close the dialog.
            timedOut = true;
            ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        // When the last step is done, later ticks do nothing until the dialog closes.
        if (next < steps.size() && steps[next](frame)) ++next;
    }
};

// The list view is looked up again on every call, as child 1 of the lst2 control, instead of being
// kept.
HWND ItemList(HWND frame) { return ::GetDlgItem(::GetDlgItem(frame, lst2), 1); }

// The zeroed LVITEMW asks for the text of column 0. Text longer than MAX_PATH - 1 characters is
// cut off.
std::wstring ItemText(HWND list, int index) {
    wchar_t buffer[MAX_PATH] = {};
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = MAX_PATH;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// The count is read from the list view as the dialog's view currently shows it.
int Count(HWND frame) { return static_cast<int>(::SendMessageW(ItemList(frame), LVM_GETITEMCOUNT, 0, 0)); }

// Compares against the text shown in column 0, so it finds display names, and returns -1 when no
// row matches.
int IndexOf(HWND frame, const std::wstring& name) {
    for (int i = 0; i < Count(frame); ++i)
        if (ItemText(ItemList(frame), i) == name) return i;
    return -1;
}

// A prepared selection state for LVM_SETITEMSTATE. Callers copy it into a local because the
// message takes a pointer it may write through.
const LVITEMW kSelected = [] {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    return state;
}();

// Adds each named row to the selection, one message per name, in the order given. Rows that are
// already selected stay selected.
void Select(HWND frame, const std::vector<std::wstring>& names) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    for (const auto& name : names)
        ::SendMessageW(ItemList(frame), LVM_SETITEMSTATE, static_cast<WPARAM>(IndexOf(frame, name)),
                       reinterpret_cast<LPARAM>(&state));
}

// With a zero buffer size, CDM_GETSPEC returns the length it needs, including the terminator. So 1
// or less means the name box is empty.
std::wstring NameBox(HWND frame) {
    const LRESULT needed = ::SendMessageW(frame, CDM_GETSPEC, 0, 0);
    if (needed <= 1) return {};
    // The second call fills the buffer, and the resize cuts the string at the first terminator.
    std::wstring text(static_cast<size_t>(needed), L'\0');
    ::SendMessageW(frame, CDM_GETSPEC, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

// What the view shows for a row, as when the shell shows a display name that is not the
// file name (a localised folder, a file whose extension is hidden).
// Returns the row.
int ShowAs(HWND frame, const std::wstring& name, const std::wstring& shown) {
    // Changes only the text the list view shows for the row. The item behind the row, and its real
    // file name, stay the same.
    const int index = IndexOf(frame, name);
    std::wstring text = shown;
    LVITEMW item{};
    item.pszText = text.data();
    ::SendMessageW(ItemList(frame), LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return index;
}

// Select, as a click on the button sends it (notification code 0).
void ClickSelect(HWND frame) {
    ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(frame, IDOK)));
}
// The dialog's own OK processing, as when it accepts an item by itself: an IDOK command that
// is not a button click (the accelerator code).
void DialogsOwnOk(HWND frame) { ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); }
void ClickCancel(HWND frame) {
    ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(frame, IDCANCEL)));
}

// Both corners are mapped from screen coordinates into the frame's client area, so rectangles of
// different controls can be compared directly.
RECT ChildRect(HWND frame, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(frame, id), &r);
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Text longer than 127 characters is cut off. This is enough for the labels checked here.
std::wstring Text(HWND frame, int id) {
    wchar_t buffer[128] = {};
    ::GetDlgItemTextW(frame, id, buffer, 128);
    return buffer;
}

// Counts calls to the replacement beep. CountBeep also checks that each beep asks for
// MB_ICONQUESTION.
int g_beeps = 0;
void CountBeep(UINT type) {
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), type);
    ++g_beeps;
}

// Gives each test its own fixture folder and a beep counter set to zero. The original beep
// function is put back after the test.
class PickerTest : public ::testing::Test {
protected:
    // Three folders and two files make the 5 entries that Run's first step waits for.
    void SetUp() override {
        tree.Folder(L"alpha");
        tree.Folder(L"beta");
        tree.Folder(L"gamma");
        tree.File(L"a.txt", 1);
        tree.File(L"b.txt", 2);
        root = tree.Root();
        g_beeps = 0;
        previousBeep = CSelectDialog::SetBeepFunction(&CountBeep);
    }
    void TearDown() override { CSelectDialog::SetBeepFunction(previousBeep); }

    // Shows the picker on the fixture folder and runs `steps` in it; returns DoModal's result.
    INT_PTR Run(std::vector<Step> steps) {
        // The first step waits for the folder to be listed.
        const int entries = 5 + extraEntries;
        // Tests that add files raise extraEntries, so this wait matches the new listing. For
        // example, 200 added images make it wait for 205 rows.
        steps.insert(steps.begin(), [entries](HWND frame) { return Count(frame) == entries; });
        Script::steps = std::move(steps);
        Script::next = 0;
        Script::timedOut = false;
        // Twenty seconds from now. After that, Tick cancels the dialog instead of running further
        // steps.
        Script::deadline = ::GetTickCount64() + 20000;
        // A thread timer with no window. Its WM_TIMER is dispatched by the dialog's own message
        // loop, which runs on this thread during DoModal.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &Script::Tick);
        CSelectDialog picker;
        picker.m_ofn.lpstrInitialDir = root.c_str();
        const INT_PTR result = picker.DoModal();
        ::KillTimer(nullptr, timer);
        // The step count is printed on failure, so a timeout shows which condition never held.
        EXPECT_FALSE(Script::timedOut) << "stopped at step " << Script::next;
        EXPECT_EQ(Script::steps.size(), Script::next);
        return result;
    }
    // Selects a.txt and b.txt and presses the dialog's own OK; once `answered` holds, notes
    // whether the dialog is still open and cancels it. Returns DoModal's result.
    INT_PTR AcceptTwoFilesThenCancel(const std::function<bool()>& answered, bool& stillOpen) {
        // Step one selects the two files. Step two waits until the dialog has written them into
        // the name box, then posts the non-click IDOK. Step three waits for `answered` and then
        // cancels.
        return Run({[](HWND frame) {
                        Select(frame, {L"a.txt", L"b.txt"});
                        return true;
                    },
                    [](HWND frame) {
                        if (NameBox(frame).empty()) return false;
                        DialogsOwnOk(frame);
                        return true;
                    },
                    [&](HWND frame) {
                        if (!answered()) return false;
                        stillOpen = ::IsWindowVisible(frame) != FALSE;
                        ClickCancel(frame);
                        return true;
                    }});
    }
    // Builds the expected full path by joining the fixture root and the name with one backslash.
    std::wstring In(const std::wstring& name) const { return root + L"\\" + name; }

    testing_support::FixtureTree tree;
    std::wstring root;
    // The number of rows a test adds to the fixture folder beyond the five made in SetUp.
    int extraEntries = 0;
    CSelectDialog::BeepFunction previousBeep = nullptr;
};

// Checks that stc3 reads "Item name:" and that the OK button reads "Select". Select must sit 5
// pixels left of Cancel on the same top line as the name combo. The placeholder lst1 must end 5
// pixels above Cancel, and the view must not reach below that.
TEST_F(PickerTest, IsRelabelledAndLaidOutWithSelectBesideCancel) {
    const INT_PTR result = Run({[&](HWND frame) {
        EXPECT_EQ(L"Item name:", Text(frame, stc3));
        EXPECT_EQ(L"Select", Text(frame, IDOK));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(frame, cmb1)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(frame, stc2)));
        EXPECT_EQ(root, CSelectDialog::m_strCurrentFolder);
        const RECT cancel = ChildRect(frame, IDCANCEL), select = ChildRect(frame, IDOK);
        const RECT label = ChildRect(frame, stc3), names = ChildRect(frame, cmb13);
        const RECT view = ChildRect(frame, lst2), placeholder = ChildRect(frame, lst1);
        EXPECT_EQ(cancel.left - 5, select.right);
        EXPECT_EQ(cancel.top, select.top);
        EXPECT_EQ(cancel.top, names.top);
        EXPECT_LT(label.top, cancel.bottom);
        EXPECT_GE(label.top, cancel.top);
        EXPECT_LE(label.right, names.left);
        EXPECT_LE(names.right, select.left);
        EXPECT_EQ(cancel.top - 5, placeholder.bottom);
        EXPECT_LE(view.bottom, cancel.top - 5);
        ClickCancel(frame);
        return true;
    }});
    EXPECT_EQ(IDCANCEL, result);
}

// Gamma is selected before alpha, but the expected list is built by walking the rows in view
// order. So the chosen paths must follow the view, not the order of selection.
TEST_F(PickerTest, SelectedFoldersComeBackInViewOrder) {
    std::vector<std::wstring> expected;
    const INT_PTR result = Run({[&](HWND frame) {
        Select(frame, {L"gamma", L"alpha"});
        for (int i = 0; i < Count(frame); ++i) {
            if (::SendMessageW(ItemList(frame), LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED))
                expected.push_back(In(ItemText(ItemList(frame), i)));
        }
        ClickSelect(frame);
        return true;
    }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(2u, expected.size());
    EXPECT_EQ(expected, CSelectDialog::m_arrChosenItems);
}

// b.txt is selected before beta, yet the folder must come first in the result.
TEST_F(PickerTest, AFolderAndAFileGiveTheFolderFirst) {
    std::wstring nameBox;
    const INT_PTR result = Run({[&](HWND frame) {
                                    Select(frame, {L"b.txt", L"beta"});
                                    return true;
                                },
                                [&](HWND frame) {
                                    // Waits until the name box is filled. The name box text is
                                    // kept so a failure can print it.
                                    nameBox = NameBox(frame);
                                    if (nameBox.empty()) return false;
                                    ClickSelect(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::wstring>{In(L"beta"), In(L"b.txt")}), CSelectDialog::m_arrChosenItems)
        << "name box: " << testing::PrintToString(nameBox);
}

// The chosen list is filled with an earlier value first, so the test can tell that a Select with
// nothing selected empties it.
TEST_F(PickerTest, SelectWithNothingSelectedKeepsTheDialogOpen) {
    CSelectDialog::m_arrChosenItems = {L"earlier result"};
    bool stillOpen = false;
    const INT_PTR result = Run({[&](HWND frame) {
                                    ClickSelect(frame);
                                    return true;
                                },
                                [&](HWND frame) {
                                    stillOpen = ::IsWindowVisible(frame) != FALSE;
                                    ClickCancel(frame);
                                    return true;
                                }});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    // Emptied by the attempt, not by the dialog opening or being cancelled.
    EXPECT_TRUE(CSelectDialog::m_arrChosenItems.empty());
}

// Cancel must not touch a result left by an earlier run, even when an item is selected.
TEST_F(PickerTest, CancelLeavesTheEarlierResult) {
    CSelectDialog::m_arrChosenItems = {L"earlier result"};
    const INT_PTR result = Run({[&](HWND frame) {
        Select(frame, {L"alpha"});
        ClickCancel(frame);
        return true;
    }});
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(std::vector<std::wstring>{L"earlier result"}, CSelectDialog::m_arrChosenItems);
}

// When the dialog accepts a single file through its own OK path, the file is returned and no beep
// sounds.
TEST_F(PickerTest, TheDialogsOwnAcceptanceOfOneFileGivesThatFile) {
    const INT_PTR result = Run({[&](HWND frame) {
                                    Select(frame, {L"a.txt"});
                                    return true;
                                },
                                [&](HWND frame) {
                                    if (NameBox(frame).empty()) return false;
                                    DialogsOwnOk(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(std::vector<std::wstring>{In(L"a.txt")}, CSelectDialog::m_arrChosenItems);
    EXPECT_EQ(0, g_beeps);
}

// When the dialog's own OK path accepts two files, exactly one beep sounds, the dialog stays
// visible and nothing is chosen.
TEST_F(PickerTest, TheDialogsOwnAcceptanceOfTwoFilesBeepsAndStaysOpen) {
    bool stillOpen = false;
    const INT_PTR result = AcceptTwoFilesThenCancel([] { return g_beeps > 0; }, stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(1, g_beeps);
    EXPECT_TRUE(CSelectDialog::m_arrChosenItems.empty());
}

// Typing "alpha" and posting the dialog's own OK moves the dialog into that folder. The second
// step waits until the view holds only inner.txt, then records the folder the dialog now reports.
TEST_F(PickerTest, TheCurrentFolderFollowsTheDialog) {
    tree.File(L"alpha\\inner.txt");
    std::wstring afterChange;
    const INT_PTR result = Run({[&](HWND frame) {
                                    ::SendMessageW(frame, CDM_SETCONTROLTEXT, cmb13,
                                                   reinterpret_cast<LPARAM>(L"alpha"));
                                    DialogsOwnOk(frame);
                                    return true;
                                },
                                [&](HWND frame) {
                                    if (Count(frame) != 1) return false;
                                    afterChange = CSelectDialog::m_strCurrentFolder;
                                    Select(frame, {L"inner.txt"});
                                    return true;
                                },
                                [&](HWND frame) {
                                    if (NameBox(frame).empty()) return false;
                                    ClickSelect(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(In(L"alpha"), afterChange);
    EXPECT_EQ(std::vector<std::wstring>{In(L"alpha\\inner.txt")}, CSelectDialog::m_arrChosenItems);
}

// Two hundred names with 8 characters each, quoted and spaced, are far too long for a
// 260-character buffer. So this test checks that the name box text is not cut off on the way to
// the result.
TEST_F(PickerTest, TwoHundredSelectedFilesAllArrive) {
    // Camera names: about 17 of them fill the 260 characters a fixed buffer would take.
    std::vector<std::wstring> names, expected;
    for (int i = 1; i <= 200; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"IMG_%04d.JPG", i);
        names.push_back(name);
        tree.File(name);
    }
    extraEntries = 200;
    std::wstring nameBox;
    const INT_PTR result = Run({[&](HWND frame) {
                                    Select(frame, names);
                                    return true;
                                },
                                [&](HWND frame) {
                                    nameBox = NameBox(frame);
                                    // Each of the 200 names has two quotes, so at least 400 quotes
                                    // means the whole selection has reached the name box.
                                    if (std::count(nameBox.begin(), nameBox.end(), L'"') < 400) return false;
                                    ClickSelect(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    // Every selected file is a row, in the order of the name box.
    for (const std::wstring& name : SplitNameBox(nameBox)) expected.push_back(In(name));
    ASSERT_EQ(200u, expected.size());
    EXPECT_EQ(expected, CSelectDialog::m_arrChosenItems);
}

// The name box is replaced by a quoted absolute path followed by a plain name. The absolute path
// must come back unchanged, and the plain name joined to the fixture folder, in the order typed.
TEST_F(PickerTest, TypedAbsolutePathsAreTakenAsTheyStand) {
    const INT_PTR result = Run({[&](HWND frame) {
                                    Select(frame, {L"a.txt"});
                                    return true;
                                },
                                [&](HWND frame) {
                                    if (NameBox(frame).empty()) return false;
                                    const std::wstring typed = L"\"" + In(L"b.txt") + L"\" \"a.txt\"";
                                    ::SendMessageW(frame, CDM_SETCONTROLTEXT, cmb13,
                                                   reinterpret_cast<LPARAM>(typed.c_str()));
                                    ClickSelect(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::wstring>{In(L"b.txt"), In(L"a.txt")}), CSelectDialog::m_arrChosenItems);
}

// The folder pass goes by the items' real names, not by what the view shows.
TEST_F(PickerTest, TheFolderPassComparesRealNamesNotDisplayNames) {
    // Each case changes what the view shows for one row and then selects that row. The chosen path
    // must still be the item's real name.
    struct Case {
        const char* name;
        std::wstring selected;
        std::wstring shownAs;
        std::vector<std::wstring> chosen;  // relative to the fixture
    };
    const Case cases[] = {
        // A file whose extension is hidden shows the name of a folder beside it.
        {"file with its extension hidden", L"photos.zip", L"photos", {L"photos.zip"}},
        // A localised folder shows a name that is not in the file system.
        {"localised folder", L"beta", L"Beta (localised)", {L"beta"}},
    };
    tree.Folder(L"photos");
    tree.File(L"photos.zip", 3);
    // The photos folder and photos.zip add two rows, so the first step waits for 7.
    extraEntries = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same fixture folder is used for both cases, and each case opens a new dialog.
        const INT_PTR result = Run({[&](HWND frame) {
                                        const int row = ShowAs(frame, c.selected, c.shownAs);
                                        EXPECT_EQ(c.shownAs, ItemText(ItemList(frame), row));
                                        LVITEMW state = kSelected;
                                        ::SendMessageW(ItemList(frame), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                                       reinterpret_cast<LPARAM>(&state));
                                        return true;
                                    },
                                    [&](HWND frame) {
                                        ClickSelect(frame);
                                        return true;
                                    }});
        EXPECT_EQ(IDOK, result);
        std::vector<std::wstring> expected;
        for (const std::wstring& relative : c.chosen) expected.push_back(In(relative));
        EXPECT_EQ(expected, CSelectDialog::m_arrChosenItems);
    }
}

// Computer is no file-system folder: Windows gives it no folder path (Wine a ::{...} name). The
// drives picked there come back as their own roots, never as a path glued onto no folder.
TEST_F(PickerTest, DrivesPickedInComputerComeBackAsTheirRoots) {
    // Moves the dialog to Computer, selects every row there and presses Select. Each returned path
    // must be a 3-character drive root, and the fixture's own drive must be among them.
    std::wstring folderInComputer;
    const INT_PTR result = Run({[&](HWND frame) {
                                    // The result of WM_USER + 7 is used as the dialog's
                                    // IShellBrowser.
                                    auto* browser = reinterpret_cast<IShellBrowser*>(
                                        ::SendMessageW(frame, WM_USER + 7, 0, 0));
                                    PIDLIST_ABSOLUTE drives = nullptr;
                                    EXPECT_TRUE(browser);
                                    // On failure the step still returns true. The next step then
                                    // never sees Computer, and the test ends in the timeout.
                                    if (!browser || FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives)))
                                        return true;
                                    // The item list returned by SHGetSpecialFolderLocation belongs
                                    // to the caller. It is freed once BrowseObject has been
                                    // called.
                                    browser->BrowseObject(drives, SBSP_ABSOLUTE);
                                    ::CoTaskMemFree(drives);
                                    return true;
                                },
                                [&](HWND frame) {
                                    // Waits until the view is listed and the fixture folder's
                                    // alpha is gone, which means the browse has finished.
                                    if (Count(frame) == 0 || IndexOf(frame, L"alpha") >= 0) return false;
                                    wchar_t folder[MAX_PATH] = {};
                                    ::SendMessageW(frame, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
                                    folderInComputer = folder;
                                    LVITEMW state = kSelected;
                                    ::SendMessageW(ItemList(frame), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(&state));
                                    ClickSelect(frame);
                                    return true;
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_NE(root, folderInComputer);
    // The first three characters of the root form its drive root, for example "C:\" for a root of
    // "C:\...".
    const std::wstring fixtureDrive = root.substr(0, 3);
    EXPECT_NE(CSelectDialog::m_arrChosenItems.end(),
              std::find(CSelectDialog::m_arrChosenItems.begin(), CSelectDialog::m_arrChosenItems.end(), fixtureDrive))
        << testing::PrintToString(CSelectDialog::m_arrChosenItems);
    for (const std::wstring& path : CSelectDialog::m_arrChosenItems) {
        EXPECT_EQ(3u, path.size()) << testing::PrintToString(path);
        EXPECT_TRUE(IsAbsoluteFileSystemPath(path)) << testing::PrintToString(path);
    }
}

// An exception inside the dialog's own acceptance (here thrown by the beep) does not cross
// the dialog procedure: the user is told, the dialog stays open with nothing chosen.
void ThrowingBeep(UINT) { throw std::bad_alloc(); }

// ThrowingBeep replaces the counter set in SetUp, and TearDown still restores the beep saved
// before SetUp. The two-file acceptance throws std::bad_alloc. The test expects one message box
// showing the out-of-memory text, the dialog still open and nothing chosen.
TEST_F(PickerTest, AFailureWhileAcceptingKeepsTheDialogOpenWithAMessage) {
    testing_support::MessageBoxRecorder boxes;
    CSelectDialog::SetBeepFunction(&ThrowingBeep);
    bool stillOpen = false;
    const INT_PTR result = AcceptTwoFilesThenCancel([&] { return !boxes.Calls().empty(); }, stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(std::vector<std::wstring>{fw::kOutOfMemoryText}, boxes.Texts());
    EXPECT_TRUE(CSelectDialog::m_arrChosenItems.empty());
}

}  // namespace
