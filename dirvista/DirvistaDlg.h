#pragma once
// The folder size viewer's main window: the folder tree on the left ("Location"); on the
// right ("Map") the subfolders of the opened folder with their sizes and, below them, the
// pie of their shares. Opening a folder in the tree scans its subfolders on a worker.
#include "dirvista/folders/FolderTreeView.h"
#include "dirvista/frames/CustomGroupBox.h"
#include "dirvista/pie/PieView.h"
#include "dirvista/scan/FolderRow.h"
#include "dirvista/scan/ScanLock.h"
#include "dirvista/scan/ScanWorker.h"
#include "dirvista/scan/UpdatePacer.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/Handles.h"
#include "shared/MainDialog.h"
#include "skin/ResizeDialog.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr wchar_t kDirvistaCaption[] = L"Orvana Dirvista";

// Control identifiers of the main dialog's template.
enum DirvistaControlId : UINT {
    IDC_MAP_BOX = 1007,
    IDC_LOCATION_BOX = 1008,
    IDC_PROGRESS = 1010,
    IDC_FOLDER_TREE = 1046,
    IDC_PIE = 1048,
    IDC_FOLDER_LIST = 1049,
};

// Commands of the rows' context menu.
enum DirvistaRowCommand : UINT {
    IDM_COPY_ROWS = 0x8101,
    IDM_EXPLORE_ROW = 0x8102,
};

class CDirvistaDlg : public CMainDialog<CResizeDialog> {
public:
    CDirvistaDlg();
    // Stops and waits for any scan before the controls and rows go.
    ~CDirvistaDlg() override;

    BOOL OnInitDialog() override;
    // Enter and Escape must not end the window.
    void OnOK() override {}
    void OnCancel() override {}
    // F5 anywhere in the window; Ctrl+C and Enter in the list.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Ctrl+C and the rows' "Copy": the selected rows, or all rows when none is selected, go
    // to the clipboard as tab-separated text under a heading line. False when the clipboard
    // could not be had.
    bool CopyRows();
    // F5: scans the opened folder again, as opening it did. Nothing before the first opening
    // or while a scan runs; true when a scan started.
    bool Refresh();
    // What a click on the row does (Enter on a selected row does the same): opens its
    // subfolder in the tree, which scans it.
    void OpenRow(int row);
    // "Open in Explorer" on a row. True when the shell accepted it.
    bool ExploreRow(int row);
    // Selects the row of the folder a pie slice stands for and scrolls it into view. False
    // when no row has that path.
    bool SelectRowOfFolder(const std::wstring& path);

    // How the rows' context menu is tracked: given the menu and a screen point, returns the
    // chosen command (0 for none). Tests replace it; the previous one is returned (empty:
    // TrackPopupMenu, as a user sees it).
    using PopupMenuChooser = std::function<UINT(HMENU menu, POINT screen)>;
    static PopupMenuChooser SetPopupMenuChooser(PopupMenuChooser chooser);

    // Ends the dialog at once when no scan runs; otherwise asks first, and on Yes stops the
    // scan (without waiting for it) and ends the dialog.
    void ConfirmClose();

    // Opens a folder (or a drive root such as T:\) as a user would: expands its ancestors in
    // the tree without scanning them, then selects and expands the folder itself, which scans
    // its subfolders. Fills the tree first if it has not been focused yet. Returns the
    // folder's item, or null when the path is not in the tree.
    HTREEITEM OpenFolder(const std::wstring& path);

    // True while a scan worker of this window runs (also one that is giving up).
    bool IsScanning() const;
    // How many started workers have not yet ended.
    size_t PendingScanCount() const;

    dirvista::CFolderTreeView& Tree() { return m_tree; }
    fw::CListCtrl& List() { return m_list; }
    dirvista::CPieView& Pie() { return m_pie; }
    fw::CProgressCtrl& Progress() { return m_progress; }
    HIMAGELIST RowImages() const { return m_rowImages.GetSafeHandle(); }
    const std::vector<std::unique_ptr<dirvista::FolderRow>>& Rows() const { return m_rows; }
    // The tree's item of the folder the list and the pie show, found by its path; null when
    // no scan has started yet or the folder is no longer in the tree.
    HTREEITEM GetExpandedItem() const;
    const std::wstring& GetExpandedPath() const { return m_strExpandedPath; }

protected:
    void DoDataExchange() override;
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    bool OnSysCommand(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    // Starts a worker that measures the subfolders of `item`.
    void StartScan(HTREEITEM item);
    // Expands `item` in the tree and scans it. The tree notifies the expansion of an item it
    // is asked to expand only the first time; later the level below is re-read and the scan
    // started here. Nothing happens for an item without subfolders.
    void ExpandAndScan(HTREEITEM item);
    // The item whose path (as GetItemPath builds it) is `path`, or null.
    HTREEITEM FindItemByPath(const std::wstring& path) const;
    bool OnShowWindow(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnClose();
    bool OnDestroy(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnHeaderClick(NMHDR* header, LRESULT* result);
    bool OnContextMenu(WPARAM wp, LPARAM lp, LRESULT& result);
    LRESULT OnPieSliceClicked(WPARAM wp, LPARAM lp);
    void OnSelChangedTree(NMHDR* header, LRESULT* result);
    LRESULT OnScanReport(WPARAM, LPARAM lp);
    void CollectReports();
    bool TakeReports(dirvista::ScanWorker& worker);

    void OnScanStarted(dirvista::ScanWorker& worker);
    void AddSlice(const dirvista::ScanWorker& worker, size_t index, ULONGLONG bytes);
    void AddRow(const dirvista::ScanWorker& worker, size_t index, ULONGLONG bytes);
    void OnScanFinished();
    void RepaintPie();
    // Repaints the pie at once, unless the last repaint was so recent that painting would
    // take more than a fortieth of the time; then a timer repaints it a little later.
    void RepaintPieSoon();
    // Rows go into the list without drawing it (HoldListRedraw) and are shown together.
    void HoldListRedraw();
    void ShowNewRows();
    // Steps the bar, at once unless it was drawn very recently; then a timer applies the
    // steps that came meanwhile together, with one drawing.
    void StepProgressSoon(size_t steps);
    void ApplyProgressSteps();
    bool OnTimer(WPARAM wp, LPARAM lp, LRESULT& result);
    void StopScans();
    void ForgetEndedScans();

    fw::KernelHandle m_hCloseProbe;
    dirvista::CCustomGroupBox m_boxMap;
    fw::CImageList m_rowImages;
    dirvista::CCustomGroupBox m_boxLocation;
    dirvista::CFolderTreeView m_tree;
    dirvista::CPieView m_pie;
    // One record per list row of the last scan, as many as it had subfolders.
    std::vector<std::unique_ptr<dirvista::FolderRow>> m_rows;
    fw::CListCtrl m_list;
    // The folder of the last scan. Kept as a path, not as an item: expanding or collapsing
    // an ancestor deletes the item and inserts a new one for the same folder.
    std::wstring m_strExpandedPath;
    bool m_bExpandNotified = false;  // the tree notified the expansion ExpandAndScan asked for
    // Every worker started and not yet known to have ended; at most one of them holds the
    // scan lock and reports (m_pActiveScan), the others are giving up.
    std::vector<std::unique_ptr<dirvista::ScanWorker>> m_scanWorkers;
    dirvista::ScanWorker* m_pActiveScan = nullptr;
    fw::CProgressCtrl m_progress;
    bool m_bOpeningPath = false;  // expanding the ancestors of a folder being opened
    bool m_bClosing = false;
    bool m_bCollectingReports = false;  // the collecting timer runs
    // The pie may spend at most a fortieth of the time repainting; the list shows new rows at
    // most every 100 ms and spends at most a twentieth of the time on it; the bar moves at
    // most every 100 ms (it redraws itself at once on every step, which costs more than the
    // walk costs the worker per subfolder).
    dirvista::UpdatePacer m_piePacer{0x5031, std::chrono::milliseconds(0), 40};
    dirvista::UpdatePacer m_progressPacer{0x5032, std::chrono::milliseconds(100), 1};
    dirvista::UpdatePacer m_listPacer{0x5034, std::chrono::milliseconds(100), 20};
    bool m_bListHeld = false;  // the list does not redraw while rows go in
    // Steps of the bar received but not yet applied.
    size_t m_nPendingSteps = 0;
};
