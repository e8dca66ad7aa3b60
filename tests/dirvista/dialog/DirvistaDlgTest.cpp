#include <gtest/gtest.h>

#include "dirvista/DirvistaDlg.h"
#include "dirvista/dialog/MessageBoxAnswerer.h"
#include "dirvista/pie/SliceColors.h"
#include "dirvista/scan/ScanLock.h"
#include "dirvista/scan/ScanWorker.h"
#include "dirvista/scan/WalkGate.h"
#include "support/WindowGeometry.h"
#include "support/Canvas.h"
#include "support/Fixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using dirvista::ScanWorker;
using dirvista_tests::WalkGate;
using dirvista_tests::MessageBoxAnswerer;
using dirvista::SliceColor;
using testing_support::FixtureTree;
using testing_support::MessageBoxRecorder;
using testing_support::PumpUntil;
using testing_support::ControlRect;
using testing_support::SetClientSize;

constexpr wchar_t kCloseQuestion[] =
    L"Load Folder Information process is in progress!\nAre you sure you want to abort and close the application?";

struct Slice {
    COLORREF colour;
    ULONGLONG size;
    std::wstring label;
};

// The pie's slices in the order they were added (the list keeps the newest first).
std::vector<Slice> SlicesInScanOrder(dirvista::CPieView& pie) {
    std::vector<Slice> slices;
    auto traversal = pie.m_slices.Traverse();
    for (const dirvista::SliceNode* node = traversal.Head(); node; node = node->m_pNext)
        slices.push_back({node->m_colour, node->m_size, node->m_pLabel ? *node->m_pLabel : L""});
    std::reverse(slices.begin(), slices.end());
    return slices;
}

std::vector<std::wstring> ChildPaths(CDirvistaDlg& dlg, HTREEITEM item) {
    std::vector<std::wstring> paths;
    for (HTREEITEM child = dlg.Tree().GetChildItem(item); child; child = dlg.Tree().GetNextSiblingItem(child))
        paths.push_back(dirvista::GetItemPath(dlg.Tree(), child));
    return paths;
}

std::vector<std::wstring> Column(CDirvistaDlg& dlg, int column) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < dlg.List().GetItemCount(); ++i) texts.push_back(dlg.List().GetItemText(i, column));
    return texts;
}

int RowImage(CDirvistaDlg& dlg, int row) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    dlg.List().SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

// The colour an image of the row image list paints.
COLORREF ImageColour(HIMAGELIST images, int index) {
    testing_support::Canvas canvas(16, 16, RGB(255, 255, 255));
    ::ImageList_Draw(images, index, canvas.Dc(), 0, 0, ILD_NORMAL);
    return canvas.Pixel(8, 8);
}

// Posts a left click (press and release) at a client point of a window and handles it.
void Click(HWND wnd, POINT at) {
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ::PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(wnd, WM_LBUTTONUP, 0, where);
    testing_support::PumpPending();
}

void ClickRow(CDirvistaDlg& dlg, int row) {
    RECT rect{};
    rect.left = LVIR_LABEL;
    dlg.List().SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    Click(dlg.List().m_hWnd, {rect.left + 4, (rect.top + rect.bottom) / 2});
}

void ClickHeader(CDirvistaDlg& dlg, int column) {
    HWND header = dlg.List().GetHeaderCtrl();
    RECT rect{};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&rect));
    Click(header, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

bool ScanLockIsFree() {
    fw::KernelHandle lock(::CreateMutexW(nullptr, FALSE, dirvista::kScanLockName));
    return lock && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

// The viewer's window over a fixture on drive T:. The fixture is made before the window,
// because the tree reads the drives and their first level once, when first focused.
// The colour the list shows on screen at the centre of a row's icon. (Painting into a
// memory DC would not do: the list paints its rows there even while it is not redrawing.)
COLORREF DrawnRowIconColour(CDirvistaDlg& dialog, int row) {
    HWND list = dialog.List().m_hWnd;
    // Above the windows of tests that run alongside.
    ::SetWindowPos(dialog.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(list);
    RECT icon{};
    icon.left = LVIR_ICON;
    if (!::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon)))
        return CLR_INVALID;
    HDC dc = ::GetDC(list);
    const COLORREF colour = ::GetPixel(dc, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    ::ReleaseDC(list, dc);
    return colour;
}

class DirvistaDlgTest : public ::testing::Test {
protected:
    void TearDown() override { dlg.reset(); }

    void MakeWindow() {
        dlg = std::make_unique<CDirvistaDlg>();
        ASSERT_TRUE(dlg->Create());
    }
    HTREEITEM Open(const std::wstring& path) {
        HTREEITEM item = dlg->OpenFolder(path);
        EXPECT_NE(item, nullptr) << "not in the tree";
        return item;
    }
    HTREEITEM OpenAndWait(const std::wstring& path) {
        HTREEITEM item = Open(path);
        EXPECT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
        return item;
    }
    void ExpectIdle() {
        EXPECT_TRUE(dlg->Tree().IsWindowEnabled());
        EXPECT_TRUE(dlg->List().IsWindowEnabled());
        EXPECT_FALSE(dlg->Progress().IsWindowVisible());
        EXPECT_FALSE(dirvista::IsScanMarkerPresent());
        EXPECT_TRUE(ScanLockIsFree());
    }
    void ExpectScanning() {
        EXPECT_FALSE(dlg->Tree().IsWindowEnabled());
        EXPECT_FALSE(dlg->List().IsWindowEnabled());
        EXPECT_TRUE(dlg->Progress().IsWindowVisible());
        EXPECT_TRUE(dirvista::IsScanMarkerPresent());
    }

    // After a Yes to the close question: the dialog has ended, and the stopped worker lets go
    // of the marker and the lock by itself, well before the gate's bound, without entering
    // another directory.
    void ExpectClosedAndTheWorkerGone(WalkGate& gate) {
        EXPECT_TRUE(dlg->IsEnded());
        EXPECT_EQ(dlg->GetResult(), 1);
        EXPECT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 5000));
        EXPECT_FALSE(dirvista::IsScanMarkerPresent());
        EXPECT_TRUE(ScanLockIsFree());
        EXPECT_EQ(gate.EnteredAfterStop(), 0);
    }

    FixtureTree drive{L'T'};
    std::unique_ptr<CDirvistaDlg> dlg;
};

TEST_F(DirvistaDlgTest, ThreeSubfoldersGiveSlicesAndRowsInTreeOrder) {
    drive.File(L"one\\f", 1024);
    drive.Folder(L"one\\empty");
    drive.File(L"two\\f", 2047);
    drive.Folder(L"zero");
    MakeWindow();
    HTREEITEM root = OpenAndWait(L"T:\\");
    ExpectIdle();
    EXPECT_EQ(dlg->GetExpandedItem(), root);
    // One step of 10 per direct subfolder of each measured folder; each is walked once.
    EXPECT_EQ(dlg->Progress().GetPos(), 10);

    const std::map<std::wstring, std::pair<ULONGLONG, std::wstring>> expected = {
        {L"T:\\\\one", {1024, L"1"}}, {L"T:\\\\two", {2047, L"1"}}, {L"T:\\\\zero", {0, L"0"}}};
    const std::vector<std::wstring> order = ChildPaths(*dlg, root);
    ASSERT_EQ(order.size(), 3u);

    const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(Column(*dlg, 0), order);
    ASSERT_EQ(dlg->Rows().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        const auto& [bytes, kilobytes] = expected.at(order[i]);
        EXPECT_EQ(slices[i].label, order[i]);
        EXPECT_EQ(slices[i].colour, SliceColor(i));
        // The pie draws a zero size as 1; the measured size itself is kept otherwise.
        EXPECT_EQ(slices[i].size, bytes == 0 ? 1u : bytes);
        EXPECT_EQ(dlg->List().GetItemText(static_cast<int>(i), 1), kilobytes);
        EXPECT_EQ(RowImage(*dlg, static_cast<int>(i)), static_cast<int>(i));
        EXPECT_EQ(ImageColour(dlg->RowImages(), static_cast<int>(i)), SliceColor(i));
        const auto* row = reinterpret_cast<const dirvista::FolderRow*>(dlg->List().GetItemData(static_cast<int>(i)));
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->m_pszPath.get(), order[i].c_str());
        EXPECT_EQ(row->m_sizeKB, bytes >> 10);
    }
}

TEST_F(DirvistaDlgTest, SeventeenthSubfolderRepeatsTheFirstColourAndEachScanStartsTheIconsAfresh) {
    for (int i = 0; i < 17; ++i) drive.Folder(L"many\\" + std::to_wstring(100 + i));
    drive.Folder(L"two\\a");
    drive.Folder(L"two\\b");
    MakeWindow();
    OpenAndWait(L"T:\\many");
    const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
    ASSERT_EQ(slices.size(), 17u);
    EXPECT_EQ(slices[16].colour, slices[0].colour);
    EXPECT_EQ(slices[16].colour, RGB(0, 64, 128));
    EXPECT_EQ(ImageColour(dlg->RowImages(), RowImage(*dlg, 16)), RGB(0, 64, 128));

    // A later scan of fewer folders: the icons are those of this scan only.
    OpenAndWait(L"T:\\two");
    ASSERT_EQ(dlg->List().GetItemCount(), 2);
    EXPECT_EQ(::ImageList_GetImageCount(dlg->RowImages()), 2);
    EXPECT_EQ(dlg->Rows().size(), 2u);
    EXPECT_EQ(SlicesInScanOrder(dlg->Pie()).size(), 2u);
}

TEST_F(DirvistaDlgTest, FiveThousandSubfoldersGiveFiveThousandRows) {
    constexpr int kCount = 5000;
    drive.Folder(L"big");
    for (int i = 0; i < kCount; ++i) {
        const std::wstring path = drive.Path(L"big\\" + std::to_wstring(i));
        ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
    }
    drive.File(L"big\\4999\\f", 3072);
    MakeWindow();
    OpenAndWait(L"T:\\big");
    ExpectIdle();
    ASSERT_EQ(dlg->List().GetItemCount(), kCount);
    EXPECT_EQ(dlg->Rows().size(), static_cast<size_t>(kCount));
    EXPECT_EQ(::ImageList_GetImageCount(dlg->RowImages()), kCount);
    EXPECT_EQ(SlicesInScanOrder(dlg->Pie()).size(), static_cast<size_t>(kCount));
    EXPECT_EQ(RowImage(*dlg, kCount - 1), kCount - 1);
    const std::vector<std::wstring> paths = Column(*dlg, 0);
    const auto last = std::find(paths.begin(), paths.end(), L"T:\\\\big\\4999");
    ASSERT_NE(last, paths.end());
    EXPECT_EQ(dlg->List().GetItemText(static_cast<int>(last - paths.begin()), 1), L"3");
    // The rows went in without the list drawing each; at the end it draws them.
    EXPECT_EQ(DrawnRowIconColour(*dlg, 0), SliceColor(0));
}

// Measuring two subfolders at a time (the benchmark's comparison; one thread is the
// default) still gives the slices and rows in tree order, each with its own size.
TEST_F(DirvistaDlgTest, TwoMeasuringThreadsStillReportInTreeOrder) {
    for (int i = 0; i < 24; ++i) drive.File(L"f" + std::to_wstring(i) + L"\\sub\\x", 1024 * static_cast<size_t>(i + 1));
    ScanWorker::SetMeasuringThreads(2);
    MakeWindow();
    HTREEITEM root = OpenAndWait(L"T:\\");
    ScanWorker::SetMeasuringThreads(1);
    ExpectIdle();
    const std::vector<std::wstring> order = ChildPaths(*dlg, root);
    ASSERT_EQ(order.size(), 24u);
    EXPECT_EQ(Column(*dlg, 0), order);
    const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
    ASSERT_EQ(slices.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const ULONGLONG kilobytes = std::stoull(order[i].substr(order[i].find(L'f') + 1)) + 1;
        EXPECT_EQ(slices[i].label, order[i]);
        EXPECT_EQ(slices[i].colour, SliceColor(i));
        EXPECT_EQ(slices[i].size, kilobytes * 1024);
        EXPECT_EQ(dlg->List().GetItemText(static_cast<int>(i), 1), std::to_wstring(kilobytes));
    }
}

TEST_F(DirvistaDlgTest, HeaderClicksSortAndTheDirectionAlternatesOverAllClicks) {
    drive.File(L"b\\f", 3 * 1024);
    drive.File(L"A\\f", 1 * 1024);
    drive.File(L"c\\f", 2 * 1024);
    MakeWindow();
    OpenAndWait(L"T:\\");

    ClickHeader(*dlg, 0);  // "Folder", ascending, ignoring case
    EXPECT_EQ(Column(*dlg, 0), (std::vector<std::wstring>{L"T:\\\\A", L"T:\\\\b", L"T:\\\\c"}));
    ClickHeader(*dlg, 1);  // "Size (KBytes)", descending
    EXPECT_EQ(Column(*dlg, 1), (std::vector<std::wstring>{L"3", L"2", L"1"}));
    ClickHeader(*dlg, 1);  // the same column again: ascending
    EXPECT_EQ(Column(*dlg, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    ClickHeader(*dlg, 0);  // descending
    EXPECT_EQ(Column(*dlg, 0), (std::vector<std::wstring>{L"T:\\\\c", L"T:\\\\b", L"T:\\\\A"}));
}

TEST_F(DirvistaDlgTest, ClickOnARowScansThatSubfolderAndBelowTheRowsNothing) {
    drive.File(L"a\\x\\f", 2048);
    drive.Folder(L"a\\y");
    drive.Folder(L"b");
    MakeWindow();
    HTREEITEM root = OpenAndWait(L"T:\\");
    const std::vector<std::wstring> before = Column(*dlg, 0);
    ASSERT_EQ(before.size(), 2u);

    // Below the last row: nothing starts and nothing changes.
    RECT last{};
    last.left = LVIR_BOUNDS;
    dlg->List().SendMessage(LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
    Click(dlg->List().m_hWnd, {last.left + 4, last.bottom + 10});
    EXPECT_FALSE(dlg->IsScanning());
    EXPECT_EQ(Column(*dlg, 0), before);
    EXPECT_EQ(dlg->GetExpandedItem(), root);

    const int rowOfA = static_cast<int>(std::find(before.begin(), before.end(), L"T:\\\\a") - before.begin());
    ClickRow(*dlg, rowOfA);
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    std::vector<std::wstring> rows = Column(*dlg, 0);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"T:\\\\a\\x", L"T:\\\\a\\y"}));
    EXPECT_EQ(dirvista::GetItemPath(dlg->Tree(), dlg->GetExpandedItem()), L"T:\\\\a");
    ExpectIdle();
}

HTREEITEM ChildNamed(CDirvistaDlg& dlg, HTREEITEM parent, const std::wstring& name) {
    for (HTREEITEM child = dlg.Tree().GetChildItem(parent); child; child = dlg.Tree().GetNextSiblingItem(child))
        if (dlg.Tree().GetItemText(child) == name) return child;
    return nullptr;
}

int RowOf(CDirvistaDlg& dlg, const std::wstring& path) {
    const std::vector<std::wstring> rows = Column(dlg, 0);
    const auto found = std::find(rows.begin(), rows.end(), path);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

std::vector<std::wstring> SortedRows(CDirvistaDlg& dlg) {
    std::vector<std::wstring> rows = Column(dlg, 0);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The tree notifies the expansion of an item it is asked to expand only the first time
// (TVIS_EXPANDEDONCE); a row click, and opening a folder, must scan all the same.
TEST_F(DirvistaDlgTest, RowClickScansASubfolderThatWasOpenedBefore) {
    drive.Folder(L"p\\a\\x\\deep");
    drive.Folder(L"p\\b\\y");
    MakeWindow();
    HTREEITEM p = OpenAndWait(L"T:\\p");
    ASSERT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a", L"T:\\\\p\\b"}));
    ClickRow(*dlg, RowOf(*dlg, L"T:\\\\p\\a"));
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    ASSERT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a\\x"}));

    // Closing and opening p again: p and a have been expanded once.
    dlg->Tree().Expand(p, TVE_COLLAPSE);
    testing_support::PumpPending();
    EXPECT_NE(dlg->Tree().GetItemState(p, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE, 0u);
    OpenAndWait(L"T:\\p");
    ASSERT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a", L"T:\\\\p\\b"}));
    EXPECT_EQ(dlg->GetExpandedPath(), L"T:\\\\p");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        HTREEITEM a = ChildNamed(*dlg, p, L"a");
        ASSERT_NE(a, nullptr);
        ClickRow(*dlg, RowOf(*dlg, L"T:\\\\p\\a"));
        ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
        EXPECT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a\\x"}));
        EXPECT_EQ(dlg->GetExpandedPath(), L"T:\\\\p\\a");
        EXPECT_EQ(dirvista::GetItemPath(dlg->Tree(), dlg->GetExpandedItem()), L"T:\\\\p\\a");
        // The level below a was read again: x shows its subfolder.
        HTREEITEM x = ChildNamed(*dlg, dlg->GetExpandedItem(), L"x");
        ASSERT_NE(x, nullptr);
        EXPECT_NE(ChildNamed(*dlg, x, L"deep"), nullptr);
        // Back to p's rows for the next round; a stays expanded, then is clicked again.
        dlg->Tree().Expand(p, TVE_COLLAPSE);
        testing_support::PumpPending();
        OpenAndWait(L"T:\\p");
        ASSERT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a", L"T:\\\\p\\b"}));
    }
}

// Collapsing an ancestor two levels up deletes the opened folder's item and inserts a new
// one. Under Wine a stale item handle only reads as empty; on Windows it is freed memory.
TEST_F(DirvistaDlgTest, OpenedFolderIsFoundAgainAfterAnAncestorReadsItsLevelAnew) {
    drive.Folder(L"p\\a\\x\\y");
    drive.Folder(L"p\\a\\z");
    MakeWindow();
    OpenAndWait(L"T:\\p\\a");
    ASSERT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a\\x", L"T:\\\\p\\a\\z"}));
    HTREEITEM root = dlg->Tree().GetRootItem();
    while (root && dlg->Tree().GetItemText(root) != L"T:\\") root = dlg->Tree().GetNextSiblingItem(root);
    ASSERT_NE(root, nullptr);

    dlg->Tree().Expand(root, TVE_COLLAPSE);  // re-reads the level below p: a is inserted anew
    testing_support::PumpPending();
    EXPECT_EQ(dirvista::GetItemPath(dlg->Tree(), dlg->GetExpandedItem()), L"T:\\\\p\\a");

    ClickRow(*dlg, RowOf(*dlg, L"T:\\\\p\\a\\x"));
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    EXPECT_EQ(SortedRows(*dlg), (std::vector<std::wstring>{L"T:\\\\p\\a\\x\\y"}));
    EXPECT_EQ(dirvista::GetItemPath(dlg->Tree(), dlg->GetExpandedItem()), L"T:\\\\p\\a\\x");
    ExpectIdle();
}

// Two folders opened one after the other before the first scan has disabled the tree: the
// list and the pie end up describing the second, the one the user opened last.
TEST_F(DirvistaDlgTest, SecondFolderOpenedBeforeTheFirstScanShowsIsTheOneShown) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\y\\f", 7000);
    WalkGate gate;
    MakeWindow();
    ASSERT_NE(dlg->OpenFolder(L"T:\\"), nullptr);
    // The first worker holds the scan lock; its start has not reached the window yet.
    ASSERT_TRUE(gate.WaitUntilEnteredWithoutPumping());
    ASSERT_TRUE(dlg->Tree().IsWindowEnabled());
    HTREEITEM a = dlg->OpenFolder(L"T:\\a");
    ASSERT_NE(a, nullptr);
    gate.Open();
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    ExpectIdle();
    EXPECT_EQ(dlg->GetExpandedPath(), L"T:\\\\a");
    EXPECT_EQ(dlg->GetExpandedItem(), a);
    EXPECT_EQ(Column(*dlg, 0), (std::vector<std::wstring>{L"T:\\\\a\\x"}));
    const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].label, L"T:\\\\a\\x");
    EXPECT_EQ(slices[0].size, 5000u);
}

TEST_F(DirvistaDlgTest, SecondExpansionDuringAScanChangesNothing) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\y\\f", 7000);
    WalkGate gate;
    MakeWindow();
    HTREEITEM root = Open(L"T:\\");
    ASSERT_TRUE(gate.WaitUntilEntered());
    ExpectScanning();

    HTREEITEM b = nullptr;
    for (HTREEITEM child = dlg->Tree().GetChildItem(root); child; child = dlg->Tree().GetNextSiblingItem(child))
        if (dlg->Tree().GetItemText(child) == L"b") b = child;
    ASSERT_NE(b, nullptr);
    dlg->Tree().Expand(b, TVE_EXPAND);
    // The second worker finds the lock taken and ends; the first is still held.
    ASSERT_TRUE(PumpUntil([this] { return dlg->PendingScanCount() == 1; }));
    ExpectScanning();

    gate.Open();
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    ExpectIdle();
    EXPECT_EQ(dlg->GetExpandedItem(), root);
    std::vector<std::wstring> rows = Column(*dlg, 0);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"T:\\\\a", L"T:\\\\b"}));
    // Each folder of the first scan is entered once (one walk per subfolder); a scan of b
    // would have entered b's subfolder once more.
    std::map<std::wstring, int> entered;
    for (const std::wstring& path : gate.Paths()) ++entered[path];
    EXPECT_EQ(entered, (std::map<std::wstring, int>{
                           {L"T:\\\\a", 1}, {L"T:\\\\a\\x", 1}, {L"T:\\\\b", 1}, {L"T:\\\\b\\y", 1}}));
}

// A folder that grows while the scan runs: its row shows the size its slice was drawn with,
// since each subfolder is walked once for both.
TEST_F(DirvistaDlgTest, SliceAndRowAgreeWhenAFolderChangesDuringTheScan) {
    drive.File(L"a\\f", 2048);
    drive.File(L"b\\f", 1024);
    std::wstring first;
    bool bGrown = false;
    auto previous = ScanWorker::ReplaceEnterDirectoryHook([&](const wchar_t* path, HANDLE) {
        // Once the first folder has been measured (the walk has moved on to the second), the
        // first gets 4 KB more.
        if (first.empty()) first = path;
        if (bGrown || first == path) return;
        bGrown = true;
        const std::wstring grows = first + L"\\late";
        HANDLE file = ::CreateFileW(grows.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        LARGE_INTEGER end{};
        end.QuadPart = 4096;
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
    });
    MakeWindow();
    HTREEITEM root = OpenAndWait(L"T:\\");
    ScanWorker::ReplaceEnterDirectoryHook(std::move(previous));
    EXPECT_TRUE(bGrown);
    const std::vector<std::wstring> order = ChildPaths(*dlg, root);
    const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
    ASSERT_EQ(slices.size(), order.size());
    ASSERT_EQ(dlg->List().GetItemCount(), static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(dlg->List().GetItemText(static_cast<int>(i), 1), std::to_wstring(slices[i].size >> 10));
    }
}

TEST_F(DirvistaDlgTest, CloseWithoutAScanEndsWithoutAQuestion) {
    drive.Folder(L"a");
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wp;
    };
    for (const Case& c : {Case{"close command", WM_SYSCOMMAND, SC_CLOSE}, Case{"WM_CLOSE", WM_CLOSE, 0}}) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes(IDNO);
        MakeWindow();
        dlg->SendMessage(c.msg, c.wp);
        EXPECT_TRUE(dlg->IsEnded());
        EXPECT_EQ(dlg->GetResult(), 1);
        EXPECT_TRUE(boxes.Calls().empty());
        dlg.reset();
    }
}

struct CloseCase {
    const char* name;
    UINT msg;
    WPARAM wp;
};

class DirvistaCloseDuringScanTest : public DirvistaDlgTest,
                                    public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DirvistaCloseDuringScanTest, NoLeavesTheScanRunning) {
    drive.File(L"a\\x\\f", 5000);
    drive.Folder(L"b");
    WalkGate gate;
    MessageBoxRecorder boxes(IDNO);
    MakeWindow();
    Open(L"T:\\");
    ASSERT_TRUE(gate.WaitUntilEntered());

    dlg->SendMessage(GetParam().msg, GetParam().wp);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, kCloseQuestion);
    EXPECT_EQ(boxes.Calls()[0].caption, L"Orvana Dirvista");
    EXPECT_EQ(boxes.Calls()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_FALSE(dlg->IsEnded());
    ExpectScanning();

    gate.Open();
    ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
    ExpectIdle();
    EXPECT_EQ(dlg->List().GetItemCount(), 2);
    EXPECT_FALSE(dlg->IsEnded());
}

TEST_P(DirvistaCloseDuringScanTest, YesClosesAtOnceAndTheWorkerStopsOnItsOwn) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\y\\f", 5000);
    WalkGate gate;  // never opened: only the stop request lets the walk go on
    MessageBoxRecorder boxes(IDYES);
    MakeWindow();
    Open(L"T:\\");
    ASSERT_TRUE(gate.WaitUntilEntered());

    dlg->SendMessage(GetParam().msg, GetParam().wp);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, kCloseQuestion);
    ExpectClosedAndTheWorkerGone(gate);
    EXPECT_EQ(dlg->List().GetItemCount(), 0);
    dlg.reset();
}

TEST_P(DirvistaCloseDuringScanTest, DestroyingTheWindowObjectMidScanWaitsForTheWorker) {
    drive.File(L"a\\x\\f", 5000);
    WalkGate gate;
    MessageBoxRecorder boxes(IDYES);
    MakeWindow();
    Open(L"T:\\");
    ASSERT_TRUE(gate.WaitUntilEntered());
    dlg->SendMessage(GetParam().msg, GetParam().wp);
    dlg.reset();  // at once: the worker is still in the walk
    EXPECT_FALSE(dirvista::IsScanMarkerPresent());
    EXPECT_TRUE(ScanLockIsFree());
}

// The real question, answered No from another thread as a user would. While a real box is
// up its own modal loop runs and the worker keeps reporting, which the recorder (answering at
// once) never shows. The scan is let go either while the box is up, ending before the answer,
// or only after the answer.
TEST_P(DirvistaCloseDuringScanTest, NoOnTheRealQuestionLetsTheScanEndWithEveryRowAndSlice) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\f", 3072);
    drive.Folder(L"c");
    const std::map<std::wstring, ULONGLONG> sizes = {
        {L"T:\\\\a", 5000}, {L"T:\\\\b", 3072}, {L"T:\\\\c", 0}};
    for (const bool bScanEndsUnderTheBox : {true, false}) {
        SCOPED_TRACE(bScanEndsUnderTheBox ? "scan ends while the box is up" : "scan goes on after No");
        WalkGate gate;
        MakeWindow();
        HTREEITEM root = Open(L"T:\\");
        ASSERT_TRUE(gate.WaitUntilEntered());
        {
            MessageBoxAnswerer answerer(::GetCurrentThreadId(), kDirvistaCaption, IDNO,
                                        [&gate, bScanEndsUnderTheBox] {
                                            if (!bScanEndsUnderTheBox) return true;
                                            gate.Open();
                                            return ScanLockIsFree();
                                        });
            dlg->SendMessage(GetParam().msg, GetParam().wp);
            ASSERT_TRUE(answerer.Found()) << "no question was shown; ended: " << dlg->IsEnded();
            ASSERT_TRUE(answerer.Answered()) << "the question went before it was answered";
            EXPECT_TRUE(answerer.ConditionHeld());
            EXPECT_EQ(answerer.Text(), kCloseQuestion);
        }
        EXPECT_FALSE(dlg->IsEnded());
        gate.Open();
        ASSERT_TRUE(PumpUntil([this] { return !dlg->IsScanning(); }, 60000));
        ExpectIdle();
        const std::vector<std::wstring> order = ChildPaths(*dlg, root);
        EXPECT_EQ(Column(*dlg, 0), order);
        const std::vector<Slice> slices = SlicesInScanOrder(dlg->Pie());
        ASSERT_EQ(slices.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            EXPECT_EQ(slices[i].label, order[i]);
            EXPECT_EQ(slices[i].size, std::max<ULONGLONG>(1, sizes.at(order[i])));
            EXPECT_EQ(dlg->List().GetItemText(static_cast<int>(i), 1),
                      std::to_wstring(sizes.at(order[i]) >> 10));
        }
        // And the window opens the next folder as before.
        OpenAndWait(L"T:\\a");
        EXPECT_EQ(Column(*dlg, 0), (std::vector<std::wstring>{L"T:\\\\a\\x"}));
        dlg.reset();
    }
}

// The real question answered Yes: the window ends at once and the worker stops by itself.
TEST_P(DirvistaCloseDuringScanTest, YesOnTheRealQuestionClosesAndTheWorkerStops) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\y\\f", 5000);
    WalkGate gate;  // never opened: only the stop request lets the walk go on
    MakeWindow();
    Open(L"T:\\");
    ASSERT_TRUE(gate.WaitUntilEntered());
    {
        MessageBoxAnswerer answerer(::GetCurrentThreadId(), kDirvistaCaption, IDYES);
        dlg->SendMessage(GetParam().msg, GetParam().wp);
        ASSERT_TRUE(answerer.Found()) << "no question was shown; ended: " << dlg->IsEnded();
        ASSERT_TRUE(answerer.Answered()) << "the question went before it was answered";
        EXPECT_EQ(answerer.Text(), kCloseQuestion);
    }
    ExpectClosedAndTheWorkerGone(gate);
    dlg.reset();
}

// A walk stuck inside one system call (a dead share, a hung device) never sees the stop
// request. After Yes the window goes at once, and the program must not wait for the walk
// without limit: the dialog object is gone within 2 s, so the process can end.
TEST_P(DirvistaCloseDuringScanTest, YesEndsPromptlyEvenWhenTheWalkIsStuck) {
    drive.File(L"a\\x\\f", 5000);
    struct Stuck {
        fw::KernelHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        fw::KernelHandle entered{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    };
    auto stuck = std::make_shared<Stuck>();
    auto previous = ScanWorker::ReplaceEnterDirectoryHook([stuck](const wchar_t*, HANDLE) {
        ::SetEvent(stuck->entered.Get());
        // Ignores the stop request; the bound only keeps the run from hanging without the mend.
        ::WaitForSingleObject(stuck->release.Get(), 6000);
    });
    MessageBoxRecorder boxes(IDYES);
    MakeWindow();
    Open(L"T:\\");
    ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(stuck->entered.Get(), 0) == WAIT_OBJECT_0; }));
    ScanWorker::ReplaceEnterDirectoryHook(std::move(previous));

    dlg->SendMessage(GetParam().msg, GetParam().wp);
    EXPECT_TRUE(dlg->IsEnded());
    const ULONGLONG begun = ::GetTickCount64();
    dlg.reset();
    EXPECT_LT(::GetTickCount64() - begun, 2000u);

    // The walk comes back and the worker lets go of the lock by itself.
    ::SetEvent(stuck->release.Get());
    EXPECT_TRUE(PumpUntil([] { return ScanLockIsFree() && !dirvista::IsScanMarkerPresent(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(Close, DirvistaCloseDuringScanTest,
                         ::testing::Values(CloseCase{"CloseCommand", WM_SYSCOMMAND, SC_CLOSE},
                                           CloseCase{"WmClose", WM_CLOSE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirvistaDlgTest, EnterAndEscapeDoNothing) {
    MakeWindow();
    dlg->SendMessage(WM_COMMAND, IDOK);
    dlg->SendMessage(WM_COMMAND, IDCANCEL);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        ::PostMessageW(dlg->List().m_hWnd, WM_KEYDOWN, key, 0);
        ::PostMessageW(dlg->List().m_hWnd, WM_KEYUP, key, 0);
    }
    testing_support::PumpPending();
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
}

SIZE ClientSize(HWND wnd) {
    RECT client{};
    ::GetClientRect(wnd, &client);
    return {client.right, client.bottom};
}

TEST_F(DirvistaDlgTest, WindowKeepsTheSmallestClientArea) {
    MakeWindow();
    MINMAXINFO info{};
    dlg->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT frame{0, 0, 750, 510};
    ::AdjustWindowRectEx(&frame, dlg->GetStyle(), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(dlg->m_hWnd, GWL_EXSTYLE)));
    EXPECT_EQ(info.ptMinTrackSize.x, frame.right - frame.left);
    EXPECT_EQ(info.ptMinTrackSize.y, frame.bottom - frame.top);

    SetClientSize(dlg->m_hWnd, 300, 200);
    const SIZE client = ClientSize(dlg->m_hWnd);
    EXPECT_GE(client.cx, 750);
    EXPECT_GE(client.cy, 510);
}

TEST_F(DirvistaDlgTest, ResizingMovesEachControlByItsFractions) {
    MakeWindow();
    SetClientSize(dlg->m_hWnd, 800, 560);
    struct Anchor {
        int id;
        int left, top, right, bottom;
    };
    const Anchor anchors[] = {
        {IDC_LOCATION_BOX, 0, 0, 0, 1}, {IDC_FOLDER_TREE, 0, 0, 0, 1}, {IDC_MAP_BOX, 0, 0, 1, 1},
        {IDC_PIE, 0, 1, 1, 1},          {IDC_FOLDER_LIST, 0, 0, 1, 1}, {IDC_PROGRESS, 0, 1, 1, 1},
    };
    std::map<int, RECT> before;
    for (const Anchor& a : anchors) before[a.id] = ControlRect(dlg->m_hWnd, a.id);
    const SIZE small = ClientSize(dlg->m_hWnd);

    SetClientSize(dlg->m_hWnd, 960, 700);
    const SIZE large = ClientSize(dlg->m_hWnd);
    const int dx = large.cx - small.cx;
    const int dy = large.cy - small.cy;
    ASSERT_GT(dx, 0);
    ASSERT_GT(dy, 0);
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(a.id);
        const RECT was = before[a.id];
        const RECT now = ControlRect(dlg->m_hWnd, a.id);
        EXPECT_EQ(now.left, was.left + a.left * dx);
        EXPECT_EQ(now.top, was.top + a.top * dy);
        EXPECT_EQ(now.right, was.right + a.right * dx);
        EXPECT_EQ(now.bottom, was.bottom + a.bottom * dy);
    }
}

}  // namespace
namespace {

// Steps run by a thread timer inside the modal loop of DoModal, as the program runs its window.
std::function<void()>* g_pModalScript = nullptr;
void CALLBACK RunModalScript(HWND, UINT, UINT_PTR, DWORD) {
    if (g_pModalScript) (*g_pModalScript)();
}

// The program's own way: the window runs modally (DoModal), the close command comes as a
// posted message, the real question is answered No while the worker keeps reporting, and
// afterwards the scan must have ended with every row and slice, and a second close (no scan
// running) ends the window.
TEST_F(DirvistaDlgTest, NoOnTheRealQuestionInTheModalWindowLetsTheScanEnd) {
    drive.File(L"a\\x\\f", 5000);
    drive.File(L"b\\f", 3072);
    drive.Folder(L"c");
    WalkGate gate;
    dlg = std::make_unique<CDirvistaDlg>();
    MessageBoxAnswerer answerer(::GetCurrentThreadId(), kDirvistaCaption, IDNO, [&gate] {
        gate.Open();
        return ScanLockIsFree();
    });
    int step = 0;
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    bool bTreeEnabled = false, bListEnabled = false, bProgressShown = true;
    int rows = 0;
    size_t slices = 0;
    std::function<void()> script = [&] {
        if (::GetTickCount64() > deadline) {
            dlg->EndDialog(-5);
            return;
        }
        if (step == 0 && dlg->m_hWnd && ::IsWindowVisible(dlg->m_hWnd)) {
            step = 1;
            dlg->OpenFolder(L"T:\\");
        } else if (step == 1 && !gate.Paths().empty()) {
            step = 2;
            ::PostMessageW(dlg->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (step == 2 && answerer.BoxGone() && !dlg->IsScanning()) {
            step = 3;
            bTreeEnabled = dlg->Tree().IsWindowEnabled();
            bListEnabled = dlg->List().IsWindowEnabled();
            bProgressShown = dlg->Progress().IsWindowVisible();
            rows = dlg->List().GetItemCount();
            slices = SlicesInScanOrder(dlg->Pie()).size();
            ::PostMessageW(dlg->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    };
    g_pModalScript = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &RunModalScript);
    const INT_PTR result = dlg->DoModal();
    ::KillTimer(nullptr, timer);
    g_pModalScript = nullptr;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(step, 3);
    EXPECT_TRUE(answerer.Answered());
    EXPECT_EQ(answerer.Text(), kCloseQuestion);
    EXPECT_TRUE(bTreeEnabled);
    EXPECT_TRUE(bListEnabled);
    EXPECT_FALSE(bProgressShown);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(slices, 3u);
}

}  // namespace
