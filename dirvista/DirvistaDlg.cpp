#include "dirvista/DirvistaDlg.h"

#include "dirvista/RowExport.h"
#include "dirvista/ShellExplore.h"
#include "dirvista/pie/SliceColors.h"
#include "framework/MessageBoxSeam.h"

#include <optional>

namespace {
constexpr UINT kRepaintNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
// How long the window, once closed, waits for its workers to notice the stop request.
constexpr DWORD kStopWaitMs = 1500;
}  // namespace

CDirvistaDlg::CDirvistaDlg() : CMainDialog({L"About Orvana Dirvista...", false}) {}

CDirvistaDlg::~CDirvistaDlg() {
    m_scan.Shutdown(kStopWaitMs);
    // A modeless window still exists here; it goes now, while this object can still handle
    // its last messages, and before the rows its list points at.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CDirvistaDlg::DoDataExchange() {
    Bind(IDC_MAP_BOX, m_boxMap);
    Bind(IDC_LOCATION_BOX, m_boxLocation);
    Bind(IDC_FOLDER_TREE, m_tree);
    Bind(IDC_PIE, m_pie);
    Bind(IDC_FOLDER_LIST, m_list);
    Bind(IDC_PROGRESS, m_progress);
}

BOOL CDirvistaDlg::OnInitDialog() {
    CMainDialog::OnInitDialog();

    for (dirvista::CCustomGroupBox* box : {&m_boxLocation, &m_boxMap}) {
        box->SetHeaderStyle(TRUE);
        box->SetFontSize(10);
        box->SetFontBold(TRUE);
    }

    AddAnchor(IDC_LOCATION_BOX, 0, 0, 0, 1);
    AddAnchor(IDC_FOLDER_TREE, 0, 0, 0, 1);
    AddAnchor(IDC_MAP_BOX, 0, 0, 1, 1);
    AddAnchor(IDC_PIE, 0, 1, 1, 1);
    AddAnchor(IDC_FOLDER_LIST, 0, 0, 1, 1);
    AddAnchor(IDC_PROGRESS, 0, 1, 1, 1);
    SetMinClientSize(750, 510);

    m_list.Setup();
    m_scan.Attach(m_hWnd);
    return TRUE;
}

bool CDirvistaDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnMessage<&CDirvistaDlg::OnSysCommand>(WM_SYSCOMMAND),
        fw::OnNotify<&CDirvistaDlg::OnItemExpanded>(IDC_FOLDER_TREE, TVN_ITEMEXPANDEDW),
        fw::OnMessage<&CDirvistaDlg::OnShowWindow>(WM_SHOWWINDOW),
        fw::OnMessage<&CDirvistaDlg::OnClose>(WM_CLOSE),
        fw::OnNotify<&CDirvistaDlg::OnClickList>(IDC_FOLDER_LIST, NM_CLICK),
        fw::OnNotify<&CDirvistaDlg::OnHeaderClick>(0, HDN_ITEMCLICKW),
        fw::OnNotify<&CDirvistaDlg::OnSelChangedTree>(IDC_FOLDER_TREE, TVN_SELCHANGEDW),
        fw::OnMessage<&CDirvistaDlg::OnScanReport>(dirvista::WM_SCAN_REPORT),
        fw::OnMessage<&CDirvistaDlg::OnDestroy>(WM_DESTROY),
        fw::OnTimer<&CDirvistaDlg::OnTimer>(),
        fw::OnMessage<&CDirvistaDlg::OnContextMenu>(WM_CONTEXTMENU),
        fw::OnMessage<&CDirvistaDlg::OnPieSliceClicked>(dirvista::WM_PIE_SLICE_CLICKED),
    };
    return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
           CMainDialog::OnWndMsg(msg, wp, lp, result);
}

bool CDirvistaDlg::OnSysCommand(WPARAM wp, LPARAM, LRESULT& result) {
    result = 0;
    if ((wp & 0xFFF0) == SC_CLOSE) {
        ConfirmClose();
        return true;
    }
    return false;
}

void CDirvistaDlg::ConfirmClose() {
    m_hCloseProbe.Reset(::OpenEventW(EVENT_MODIFY_STATE, FALSE, dirvista::kScanRunningEventName));
    if (!m_hCloseProbe) {
        EndDialog(1);
        return;
    }
    const int answer = fw::ShowMessageBox(
        m_hWnd,
        L"Load Folder Information process is in progress!\nAre you sure you want to abort and close the application?",
        kDirvistaCaption, MB_YESNO | MB_ICONQUESTION);
    m_hCloseProbe.Reset();
    if (answer != IDYES) return;
    // The worker stops at its next directory or batch of entries and is waited for when
    // this object goes; the window closes now.
    m_scan.Close();
    EndDialog(1);
}

// WM_CLOSE (Alt+F4 through the dialog manager, or a close sent by another program) asks
// exactly as the close command does.
void CDirvistaDlg::OnClose() { ConfirmClose(); }

bool CDirvistaDlg::OnDestroy(WPARAM, LPARAM, LRESULT&) {
    m_scan.Close();
    m_list.DetachRowImages();
    return false;
}

bool CDirvistaDlg::OnShowWindow(WPARAM, LPARAM, LRESULT& result) {
    result = Default();
    m_scan.RepaintPie();
    return true;
}

void CDirvistaDlg::OnItemExpanded(const NMTREEVIEWW& notification) {
    // The action may carry flags above the expand-or-collapse bits.
    if ((notification.action & (TVE_EXPAND | TVE_COLLAPSE)) != TVE_EXPAND) return;
    if (m_bOpeningPath || m_scan.IsClosed()) return;
    m_bExpandNotified = true;
    StartScan(notification.itemNew.hItem);
}

bool CDirvistaDlg::StartScan(HTREEITEM item) {
    return m_scan.Start(dirvista::GetItemPath(m_tree, item), m_tree.ChildPaths(item));
}

void CDirvistaDlg::ExpandAndScan(HTREEITEM item) {
    if (!item || !m_tree.ItemHasChildren(item)) return;
    m_bExpandNotified = false;
    m_tree.Expand(item, TVE_EXPAND);
    if (m_bExpandNotified || m_scan.IsClosed()) return;
    m_tree.RefreshLevelBelow(item);
    StartScan(item);
}

HTREEITEM CDirvistaDlg::GetExpandedItem() const {
    return m_strExpandedPath.empty() ? nullptr : m_tree.FindItemByPath(m_strExpandedPath);
}

LRESULT CDirvistaDlg::OnScanReport(WPARAM, LPARAM lp) {
    m_scan.OnScanReport(lp);
    return 0;
}

void CDirvistaDlg::OnScanStarted(const std::wstring& folderPath, size_t folderCount) {
    m_strExpandedPath = folderPath;
    m_progress.ShowWindow(SW_SHOWNORMAL);
    m_tree.EnableWindow(FALSE);
    m_list.EnableWindow(FALSE);
    m_pie.m_slices.Clear();
    m_list.StartOver(folderCount);
}

void CDirvistaDlg::AddSlice(size_t index, const std::wstring& path, ULONGLONG bytes) {
    m_pie.m_slices.Add(dirvista::SliceColor(index), bytes, path);
}

void CDirvistaDlg::AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes) {
    m_list.AddRow(index, folderCount, path, bytes);
}

// The bar only shows activity: it starts again when it passes its end.
void CDirvistaDlg::StepProgress(size_t steps) { m_progress.StepIt(steps); }

void CDirvistaDlg::RepaintPie() {
    if (m_pie.m_hWnd) m_pie.RedrawWindow(kRepaintNow);
}

bool CDirvistaDlg::ShowNewRows() { return m_list.ShowHeldRows(); }

// The last rows and the whole pie are drawn by the window's own painting, each as a
// message of its own, rather than both at once here: for thousands of subfolders each takes
// tens of milliseconds, and together they would hold up the window's other messages.
void CDirvistaDlg::OnScanFinished() {
    m_tree.EnableWindow(TRUE);
    m_list.EnableWindow(TRUE);
    m_list.ReleaseHeldRows();
    if (m_pie.m_hWnd) m_pie.RedrawWindow(RDW_INVALIDATE | RDW_ERASE);
    m_progress.ShowWindow(SW_HIDE);
}

void CDirvistaDlg::OnClickList(const NMITEMACTIVATE& click) {
    if (click.iItem >= 0) OpenRow(click.iItem);
}

void CDirvistaDlg::OpenRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    HTREEITEM parent = GetExpandedItem();
    if (!parent) return;
    // An ancestor's refresh may have inserted the folder anew, without its subfolders: they
    // are read again, and so is the level below the clicked one.
    if (!m_tree.GetChildItem(parent)) m_tree.InsertChildFolders(parent, m_strExpandedPath.c_str());
    const std::wstring text = m_list.GetItemText(row, 0);
    HTREEITEM child = m_tree.FindChildByPath(parent, text);
    if (!child) return;
    // As in OpenFolder: the level read below the child goes in without redrawing.
    fw::RedrawHold hold(m_tree.m_hWnd);
    if (!m_tree.GetChildItem(child)) m_tree.InsertChildFolders(child, text.c_str());
    ExpandAndScan(child);
}

void CDirvistaDlg::OnHeaderClick(const NMHEADERW& click) { m_list.SortByColumn(click.iItem); }

HTREEITEM CDirvistaDlg::OpenFolder(const std::wstring& path) {
    const std::optional<dirvista::FolderPathParts> parts = dirvista::SplitFolderPath(path);
    if (!m_hWnd || !parts) return nullptr;
    m_tree.FillDrivesIfPending();
    HTREEITEM item = nullptr;
    {
        // Every item the tree inserts while redrawing recomputes its scroll bars, which makes
        // opening a folder of thousands of subfolders take seconds; they go in together instead.
        fw::RedrawHold hold(m_tree.m_hWnd);
        m_bOpeningPath = true;
        item = m_tree.ExpandAncestors(*parts);
        m_bOpeningPath = false;
        if (item) {
            m_tree.SelectItem(item);
            if (!(m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED)) ExpandAndScan(item);
        }
    }
    if (item) m_tree.SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    return item;
}

BOOL CDirvistaDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && m_hWnd && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        if (msg->wParam == VK_F5) {
            Refresh();
            return TRUE;
        }
        if (msg->hwnd == m_list.m_hWnd) {
            if (msg->wParam == 'C' && ::GetKeyState(VK_CONTROL) < 0) {
                CopyRows();
                return TRUE;
            }
            // Without a selected row Enter goes on to the dialog, which ignores it.
            const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
            if (msg->wParam == VK_RETURN && selected >= 0) {
                OpenRow(selected);
                return TRUE;
            }
        }
    }
    return CResizeDialog::PreTranslateMessage(msg);
}

bool CDirvistaDlg::CopyRows() {
    return dirvista::PutTextOnClipboard(m_hWnd, dirvista::RowsAsText(m_list));
}

bool CDirvistaDlg::Refresh() {
    if (m_scan.IsClosed() || IsScanning()) return false;
    HTREEITEM item = GetExpandedItem();
    if (!item) return false;
    // The folder's own level is read anew, so that subfolders made or removed since are
    // found (and a folder left without any shows an empty list and pie), and the level below
    // it too, as opening it does. None of this is a new opening of a folder to scan.
    {
        fw::RedrawHold hold(m_tree.m_hWnd);
        m_bOpeningPath = true;
        m_tree.ReloadLevel(item, m_strExpandedPath);
        m_bOpeningPath = false;
    }
    return StartScan(item);
}

bool CDirvistaDlg::ExploreRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return false;
    return dirvista::ExploreFolder(m_hWnd, m_list.GetItemText(row, 0));
}

bool CDirvistaDlg::OnContextMenu(WPARAM wp, LPARAM lp, LRESULT& result) {
    if (reinterpret_cast<HWND>(wp) != m_list.m_hWnd) return false;
    result = 0;
    const dirvista::RowMenuChoice choice = dirvista::ChooseRowCommand(m_list, m_hWnd, lp);
    if (choice.command == IDM_COPY_ROWS) CopyRows();
    else if (choice.command == IDM_EXPLORE_ROW && choice.row >= 0) ExploreRow(choice.row);
    return true;
}

bool CDirvistaDlg::SelectRowOfFolder(const std::wstring& path) { return m_list.SelectRowOfFolder(path); }

LRESULT CDirvistaDlg::OnPieSliceClicked(WPARAM, LPARAM) {
    const std::wstring path = m_pie.ClickedSlicePath();
    if (!path.empty()) SelectRowOfFolder(path);
    return 0;
}
