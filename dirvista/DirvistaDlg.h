#pragma once
// The folder size viewer's main window: the folder tree on the left ("Location"); on the
// right ("Map") the subfolders of the opened folder with their sizes and, below them, the
// pie of their shares. Opening a folder in the tree scans its subfolders on a worker; the
// window is the view of that scan (ScanSession).
#include "dirvista/FolderList.h"
#include "dirvista/RowMenu.h"
#include "dirvista/folders/FolderTreeView.h"
#include "dirvista/frames/CustomGroupBox.h"
#include "dirvista/pie/PieView.h"
#include "dirvista/res/resource.h"
#include "dirvista/scan/ScanLock.h"
#include "dirvista/scan/ScanSession.h"
#include "dirvista/scan/ScanView.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/Handles.h"
#include "shared/MainDialog.h"
#include "skin/ResizeDialog.h"

#include <string>

inline constexpr wchar_t kDirvistaCaption[] = L"Orvana Dirvista";

class CDirvistaDlg : public CMainDialog<CResizeDialog>, private dirvista::ScanView {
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

    // Ends the dialog at once when no scan runs; otherwise asks first, and on Yes stops the
    // scan (without waiting for it) and ends the dialog.
    void ConfirmClose();

    // Opens a folder (or a drive root such as T:\) as a user would: expands its ancestors in
    // the tree without scanning them, then selects and expands the folder itself, which scans
    // its subfolders. Fills the tree first if it has not been focused yet. Returns the
    // folder's item, or null when the path is not in the tree.
    HTREEITEM OpenFolder(const std::wstring& path);

    // True while a scan worker of this window runs (also one that is giving up), or what a
    // scan measured is still to be shown.
    bool IsScanning() const { return m_scan.IsScanning(); }
    // How many started workers have not yet ended.
    size_t PendingScanCount() const { return m_scan.PendingCount(); }

    dirvista::CFolderTreeView& Tree() { return m_tree; }
    dirvista::CFolderList& List() { return m_list; }
    dirvista::CPieView& Pie() { return m_pie; }
    fw::CProgressCtrl& Progress() { return m_progress; }
    HIMAGELIST RowImages() const { return m_list.RowImages(); }
    const std::vector<std::unique_ptr<dirvista::FolderRow>>& Rows() const { return m_list.Rows(); }
    // The tree's item of the folder the list and the pie show, found by its path; null when
    // no scan has started yet or the folder is no longer in the tree.
    HTREEITEM GetExpandedItem() const;
    const std::wstring& GetExpandedPath() const { return m_strExpandedPath; }

protected:
    void DoDataExchange() override;
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    bool OnSysCommand(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnItemExpanded(const NMTREEVIEWW& notification);
    // Starts a worker that measures the subfolders of `item`; false when none started.
    bool StartScan(HTREEITEM item);
    // Expands `item` in the tree and scans it. The tree notifies the expansion of an item it
    // is asked to expand only the first time; later the level below is re-read and the scan
    // started here. Nothing happens for an item without subfolders.
    void ExpandAndScan(HTREEITEM item);
    bool OnShowWindow(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnClose();
    bool OnDestroy(WPARAM wp, LPARAM lp, LRESULT& result);
    void OnClickList(const NMITEMACTIVATE& click);
    void OnHeaderClick(const NMHEADERW& click);
    bool OnContextMenu(WPARAM wp, LPARAM lp, LRESULT& result);
    LRESULT OnPieSliceClicked(WPARAM wp, LPARAM lp);
    void OnSelChangedTree() {}
    LRESULT OnScanReport(WPARAM, LPARAM lp);
    bool OnTimer(UINT_PTR id) { return m_scan.OnTimer(id); }

    // What the scan shows (ScanView).
    void OnScanStarted(const std::wstring& folderPath, size_t folderCount) override;
    void AddSlice(size_t index, const std::wstring& path, ULONGLONG bytes) override;
    void AddRow(size_t index, size_t folderCount, const std::wstring& path, ULONGLONG bytes) override;
    void StepProgress(size_t steps) override;
    void RepaintPie() override;
    bool ShowNewRows() override;
    void OnScanFinished() override;

    fw::KernelHandle m_hCloseProbe;
    dirvista::CCustomGroupBox m_boxMap;
    dirvista::CCustomGroupBox m_boxLocation;
    dirvista::CFolderTreeView m_tree;
    dirvista::CPieView m_pie;
    dirvista::CFolderList m_list;
    fw::CProgressCtrl m_progress;
    // The folder of the last scan. Kept as a path, not as an item: expanding or collapsing
    // an ancestor deletes the item and inserts a new one for the same folder.
    std::wstring m_strExpandedPath;
    bool m_bExpandNotified = false;  // the tree notified the expansion ExpandAndScan asked for
    bool m_bOpeningPath = false;     // expanding the ancestors of a folder being opened
    dirvista::ScanSession m_scan{*this};
};
