#include <gtest/gtest.h>

#include "HandMadeDataObject.h"
#include "RedrawRecorder.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/RefPtr.h"
#include "renamory/gathering/BeginDragFiles.h"
#include "renamory/gathering/DragDropGlobals.h"
#include "renamory/gathering/MyDropTarget.h"
#include "renamory/gathering/RowPathIndex.h"
#include "support/DialogTemplate.h"
#include "support/Fixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using gathering_test::HandMadeDataObject;
using gathering_test::MakeHdrop;

constexpr int kFileListId = 1000;

// The main dialog's file list as far as drag and drop sees it: a single-selection report
// list with the two columns, on a dialog the drop target is registered with.
class FileListHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
                                      10, 10, 400, 150, dialog.m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFileListId)),
                                      nullptr, nullptr);
        ASSERT_TRUE(files.SubclassWindow(list));
        files.InsertColumn(0, L"Current Names", LVCFMT_LEFT, 270);
        files.InsertColumn(1, L"Modified Names", LVCFMT_LEFT, 270);
    }
    void TearDown() override {
        target.reset();
        ::DestroyWindow(dialog.m_hWnd);
        ::OleUninitialize();
    }

    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> rows;
        for (int i = 0; i < files.GetItemCount(); ++i) rows.push_back(files.GetItemText(i, 0));
        return rows;
    }
    void AddRows(const std::vector<std::wstring>& rows) {
        for (const auto& row : rows) files.InsertItem(files.GetItemCount(), row);
    }
    CMyDropTarget& Target() {
        if (!target) target = std::make_unique<CMyDropTarget>(&files);
        return *target;
    }
    // Drags `data` over the dialog and drops it, as OLE's loop calls a registered target.
    DWORD DragAndDrop(IDataObject* data, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
        IDropTarget* sink = Target().GetInterface();
        POINTL point{20, 20};
        DWORD effect = allowed;
        sink->DragEnter(data, MK_LBUTTON, point, &effect);
        effect = allowed;
        sink->DragOver(MK_LBUTTON, point, &effect);
        effect = allowed;
        sink->Drop(data, 0, point, &effect);
        return effect;
    }

    testing_support::EmptyDialogTemplate dialogTemplate{300, 200};
    fw::CDialog dialog{0};
    fw::CListCtrl files;
    std::unique_ptr<CMyDropTarget> target;
};

TEST_F(FileListHost, TheDialogItselfIsRegisteredOnce) {
    EXPECT_TRUE(Target().Register(dialog.m_hWnd));
    EXPECT_FALSE(Target().Register(dialog.m_hWnd));
    EXPECT_EQ(dialog.m_hWnd, Target().GetRegisteredWindow());
    // OLE refuses a second target for a window that is still registered.
    CMyDropTarget other(&files);
    EXPECT_FALSE(other.Register(dialog.m_hWnd));
}

TEST_F(FileListHost, FileDropsAreAcceptedAndTheListsOwnDragIsRefused) {
    struct Case {
        const char* name;
        bool hdrop;
        bool marker;
        bool text;
        DWORD effect;
    };
    const Case cases[] = {
        {"file drop", true, false, false, DROPEFFECT_COPY},
        {"file drop and text", true, false, true, DROPEFFECT_COPY},
        {"file drop from the list itself", true, true, false, DROPEFFECT_NONE},
        {"text only", false, false, true, DROPEFFECT_NONE},
        {"marker only", false, true, false, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.DeleteAllItems();
        HandMadeDataObject data;
        if (c.hdrop) data.Offer(CF_HDROP, MakeHdrop({L"C:\\windows\\win.ini"}));
        if (c.marker) data.Offer(g_cfInternalDrag, ::GlobalAlloc(GHND, 1));
        if (c.text) data.Offer(CF_UNICODETEXT, ::GlobalAlloc(GHND, 4));

        IDropTarget* sink = Target().GetInterface();
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        sink->DragEnter(&data, 0, POINTL{5, 5}, &effect);
        EXPECT_EQ(c.effect, effect);
        effect = DROPEFFECT_MOVE;  // the key state and the offered effects do not matter
        sink->DragOver(MK_CONTROL | MK_SHIFT, POINTL{6, 6}, &effect);
        EXPECT_EQ(c.effect, effect);
        sink->DragLeave();

        EXPECT_EQ(c.effect, DragAndDrop(&data));
        EXPECT_EQ(c.effect == DROPEFFECT_COPY ? 1 : 0, files.GetItemCount());
    }
}

TEST_F(FileListHost, DropsAppendInDropOrderAndSkipListedPathsWhateverTheirCase) {
    struct Case {
        const char* name;
        std::vector<std::wstring> listed;
        std::vector<std::wstring> dropped;
        std::vector<std::wstring> rows;
    };
    const Case cases[] = {
        {"onto an empty list", {}, {L"C:\\a.txt", L"C:\\b.txt"}, {L"C:\\a.txt", L"C:\\b.txt"}},
        {"the same path twice", {}, {L"C:\\a.txt", L"C:\\a.txt"}, {L"C:\\a.txt"}},
        {"differing only in case", {L"C:\\Data\\Report.TXT"}, {L"c:\\data\\report.txt"},
         {L"C:\\Data\\Report.TXT"}},
        {"accented letters in another case", {L"C:\\\u00c9t\u00e9.txt"}, {L"c:\\\u00e9T\u00c9.TXT"},
         {L"C:\\\u00c9t\u00e9.txt"}},
        {"several, one already listed", {L"C:\\z.txt", L"C:\\b.txt"},
         {L"C:\\a.txt", L"C:\\B.txt", L"C:\\c.txt"},
         {L"C:\\z.txt", L"C:\\b.txt", L"C:\\a.txt", L"C:\\c.txt"}},
        {"a longer name is not a duplicate", {L"C:\\a.txt"}, {L"C:\\a.txt2", L"C:\\a.tx"},
         {L"C:\\a.txt", L"C:\\a.txt2", L"C:\\a.tx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.DeleteAllItems();
        AddRows(c.listed);
        HandMadeDataObject data;
        data.Offer(CF_HDROP, MakeHdrop(c.dropped));
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), DragAndDrop(&data));
        EXPECT_EQ(c.rows, Rows());
        // Column 1 of new rows is empty, and rows carry no item data.
        for (int i = 0; i < files.GetItemCount(); ++i) {
            EXPECT_EQ(L"", files.GetItemText(i, 1));
            EXPECT_EQ(0, files.GetItemData(i));
        }
    }
}

TEST_F(FileListHost, AFolderBecomesOneRowAndTheListScrollsToItsLastRow) {
    testing_support::FixtureTree tree;
    const std::wstring folder = tree.Folder(L"photos");
    tree.File(L"photos\\inside.jpg", 3);
    std::vector<std::wstring> many;
    for (int i = 0; i < 60; ++i) many.push_back(L"C:\\listed\\" + std::to_wstring(i));
    AddRows(many);

    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({folder}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    ASSERT_EQ(61, files.GetItemCount());
    EXPECT_EQ(folder, files.GetItemText(60, 0));
    const int top = static_cast<int>(files.SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(files.SendMessage(LVM_GETCOUNTPERPAGE));
    EXPECT_GT(top, 0);
    EXPECT_GE(top + perPage, 61);
}

// Wine's shell does not report SFGAO_GHOSTED for hidden files, so the shell's answer is
// supplied here: what matters is what the drop does with it. Like the shell, the stand-in
// refuses SHGFI_USEFILEATTRIBUTES together with SHGFI_ATTRIBUTES.
DWORD_PTR GhostedWhenHidden(const wchar_t* path, DWORD, SHFILEINFOW* info, UINT, UINT flags) {
    if ((flags & SHGFI_USEFILEATTRIBUTES) && (flags & SHGFI_ATTRIBUTES)) return 0;
    *info = SHFILEINFOW{};
    if (flags & SHGFI_SYSICONINDEX) info->iIcon = 7;
    if ((flags & SHGFI_ATTRIBUTES) && std::wstring(path).find(L"hidden") != std::wstring::npos)
        info->dwAttributes = SFGAO_GHOSTED;
    return 1;
}

TEST_F(FileListHost, AGhostedItemIsShownCutAndRowsKeepTheirIconIndex) {
    // Real files, so that the per-type answers are used as for any ordinary drop.
    testing_support::FixtureTree tree;
    const std::wstring plain = tree.File(L"plain.txt", 1), hidden = tree.File(L"hidden.txt", 1);
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    Target().m_pfnGetFileInfo = &GhostedWhenHidden;
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({plain, hidden, L"C:\\no such folder\\hidden.doc"}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    ASSERT_EQ(3, files.GetItemCount());
    EXPECT_EQ(0u, files.GetItemState(0, LVIS_CUT));
    EXPECT_EQ(static_cast<UINT>(LVIS_CUT), files.GetItemState(1, LVIS_CUT));
    EXPECT_EQ(static_cast<UINT>(LVIS_CUT), files.GetItemState(2, LVIS_CUT));
    for (int row = 0; row < 3; ++row) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        files.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(7, item.iImage) << "row " << row;
    }
}

// With the real shell: each dropped file's row gets the icon and the cut state the shell gives
// for that file. (Wine's shell answers even the query Windows refuses, and reports no
// SFGAO_GHOSTED, so neither fault shows with it; the stand-in above shows them.)
TEST_F(FileListHost, DroppedFilesGetTheRealShellsIconAndAttributes) {
    testing_support::FixtureTree tree;
    const std::wstring plain = tree.File(L"letter.chm", 1), hidden = tree.File(L"secret.chm", 1);
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({plain, hidden}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    ASSERT_EQ(2, files.GetItemCount());
    for (int row = 0; row < 2; ++row) {
        const std::wstring path = row == 0 ? plain : hidden;
        SHFILEINFOW shell{};
        ASSERT_NE(0u, ::SHGetFileInfoW(path.c_str(), 0, &shell, sizeof(shell), SHGFI_SYSICONINDEX | SHGFI_ATTRIBUTES));
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        files.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(shell.iIcon, item.iImage) << "row " << row;
        EXPECT_EQ((shell.dwAttributes & SFGAO_GHOSTED) ? static_cast<UINT>(LVIS_CUT) : 0u,
                  files.GetItemState(row, LVIS_CUT));
    }
}

TEST_F(FileListHost, LongPathsAreLeftOutAndCountedNeverCut) {
    testing_support::MessageBoxRecorder boxes;
    testing_support::FixtureTree tree;
    // Cut to 259 characters, this path would name an existing folder, which Start would rename.
    const std::wstring folder = tree.Folder(std::wstring(259 - tree.Root().size() - 1, L'f'));
    ASSERT_EQ(259u, folder.size());
    const std::wstring longPath = folder + L"\\inner.txt";
    const std::wstring other = L"C:\\" + std::wstring(300, L'n');
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({longPath, L"C:\\short.txt", other}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\short.txt"}, Rows());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"2 dropped files were not added: their paths are longer than 259 characters.", boxes.Calls()[0].text);
    EXPECT_EQ(L"Orvana Renamory", boxes.Calls()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Calls()[0].style);

    boxes.Clear();
    HandMadeDataObject one;
    one.Offer(CF_HDROP, MakeHdrop({longPath}));
    Target().AddDroppedFiles(&one);
    EXPECT_EQ(std::vector<std::wstring>{L"1 dropped file was not added: its path is longer than 259 characters."},
              boxes.Texts());
}

// Dropped from another program, which waits for the drop call to return: the message comes
// after that, not while the other program is held.
TEST_F(FileListHost, ADropsMessageWaitsUntilTheDropHasReturned) {
    testing_support::MessageBoxRecorder boxes;
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({L"C:\\" + std::wstring(300, L'n'), L"C:\\short.txt"}));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), DragAndDrop(&data));
    EXPECT_TRUE(boxes.Calls().empty()) << "shown while the drop call was still running";
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !boxes.Calls().empty(); }));
    EXPECT_EQ(std::vector<std::wstring>{L"1 dropped file was not added: its path is longer than 259 characters."},
              boxes.Texts());
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\short.txt"}, Rows());
}

TEST_F(FileListHost, PathsThatAreNoFileSystemPathsAreNotListed) {
    testing_support::MessageBoxRecorder boxes;
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({L"\\\\.\\PhysicalDrive0", L"relative.txt", L"\\root.txt", L"C:\\kept.txt",
                                    L"\\\\?\\C:\\verbatim.txt", L"\\\\server\\share\\kept.txt"}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\kept.txt", L"\\\\server\\share\\kept.txt"}), Rows());
}

TEST_F(FileListHost, ADropStopsAtItsLimitAndSaysSo) {
    testing_support::MessageBoxRecorder boxes;
    Target().m_nMaxPaths = 3;
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({L"C:\\1", L"C:\\2", L"C:\\3", L"C:\\4"}));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\1", L"C:\\2", L"C:\\3"}), Rows());
    EXPECT_EQ(std::vector<std::wstring>{L"A drop can add at most 3 files. The files after those were not added."},
              boxes.Texts());
}

TEST_F(FileListHost, DataWithoutAFileDropAddsNothing) {
    HandMadeDataObject data;
    data.Offer(CF_UNICODETEXT, ::GlobalAlloc(GHND, 4));
    EXPECT_FALSE(Target().AddDroppedFiles(&data));
    EXPECT_EQ(0, files.GetItemCount());
}

// The index replaces the list view's own search; it must give the same answers.
TEST_F(FileListHost, TheCaseBlindIndexAgreesWithTheListViewsSearch) {
    const std::vector<std::wstring> rows = {
        L"C:\\Data\\Report.TXT", L"C:\\\u00c9t\u00e9\\\u00c5se.doc", L"C:\\stra\u00dfe.txt",
        L"C:\\\u0391\u03b8\u03ae\u03bd\u03b1.txt", L"C:\\a b.txt", L"C:\\I.txt"};
    AddRows(rows);
    const std::vector<std::wstring> probes = {
        L"c:\\data\\report.txt", L"C:\\DATA\\REPORT.TXT", L"C:\\Data\\Report.TXT ", L"C:\\Data\\Repor.TXT",
        L"c:\\\u00e9t\u00c9\\\u00e5SE.DOC", L"C:\\ete\\Ase.doc", L"C:\\STRASSE.TXT", L"C:\\STRA\u00dfE.TXT",
        L"c:\\\u03b1\u03b8\u0397\u039d\u0391.TXT", L"C:\\A B.TXT", L"C:\\AB.txt", L"c:\\i.TXT",
        L"C:\\\u0131.txt", L""};
    CRowPathIndex index(files, CRowPathIndex::Comparison::IgnoreCase);
    CRowPathIndex exact(files, CRowPathIndex::Comparison::Exact);
    for (const std::wstring& probe : probes) {
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = probe.c_str();
        const bool listViewFinds =
            files.SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)) != -1;
        EXPECT_EQ(listViewFinds, index.Contains(probe)) << "probe #" << (&probe - probes.data());
        bool exactly = false;
        for (const auto& row : rows) exactly = exactly || row == probe;
        EXPECT_EQ(exactly, exact.Contains(probe)) << "probe #" << (&probe - probes.data());
    }
}

// --- dragging rows out ---

std::vector<unsigned char> Bytes(HGLOBAL block) {
    fw::GlobalLockGuard lock(block);
    const auto* p = static_cast<const unsigned char*>(lock.Get());
    return std::vector<unsigned char>(p, p + ::GlobalSize(block));
}

std::vector<unsigned char> ExpectedDropBlock(const std::vector<std::wstring>& paths) {
    std::vector<unsigned char> bytes = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    for (const auto& path : paths) {
        for (wchar_t c : path) {
            bytes.push_back(static_cast<unsigned char>(c & 0xFF));
            bytes.push_back(static_cast<unsigned char>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

TEST(DropFilesBlock, IsTheHeaderThenEachWidePathWithItsZeroThenOneMoreZero) {
    const std::vector<std::vector<std::wstring>> cases = {
        {L"C:\\a.txt"},
        {L"C:\\Data\\one.txt", L"D:\\\u00e9\u20ac.doc"},
        {},
    };
    for (const auto& paths : cases) {
        fw::GlobalHandle block = BuildDropFilesBlock(paths);
        ASSERT_TRUE(block);
        EXPECT_EQ(ExpectedDropBlock(paths), Bytes(block.Get()));
        EXPECT_NE(0u, ::GlobalFlags(block.Get()) & GMEM_DDESHARE);
    }
}

TEST_F(FileListHost, BeginDragOffersTheSelectedPathAndTheMarker) {
    AddRows({L"C:\\first.txt", L"C:\\Data\\second file.txt", L"C:\\third.txt"});
    files.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    std::vector<unsigned char> offered;
    SIZE_T markerSize = 0;
    fw::DropEffect allowedSeen = 0;
    auto loop = [&](fw::COleDataSource& source, fw::DropEffect allowed) -> fw::DropEffect {
        allowedSeen = allowed;
        IDataObject* data = source.GetInterface();
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            offered = Bytes(medium.hGlobal);
            ::ReleaseStgMedium(&medium);
        }
        format.cfFormat = g_cfInternalDrag;
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            markerSize = ::GlobalSize(medium.hGlobal);
            ::ReleaseStgMedium(&medium);
        }
        return DROPEFFECT_NONE;
    };
    NMLISTVIEW begin{};
    begin.hdr.hwndFrom = files.m_hWnd;
    begin.hdr.idFrom = kFileListId;
    begin.hdr.code = LVN_BEGINDRAG;
    begin.iItem = 1;
    LRESULT result = 99;
    OnBeginDragFiles(files, &begin, &result, loop);
    EXPECT_EQ(0, result);
    EXPECT_EQ(static_cast<fw::DropEffect>(DROPEFFECT_COPY | DROPEFFECT_MOVE), allowedSeen);
    EXPECT_EQ(ExpectedDropBlock({L"C:\\Data\\second file.txt"}), offered);
    EXPECT_EQ(1u, markerSize);
}

TEST_F(FileListHost, TheDragsEffectDecidesWhetherTheRowLeaves) {
    testing_support::FixtureTree tree;
    const std::wstring present = tree.File(L"present.txt", 1);
    const std::wstring gone = tree.Path(L"gone.txt");
    const std::wstring folderGone = tree.Path(L"no such folder\\gone.txt");
    struct Case {
        const char* name;
        fw::DropEffect effect;
        std::wstring path;
        bool isNT;
        bool leaves;
    };
    const Case cases[] = {
        {"copied", DROPEFFECT_COPY, present, true, true},
        {"moved", DROPEFFECT_MOVE, present, true, true},
        {"no effect, the file is still there", DROPEFFECT_NONE, present, true, false},
        {"no effect, the file is gone", DROPEFFECT_NONE, gone, true, true},
        {"no effect, a folder on the way is gone", DROPEFFECT_NONE, folderGone, true, false},
        {"no effect, file gone, not NT", DROPEFFECT_NONE, gone, false, false},
        {"linked", DROPEFFECT_LINK, gone, true, false},
    };
    const bool wasNT = g_bIsNT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.DeleteAllItems();
        AddRows({L"C:\\above.txt", c.path, L"C:\\below.txt"});
        files.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        g_bIsNT = c.isNT;
        LRESULT result = 99;
        OnBeginDragFiles(files, nullptr, &result, [&](fw::COleDataSource&, fw::DropEffect) { return c.effect; });
        g_bIsNT = wasNT;
        const std::vector<std::wstring> expected =
            c.leaves ? std::vector<std::wstring>{L"C:\\above.txt", L"C:\\below.txt"}
                     : std::vector<std::wstring>{L"C:\\above.txt", c.path, L"C:\\below.txt"};
        EXPECT_EQ(expected, Rows());
        EXPECT_EQ(0, result);
    }
}

TEST_F(FileListHost, EveryLeavingSelectedRowGoesWhenSeveralAreSelected) {
    // The main dialog's list allows one selection; the walk still copes with several.
    files.ModifyStyle(LVS_SINGLESEL, 0);
    AddRows({L"C:\\0", L"C:\\1", L"C:\\2", L"C:\\3"});
    for (int row : {0, 1, 3}) files.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<unsigned char> offered;
    OnBeginDragFiles(files, nullptr, nullptr, [&](fw::COleDataSource& source, fw::DropEffect) {
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (SUCCEEDED(source.GetInterface()->GetData(&format, &medium))) {
            offered = Bytes(medium.hGlobal);
            ::ReleaseStgMedium(&medium);
        }
        return static_cast<fw::DropEffect>(DROPEFFECT_MOVE);
    });
    EXPECT_EQ(ExpectedDropBlock({L"C:\\0", L"C:\\1", L"C:\\3"}), offered);
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\2"}, Rows());
}

// With the platform's own drag loop: a row dropped back onto its own dialog is refused, the
// file still exists, so the row stays.
class CountingDropTarget : public CMyDropTarget {
public:
    using CMyDropTarget::CMyDropTarget;
    int enters = 0;
    fw::DropEffect OnDragEnter(HWND wnd, IDataObject* data, DWORD keys, POINT point) override {
        ++enters;
        return CMyDropTarget::OnDragEnter(wnd, data, keys, point);
    }
};

TEST_F(FileListHost, ARowDroppedBackOntoItsOwnDialogIsRefusedAndStays) {
    testing_support::FixtureTree tree;
    const std::wstring file = tree.File(L"stay.txt", 1);
    CountingDropTarget own(&files);
    ASSERT_TRUE(own.Register(dialog.m_hWnd));
    // Above the windows other tests (run alongside) may show where the cursor goes.
    ::SetWindowPos(dialog.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RECT r{};
    ::GetWindowRect(files.m_hWnd, &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::SetCursorPos(centre.x, centre.y);
    ASSERT_EQ(dialog.m_hWnd, ::GetAncestor(::WindowFromPoint(centre), GA_ROOT));
    AddRows({file});
    files.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    fw::DropEffect effect = 99;
    OnBeginDragFiles(files, nullptr, nullptr, [&](fw::COleDataSource& source, fw::DropEffect allowed) {
        effect = RunPlatformDragLoop(source, allowed);
        return effect;
    });
    EXPECT_EQ(1, own.enters);
    EXPECT_EQ(static_cast<fw::DropEffect>(DROPEFFECT_NONE), effect);
    EXPECT_EQ(std::vector<std::wstring>{file}, Rows());
    own.Revoke();
}

// Memory running out in the middle of a drop (here: the shell query of the third file) ends
// that drop with a message; the rows already in stay.
DWORD_PTR OutOfMemoryOnTheThirdFile(const wchar_t*, DWORD, SHFILEINFOW* info, UINT, UINT flags) {
    static int calls = 0;
    if ((flags & SHGFI_SYSICONINDEX) && ++calls == 3) {
        calls = 0;
        throw std::bad_alloc();
    }
    *info = SHFILEINFOW{};
    return 1;
}

TEST_F(FileListHost, RunningOutOfMemoryEndsTheDropWithAMessage) {
    testing_support::MessageBoxRecorder boxes;
    Target().m_pfnGetFileInfo = &OutOfMemoryOnTheThirdFile;
    HandMadeDataObject data;
    // Paths that do not exist are asked of the shell one by one.
    data.Offer(CF_HDROP, MakeHdrop({L"C:\\gone\\1.a", L"C:\\gone\\2.b", L"C:\\gone\\3.c", L"C:\\gone\\4.d"}));
    EXPECT_TRUE(Target().AddDroppedFiles(&data));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\gone\\1.a", L"C:\\gone\\2.b"}), Rows());
    EXPECT_EQ(std::vector<std::wstring>{
                  L"Not enough memory to add all the dropped files. The files added so far stay in the list."},
              boxes.Texts());
}

// A long drop lets the window frame's messages through as rows go in: asked to close, the
// drop stops there (the rows added so far stay, no message); what is meant for the dialog's
// controls waits until the drop is done. (Moving by the title bar is the frame's own modal
// loop, which cannot be driven here; it rides on the same non-client messages.)
TEST_F(FileListHost, ALongDropStopsWhenTheDialogIsAskedToClose) {
    testing_support::MessageBoxRecorder boxes;
    std::vector<std::wstring> many;
    for (int i = 0; i < 2000; ++i) many.push_back(L"C:\\drop\\" + std::to_wstring(i) + L".txt");
    Target().m_nPumpIntervalMs = 0;
    constexpr int kSomeButton = 4242;
    ::PostMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(kSomeButton, BN_CLICKED), 0);
    ::PostMessageW(dialog.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop(many));
    ASSERT_TRUE(Target().AddDroppedFiles(&data));
    const int rows = files.GetItemCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 2000) << "the close request was seen while rows went in";
    EXPECT_TRUE(boxes.Calls().empty());
    MSG waiting{};
    EXPECT_TRUE(::PeekMessageW(&waiting, dialog.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        << "a control's click waits for the drop";

    // Without a close request the whole drop goes in.
    files.DeleteAllItems();
    HandMadeDataObject again;
    again.Offer(CF_HDROP, MakeHdrop(many));
    ASSERT_TRUE(Target().AddDroppedFiles(&again));
    EXPECT_EQ(2000, files.GetItemCount());
}

// --- lifetimes follow the reference count ---

class WatchedDropTarget : public CMyDropTarget {
public:
    WatchedDropTarget(fw::CListCtrl* list, bool* destroyed) : CMyDropTarget(list), m_destroyed(destroyed) {}
    ~WatchedDropTarget() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// A drag that hovers while the dialog closes: the registration revokes the target and lets
// go, the list is destroyed, and the drag, still holding the target, goes on calling it. It
// reaches a living target that no longer touches the list; the last Release deletes it.
TEST_F(FileListHost, ADragThatOutlivesTheDialogReachesNoFreedMemory) {
    // A dialog and list of its own, destroyed while the drag goes on.
    HWND closing = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    auto list = std::make_unique<fw::CListCtrl>();
    ASSERT_TRUE(list->SubclassWindow(::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 200, 100,
                                                       closing, nullptr, nullptr, nullptr)));
    list->InsertColumn(0, L"Current Names", LVCFMT_LEFT, 100);
    bool destroyed = false;
    IDropTarget* heldByTheDrag = nullptr;
    {
        auto registration = fw::MakeRef<WatchedDropTarget>(list.get(), &destroyed);
        ASSERT_TRUE(registration->Register(closing));
        heldByTheDrag = registration->GetInterface();
        heldByTheDrag->AddRef();
        HandMadeDataObject hovering;
        hovering.Offer(CF_HDROP, MakeHdrop({L"C:\\a.txt"}));
        DWORD effect = DROPEFFECT_COPY;
        heldByTheDrag->DragEnter(&hovering, MK_LBUTTON, POINTL{20, 20}, &effect);
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
        // What the dialog's registration does when its window is destroyed.
        registration->Revoke();
    }
    ASSERT_FALSE(destroyed);
    ::DestroyWindow(closing);
    list.reset();

    HandMadeDataObject data;
    data.Offer(CF_HDROP, MakeHdrop({L"C:\\b.txt"}));
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, heldByTheDrag->DragOver(MK_LBUTTON, POINTL{20, 20}, &effect));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, heldByTheDrag->Drop(&data, 0, POINTL{20, 20}, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect) << "nothing was added";
    EXPECT_EQ(0u, heldByTheDrag->Release());
    EXPECT_TRUE(destroyed);
}

// A drop target that keeps the data object after the drop (as Explorer may, to copy in the
// background) and reads it once the drag handler has ended.
TEST_F(FileListHost, ATargetThatKeepsTheDraggedDataCanStillReadIt) {
    AddRows({L"C:\\Data\\kept.txt"});
    files.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    IDataObject* kept = nullptr;
    OnBeginDragFiles(files, nullptr, nullptr, [&](fw::COleDataSource& source, fw::DropEffect) {
        kept = source.GetInterface();
        kept->AddRef();
        return static_cast<fw::DropEffect>(DROPEFFECT_NONE);
    });
    ASSERT_TRUE(kept);
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(S_OK, kept->GetData(&format, &medium));
    EXPECT_EQ(ExpectedDropBlock({L"C:\\Data\\kept.txt"}), Bytes(medium.hGlobal));
    ::ReleaseStgMedium(&medium);
    EXPECT_EQ(0u, kept->Release()) << "the last reference";
}

// A drop holds the list's drawing while rows go in, and gives it back however the drop
// ends: all rows in, out of memory part way, or stopped by a close request.
TEST_F(FileListHost, TheListDrawsAgainHoweverTheDropEnds) {
    testing_support::MessageBoxRecorder boxes;
    enum class Ending { Complete, OutOfMemory, CloseAsked };
    for (const Ending ending : {Ending::Complete, Ending::OutOfMemory, Ending::CloseAsked}) {
        files.DeleteAllItems();
        target.reset();
        std::vector<std::wstring> paths;
        for (int i = 0; i < 600; ++i) paths.push_back(L"C:\\gone\\" + std::to_wstring(i) + L".txt");
        if (ending == Ending::OutOfMemory) Target().m_pfnGetFileInfo = &OutOfMemoryOnTheThirdFile;
        if (ending == Ending::CloseAsked) {
            Target().m_nPumpIntervalMs = 0;
            ::PostMessageW(dialog.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        const gathering_test::RedrawRecorder redraw(files.m_hWnd);
        HandMadeDataObject data;
        data.Offer(CF_HDROP, MakeHdrop(paths));
        EXPECT_TRUE(Target().AddDroppedFiles(&data));
        const int rows = files.GetItemCount();
        EXPECT_GT(rows, 0);
        EXPECT_EQ(ending == Ending::Complete, rows == 600) << rows;
        EXPECT_TRUE(redraw.HeldAndGivenBack()) << static_cast<int>(ending) << ": " << redraw.Seen().size();
    }
}

}  // namespace
