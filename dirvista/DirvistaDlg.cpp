#include "dirvista/DirvistaDlg.h"

#include "framework/Dpi.h"

#include "dirvista/RowExport.h"
#include "dirvista/ShellExplore.h"
#include "dirvista/pie/SliceColors.h"
#include "dirvista/scan/SliceImageStrip.h"
#include "framework/MessageBoxSeam.h"

#include <algorithm>
#include <cwchar>
#include <utility>

using dirvista::FolderRow;
using dirvista::ScanEvent;
using dirvista::ScanReport;
using dirvista::ScanWorker;

namespace {
constexpr UINT kRepaintNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr size_t kReportsPerTake = 64;
constexpr ULONGLONG kReportBudgetMs = 10;
// While a worker keeps reporting, its reports are collected this often rather than on a
// wake-up per report: a folder of small subfolders gives hundreds of reports a second.
constexpr UINT_PTR kReportTimer = 0x5033;
constexpr UINT kReportCollectMs = 50;
// How long the window, once closed, waits for its workers to notice the stop request.
constexpr DWORD kStopWaitMs = 1500;

// Splits "C:\a\b" (or the tree's form "C:\\a\b") into the drive root "C:\" and the names
// below it.
bool SplitFolderPath(const std::wstring& path, std::wstring& root, std::vector<std::wstring>& names) {
    if (path.size() < 2 || path[1] != L':') return false;
    root = path.substr(0, 2) + L'\\';
    names.clear();
    size_t start = 2;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

HTREEITEM FindChildNamed(const fw::CTreeCtrl& tree, HTREEITEM parent, const std::wstring& name) {
    HTREEITEM child = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    for (; child; child = tree.GetNextSiblingItem(child)) {
        // File names compare without case on Windows.
        if (_wcsicmp(tree.GetItemText(child).c_str(), name.c_str()) == 0) return child;
    }
    return nullptr;
}
}  // namespace

CDirvistaDlg::CDirvistaDlg() : CMainDialog({L"About Orvana Dirvista...", false}) {}

CDirvistaDlg::~CDirvistaDlg() {
    m_bClosing = true;
    StopScans();
    // Each worker is waited for; what it sends meanwhile is carried out (and ignored, since
    // the window is closing), so the wait cannot lock up. But a walk stuck inside one system
    // call (a dead network share, a hung device) does not see the stop request: such a
    // worker is left to the end of the process, with its object, rather than keeping the
    // program (and its single-instance mutex) alive without limit.
    const ULONGLONG deadline = ::GetTickCount64() + kStopWaitMs;
    for (auto& worker : m_scanWorkers) {
        const ULONGLONG now = ::GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        if (!worker->WaitForEnd(left)) static_cast<void>(worker.release());
    }
    m_scanWorkers.clear();
    m_pActiveScan = nullptr;
    // A modeless window still exists here; it goes now, while this object can still handle
    // its last messages, and before the rows its list points at.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_rows.clear();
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

    m_list.InsertColumn(0, L"Folder", LVCFMT_LEFT, 420);
    m_list.InsertColumn(1, L"Size (KBytes)", LVCFMT_RIGHT, 100);
    const int iconSide = fw::ScaleForDpi(16, fw::WindowDpi(m_hWnd));
    m_rowImages.Create(iconSide, iconSide, ILC_COLOR32 | ILC_MASK, 1, 1);

    dirvista::g_sortDescending = false;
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
        fw::OnMessage<&CDirvistaDlg::OnTimer>(WM_TIMER),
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
    m_bClosing = true;
    StopScans();
    m_pActiveScan = nullptr;
    EndDialog(1);
}

// WM_CLOSE (Alt+F4 through the dialog manager, or a close sent by another program) asks
// exactly as the close command does.
void CDirvistaDlg::OnClose() { ConfirmClose(); }

bool CDirvistaDlg::OnDestroy(WPARAM, LPARAM, LRESULT&) {
    m_bClosing = true;
    StopScans();
    // The list was not made to share its image lists, so it would destroy the row icons
    // that m_rowImages still owns.
    if (m_list.m_hWnd) m_list.SetImageList(nullptr, LVSIL_SMALL);
    return false;
}

bool CDirvistaDlg::OnShowWindow(WPARAM, LPARAM, LRESULT& result) {
    result = Default();
    RepaintPie();
    return true;
}

void CDirvistaDlg::OnSelChangedTree(NMHDR*, LRESULT* result) { *result = 0; }

void CDirvistaDlg::OnItemExpanded(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* notification = reinterpret_cast<const NMTREEVIEWW*>(header);
    // The action may carry flags above the expand-or-collapse bits.
    if ((notification->action & (TVE_EXPAND | TVE_COLLAPSE)) != TVE_EXPAND) return;
    if (m_bOpeningPath || m_bClosing) return;
    m_bExpandNotified = true;
    StartScan(notification->itemNew.hItem);
}

void CDirvistaDlg::StartScan(HTREEITEM item) {
    ForgetEndedScans();
    std::vector<std::wstring> folders;
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
        folders.push_back(dirvista::GetItemPath(m_tree, child));
    auto worker = std::make_unique<ScanWorker>(m_hWnd, dirvista::GetItemPath(m_tree, item), std::move(folders));
    // Started even while another scan runs: it then finds the scan lock taken and gives up
    // without changing anything. But while no scan has taken the window yet (the tree is
    // still enabled), the folders opened before this one were opened only a moment ago and
    // the user has moved on: their workers stop, and this one takes the lock after them.
    if (!m_pActiveScan) {
        for (const auto& earlier : m_scanWorkers)
            if (!earlier->HasEnded()) worker->Supersede(*earlier);
    }
    if (worker->Start()) m_scanWorkers.push_back(std::move(worker));
}

void CDirvistaDlg::ExpandAndScan(HTREEITEM item) {
    if (!item || !m_tree.ItemHasChildren(item)) return;
    m_bExpandNotified = false;
    m_tree.Expand(item, TVE_EXPAND);
    if (m_bExpandNotified || m_bClosing) return;
    m_tree.RefreshLevelBelow(item);
    StartScan(item);
}

HTREEITEM CDirvistaDlg::GetExpandedItem() const {
    return m_strExpandedPath.empty() ? nullptr : FindItemByPath(m_strExpandedPath);
}

HTREEITEM CDirvistaDlg::FindItemByPath(const std::wstring& path) const {
    if (!m_tree.m_hWnd) return nullptr;
    HTREEITEM item = m_tree.GetRootItem();
    std::wstring itemPath;
    std::wstring prefix;  // the path of the current item's parent
    while (item) {
        itemPath = prefix.empty() ? m_tree.GetItemText(item) : prefix + L'\\' + m_tree.GetItemText(item);
        if (itemPath == path) return item;
        const bool bAncestor = path.size() > itemPath.size() + 1 && path.starts_with(itemPath) &&
                               path[itemPath.size()] == L'\\';
        if (bAncestor) {
            prefix = itemPath;
            item = m_tree.GetChildItem(item);
        } else {
            item = m_tree.GetNextSiblingItem(item);
        }
    }
    return nullptr;
}

// A wake-up from a worker: its reports are taken now, and from then on at the pace of the
// collecting timer until the worker goes quiet.
LRESULT CDirvistaDlg::OnScanReport(WPARAM, LPARAM lp) {
    const auto found = std::find_if(m_scanWorkers.begin(), m_scanWorkers.end(),
                                    [lp](const std::unique_ptr<ScanWorker>& worker) {
                                        return reinterpret_cast<LPARAM>(worker.get()) == lp;
                                    });
    if (found == m_scanWorkers.end()) return 0;
    TakeReports(**found);
    if (!m_bCollectingReports)
        m_bCollectingReports = ::SetTimer(m_hWnd, kReportTimer, kReportCollectMs, nullptr) != 0;
    // Without the timer every report wakes the window again.
    if (!m_bCollectingReports) (*found)->ReleaseWake();
    return 0;
}

void CDirvistaDlg::CollectReports() {
    bool bStillReporting = false;
    for (size_t i = 0; i < m_scanWorkers.size(); ++i) {
        ScanWorker& worker = *m_scanWorkers[i];
        if (TakeReports(worker) || !worker.ReleaseWake()) bStillReporting = true;
    }
    if (!bStillReporting) {
        ::KillTimer(m_hWnd, kReportTimer);
        m_bCollectingReports = false;
    }
}

// Takes the waiting reports of a worker; true when there were any. Slices that arrive
// together are drawn by one repaint, and repaints are spaced so that painting a pie of
// thousands of slices cannot take most of the window's time; when measuring is slower than
// painting, which is the usual case, each slice gets its own repaint at once. The work per
// call is bounded so the window stays responsive; what is left is taken after a new
// wake-up.
bool CDirvistaDlg::TakeReports(ScanWorker& worker) {
    if (m_bClosing || worker.IsStopRequested()) return false;

    const ULONGLONG deadline = ::GetTickCount64() + kReportBudgetMs;
    bool bPieChanged = false;
    std::vector<ScanReport> reports;
    bool more = false;
    bool bTaken = false;
    do {
        reports = worker.TakeReports(kReportsPerTake, more);
        bTaken = bTaken || !reports.empty();
        for (const ScanReport& report : reports) {
            if (report.event == ScanEvent::Started) {
                ApplyProgressSteps();
                OnScanStarted(worker);
                continue;
            }
            if (&worker != m_pActiveScan) continue;
            switch (report.event) {
            case ScanEvent::Progress:
                StepProgressSoon(report.index);
                break;
            case ScanEvent::Slice:
                AddSlice(worker, report.index, report.bytes);
                bPieChanged = true;
                break;
            case ScanEvent::Row:
                // The rows go in as the subfolders are measured, into a list that does not
                // draw, and show together when the scan ends: the pie grows first, then the
                // list is filled, and inserting the rows costs no time after the walk.
                HoldListRedraw();
                AddRow(worker, report.index, report.bytes);
                break;
            case ScanEvent::Finished:
                ApplyProgressSteps();
                OnScanFinished();
                bPieChanged = false;
                break;
            case ScanEvent::Started: break;
            }
        }
    } while (more && ::GetTickCount64() < deadline);
    if (bPieChanged) RepaintPieSoon();
    if (more) PostMessage(dirvista::WM_SCAN_REPORT, 0, reinterpret_cast<LPARAM>(&worker));
    return bTaken;
}

void CDirvistaDlg::OnScanStarted(ScanWorker& worker) {
    m_pActiveScan = &worker;
    m_piePacer.Reset(m_hWnd);
    m_listPacer.Reset(m_hWnd);
    m_strExpandedPath = worker.FolderPath();
    m_progress.ShowWindow(SW_SHOWNORMAL);
    m_tree.EnableWindow(FALSE);
    m_list.EnableWindow(FALSE);
    m_pie.m_slices.Clear();
    // The rows go from the list before their records are freed.
    m_list.DeleteAllItems();
    m_rows.clear();
    ShowNewRows();
    // Image i is the colour of slice i of this scan; the slices get the same colours as they
    // come.
    m_rowImages.RemoveAll();
    dirvista::AppendSliceImages(m_rowImages, worker.Folders().size());
    m_list.SetImageList(m_rowImages, LVSIL_SMALL);
}

void CDirvistaDlg::AddSlice(const ScanWorker& worker, size_t index, ULONGLONG bytes) {
    m_pie.m_slices.Add(dirvista::SliceColor(index), bytes, worker.Folders()[index]);
}

void CDirvistaDlg::AddRow(const ScanWorker& worker, size_t index, ULONGLONG bytes) {
    const std::wstring& path = worker.Folders()[index];
    auto row = std::make_unique<FolderRow>(path, bytes);
    // The list makes room for all the rows at once rather than growing row by row.
    if (index == 0) m_list.SendMessage(LVM_SETITEMCOUNT, worker.Folders().size());
    // The record goes in with the row: one message less per row.
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = static_cast<int>(index);
    item.pszText = row->m_pszPath.get();
    item.iImage = static_cast<int>(index);
    item.lParam = reinterpret_cast<LPARAM>(row.get());
    const int inserted = m_list.InsertItem(item);
    if (inserted >= 0) {
        wchar_t kilobytes[32] = {};
        _snwprintf(kilobytes, 31, L"%I64d", static_cast<long long>(FolderRow::KilobytesOf(bytes)));
        m_list.SetItemText(inserted, 1, kilobytes);
    }
    m_rows.push_back(std::move(row));
}

// The last rows and the whole pie are drawn by the window's own painting, each as a
// message of its own, rather than both at once here: for thousands of subfolders each takes
// tens of milliseconds, and together they would hold up the window's other messages.
void CDirvistaDlg::OnScanFinished() {
    m_tree.EnableWindow(TRUE);
    m_list.EnableWindow(TRUE);
    if (m_bListHeld) {
        m_bListHeld = false;
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        m_list.RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (m_pie.m_hWnd) m_pie.RedrawWindow(RDW_INVALIDATE | RDW_ERASE);
    m_progress.ShowWindow(SW_HIDE);
    m_pActiveScan = nullptr;
}

void CDirvistaDlg::RepaintPie() {
    if (!m_pie.m_hWnd) return;
    const auto begun = m_piePacer.Begin();
    m_pie.RedrawWindow(kRepaintNow);
    m_piePacer.End(m_hWnd, begun);
}

void CDirvistaDlg::RepaintPieSoon() {
    if (m_piePacer.IsDueNow(m_hWnd)) RepaintPie();
}

// Each row inserted into a list that redraws recomputes its scroll bars and repaints, and a
// repaint of the list and its header costs more than a row; the rows that come in a while
// go in together and are shown by one repaint.
void CDirvistaDlg::HoldListRedraw() {
    if (m_bListHeld) return;
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_bListHeld = true;
}

void CDirvistaDlg::ShowNewRows() {
    if (!m_bListHeld) return;
    const auto begun = m_listPacer.Begin();
    m_bListHeld = false;
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_listPacer.End(m_hWnd, begun);
}

void CDirvistaDlg::StepProgressSoon(size_t steps) {
    m_nPendingSteps += steps;
    if (m_progressPacer.IsDueNow(m_hWnd)) ApplyProgressSteps();
}

// The bar only shows activity: it starts again when it passes its end. The steps that came
// together move it once, to where as many single steps would have taken it.
void CDirvistaDlg::ApplyProgressSteps() {
    const auto begun = m_progressPacer.Begin();
    if (m_nPendingSteps > 0) m_progress.StepIt(std::exchange(m_nPendingSteps, 0));
    m_progressPacer.End(m_hWnd, begun);
}

bool CDirvistaDlg::OnTimer(WPARAM wp, LPARAM, LRESULT& result) {
    result = 0;
    if (wp == kReportTimer) CollectReports();
    else if (m_progressPacer.IsTimer(wp)) { if (m_progressPacer.IsPending()) ApplyProgressSteps(); }
    else if (m_piePacer.IsTimer(wp)) { if (m_piePacer.IsPending()) RepaintPie(); }
    else if (m_listPacer.IsTimer(wp)) { if (m_listPacer.IsPending()) ShowNewRows(); }
    else return false;
    return true;
}

void CDirvistaDlg::StopScans() {
    for (const auto& worker : m_scanWorkers) worker->RequestStop();
}

void CDirvistaDlg::ForgetEndedScans() {
    std::erase_if(m_scanWorkers, [this](const std::unique_ptr<ScanWorker>& worker) {
        return worker.get() != m_pActiveScan && worker->HasEnded();
    });
}

bool CDirvistaDlg::IsScanning() const { return m_pActiveScan || PendingScanCount() > 0; }

size_t CDirvistaDlg::PendingScanCount() const {
    return static_cast<size_t>(std::count_if(
        m_scanWorkers.begin(), m_scanWorkers.end(),
        [](const std::unique_ptr<ScanWorker>& worker) { return !worker->HasEnded(); }));
}

void CDirvistaDlg::OnClickList(NMHDR* header, LRESULT* result) {
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    *result = 0;
    if (click->iItem < 0) return;
    OpenRow(click->iItem);
}

void CDirvistaDlg::OpenRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    HTREEITEM parent = GetExpandedItem();
    if (!parent) return;
    // An ancestor's refresh may have inserted the folder anew, without its subfolders: they
    // are read again, and so is the level below the clicked one.
    if (!m_tree.GetChildItem(parent)) m_tree.InsertChildFolders(parent, m_strExpandedPath.c_str());
    const std::wstring text = m_list.GetItemText(row, 0);
    for (HTREEITEM child = m_tree.GetChildItem(parent); child; child = m_tree.GetNextSiblingItem(child)) {
        if (dirvista::GetItemPath(m_tree, child) == text) {
            // As in OpenFolder: the level read below the child goes in without redrawing.
            m_tree.SendMessage(WM_SETREDRAW, FALSE);
            if (!m_tree.GetChildItem(child)) m_tree.InsertChildFolders(child, text.c_str());
            ExpandAndScan(child);
            m_tree.SendMessage(WM_SETREDRAW, TRUE);
            m_tree.Invalidate();
            return;
        }
    }
}

void CDirvistaDlg::OnHeaderClick(NMHDR* header, LRESULT* result) {
    const auto* click = reinterpret_cast<const NMHEADERW*>(header);
    m_list.SortItems(&dirvista::CompareRows, click->iItem);
    dirvista::g_sortDescending = !dirvista::g_sortDescending;
    *result = 0;
}

HTREEITEM CDirvistaDlg::OpenFolder(const std::wstring& path) {
    std::wstring root;
    std::vector<std::wstring> names;
    if (!m_hWnd || !SplitFolderPath(path, root, names)) return nullptr;
    if (m_tree.AreDrivesPending()) {
        // The tree reads the drives when it first gets the focus.
        ::SetFocus(m_tree.m_hWnd);
        if (m_tree.AreDrivesPending()) m_tree.SendMessage(WM_SETFOCUS);
    }
    // Every item the tree inserts while redrawing recomputes its scroll bars, which makes
    // opening a folder of thousands of subfolders take seconds; they go in together instead.
    m_tree.SendMessage(WM_SETREDRAW, FALSE);
    HTREEITEM item = FindChildNamed(m_tree, nullptr, root);
    for (const std::wstring& name : names) {
        if (!item) break;
        m_bOpeningPath = true;
        m_tree.Expand(item, TVE_EXPAND);
        m_bOpeningPath = false;
        item = FindChildNamed(m_tree, item, name);
    }
    if (item) {
        m_tree.SelectItem(item);
        if (!(m_tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED)) ExpandAndScan(item);
    }
    m_tree.SendMessage(WM_SETREDRAW, TRUE);
    m_tree.Invalidate();
    if (item) m_tree.SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    return item;
}

namespace {
CDirvistaDlg::PopupMenuChooser& MenuChooser() {
    static CDirvistaDlg::PopupMenuChooser chooser;
    return chooser;
}
}  // namespace

CDirvistaDlg::PopupMenuChooser CDirvistaDlg::SetPopupMenuChooser(PopupMenuChooser chooser) {
    return std::exchange(MenuChooser(), std::move(chooser));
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
    if (m_bClosing || IsScanning()) return false;
    HTREEITEM item = GetExpandedItem();
    if (!item) return false;
    // The folder's own level is read anew, so that subfolders made or removed since are
    // found (and a folder left without any shows an empty list and pie), and the level below
    // it too, as opening it does. None of this is a new opening of a folder to scan.
    m_bOpeningPath = true;
    m_tree.SendMessage(WM_SETREDRAW, FALSE);
    while (HTREEITEM child = m_tree.GetChildItem(item)) {
        if (!m_tree.DeleteItem(child)) break;
    }
    m_tree.InsertChildFolders(item, m_strExpandedPath.c_str());
    if (m_tree.GetChildItem(item)) m_tree.Expand(item, TVE_EXPAND);
    m_tree.RefreshLevelBelow(item);
    m_bOpeningPath = false;
    m_tree.SendMessage(WM_SETREDRAW, TRUE);
    m_tree.Invalidate();
    const size_t startedBefore = m_scanWorkers.size();
    StartScan(item);
    return m_scanWorkers.size() > startedBefore;
}

bool CDirvistaDlg::ExploreRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return false;
    return dirvista::ExploreFolder(m_hWnd, m_list.GetItemText(row, 0));
}

bool CDirvistaDlg::OnContextMenu(WPARAM wp, LPARAM lp, LRESULT& result) {
    if (reinterpret_cast<HWND>(wp) != m_list.m_hWnd) return false;
    result = 0;
    POINT screen{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    int row = -1;
    if (lp == -1) {
        // From the keyboard (Shift+F10, the menu key): for the selected row, at its corner.
        row = m_list.GetNextItem(-1, LVNI_SELECTED);
        RECT rect{};
        rect.left = LVIR_LABEL;
        if (row >= 0) m_list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        screen = {rect.left, rect.bottom};
        ::ClientToScreen(m_list.m_hWnd, &screen);
    } else {
        LVHITTESTINFO hit{};
        hit.pt = screen;
        ::ScreenToClient(m_list.m_hWnd, &hit.pt);
        row = static_cast<int>(m_list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (!(hit.flags & LVHT_ONITEM)) row = -1;
        // The menu is for the row under the mouse, which "Copy" then copies.
        if (row >= 0 && !(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
            m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    HMENU menu = ::CreatePopupMenu();
    if (!menu) return true;
    ::AppendMenuW(menu, MF_STRING, IDM_COPY_ROWS, L"Copy");
    ::AppendMenuW(menu, MF_STRING | (row < 0 ? MF_GRAYED : 0u), IDM_EXPLORE_ROW, L"Open in Explorer");
    const UINT command =
        MenuChooser() ? MenuChooser()(menu, screen)
                      : static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                           screen.x, screen.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (command == IDM_COPY_ROWS) CopyRows();
    else if (command == IDM_EXPLORE_ROW && row >= 0) ExploreRow(row);
    return true;
}

bool CDirvistaDlg::SelectRowOfFolder(const std::wstring& path) {
    const int count = m_list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const auto* row = reinterpret_cast<const FolderRow*>(m_list.GetItemData(i));
        if (!row || path != row->m_pszPath.get()) continue;
        m_list.SetItemState(-1, 0, LVIS_SELECTED);
        m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(i, FALSE);
        return true;
    }
    return false;
}

LRESULT CDirvistaDlg::OnPieSliceClicked(WPARAM, LPARAM) {
    const std::wstring path = m_pie.ClickedSlicePath();
    if (!path.empty()) SelectRowOfFolder(path);
    return 0;
}
