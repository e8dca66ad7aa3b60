#include "renamory/RenamoryDlg.h"

#include "framework/MessageBoxSeam.h"
#include "renamory/FileListRows.h"
#include "renamory/OsClass.h"
#include "renamory/PickerSeam.h"
#include "renamory/RenameRefusals.h"
#include "renamory/RenamoryApp.h"
#include "renamory/RowDrag.h"
#include "renamory/engine/SplitPath.h"
#include "renamory/rename/RenameFailureReport.h"

#include <algorithm>
#include <utility>
#include <vector>

using renamory::kCurrentNameColumn;
using renamory::kModifiedNameColumn;

CRenamoryDlg::CRenamoryDlg() : CMainDialog({L"About Orvana Renamory...", true}) {}

CRenamoryDlg::~CRenamoryDlg() { m_run.StopAndWait(); }

void CRenamoryDlg::DoDataExchange() {
    Bind(IDC_PATTERN, m_editPattern);
    Bind(IDC_PROGRESS, m_progress);
    Bind(IDC_FILE_LIST, m_listFiles);
}

BOOL CRenamoryDlg::OnInitDialog() {
    CMainDialog::OnInitDialog();
    m_undo.Attach(m_hWnd);
    m_listFiles.InsertColumn(kCurrentNameColumn, L"Current Names", LVCFMT_LEFT, 270);
    m_listFiles.InsertColumn(kModifiedNameColumn, L"Modified Names", LVCFMT_LEFT, 270);
    m_dropTarget = renamory::InstallDropTarget(m_hWnd, m_listFiles);
    EnableStart(false);
    return TRUE;
}

BOOL CRenamoryDlg::PreTranslateMessage(MSG* msg) {
    // In the pattern edit Ctrl+Z stays the edit's own undo of typing.
    if (renamory::IsUndoKey(*msg) && !m_editPattern.IsFrom(*msg)) {
        OnUndoLastRename();
        return TRUE;
    }
    m_editPattern.StopTypingAtLimit(*msg);
    return CMainDialog::PreTranslateMessage(msg);
}

bool CRenamoryDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnMessage<&CRenamoryDlg::OnSysCommand>(WM_SYSCOMMAND),
        fw::OnMessage<&CRenamoryDlg::OnClose>(WM_CLOSE),
        fw::OnMessage<&CRenamoryDlg::OnDestroy>(WM_DESTROY),
        fw::OnMessage<&CRenamoryDlg::OnRenameProgress>(renamory::kMsgRenameProgress),
        fw::OnMessage<&CRenamoryDlg::OnRenameDone>(renamory::kMsgRenameDone),
        fw::OnCommand<&CRenamoryDlg::OnAdd>(IDC_ADD),
        fw::OnCommand<&CRenamoryDlg::OnStart>(IDC_START),
        fw::OnCommand<&CRenamoryDlg::OnPreview>(IDC_PREVIEW),
        fw::OnCommand<&CRenamoryDlg::OnRemove>(IDC_REMOVE),
        fw::OnCommand<&CRenamoryDlg::OnTokenName>(IDC_TOKEN_NAME),
        fw::OnCommand<&CRenamoryDlg::OnTokenCount>(IDC_TOKEN_COUNT),
        fw::OnCommand<&CRenamoryDlg::OnTokenRandom>(IDC_TOKEN_RANDOM),
        fw::OnCommand<&CRenamoryDlg::OnTokenDate>(IDC_TOKEN_DATE),
        fw::OnCommand<&CRenamoryDlg::OnTokenTime>(IDC_TOKEN_TIME),
        fw::OnNotify<&CRenamoryDlg::OnBeginDragFiles>(IDC_FILE_LIST, LVN_BEGINDRAG),
    };
    return fw::Dispatch(*this, routes, msg, wp, lp, result) || CMainDialog::OnWndMsg(msg, wp, lp, result);
}

void CRenamoryDlg::OnBeginDragFiles(const NMLISTVIEW& notification, LRESULT* result) {
    const int rowsBefore = m_listFiles.GetItemCount();
    const std::vector<renamory::RowPaths> left =
        renamory::DragRowsOut(m_listFiles, &notification, result);
    if (m_listFiles.GetItemCount() == rowsBefore) return;
    // The rows that left take their pairs with them, as Remove does; otherwise the next Start
    // would rename a file that is no longer listed.
    for (const renamory::RowPaths& row : left) RemovePair(row.currentPath, row.newPath);
    DisableStartUnlessTopRowPreviewed();
}

bool CRenamoryDlg::OnSysCommand(WPARAM wp, LPARAM, LRESULT& result) {
    result = 0;
    if ((wp & 0xFFF0) == SC_CLOSE) {
        Close();
        return true;
    }
    if ((wp & 0xFFF0) == kIdmUndoRename) {
        OnUndoLastRename();
        return true;
    }
    return false;
}

void CRenamoryDlg::Close() {
    if (m_run.IsRunning()) {
        // The file being renamed is finished and nothing more; the dialog ends when the
        // worker reports that it is done, so nothing is freed under it.
        m_run.RequestStop();
        m_bCloseWhenRunEnds = true;
    } else {
        CloseAndFree();
    }
}

void CRenamoryDlg::CloseAndFree() {
    m_request.Clear();
    EndDialog(IDOK);
}

void CRenamoryDlg::OnDestroy() {
    // The drop target must be revoked while the window still exists.
    m_dropTarget.reset();
}

void CRenamoryDlg::ShowMessage(const wchar_t* text, UINT style) {
    fw::ShowMessageBox(m_hWnd, text, kRenamoryCaption, style);
}

void CRenamoryDlg::Refuse(const renamory::Refusal& refusal) {
    if (!refusal.message.empty()) ShowMessage(refusal.message.c_str(), refusal.style);
    if (refusal.clearsNewNames) renamory::ClearModifiedNames(m_listFiles);
}

void CRenamoryDlg::EnableStart(bool enable) const { ::EnableWindow(GetDlgItem(IDC_START), enable); }

void CRenamoryDlg::OnAdd() {
    const bool useBrowseDialog = GetOsClass() == kOsWindowsVista;
    const std::vector<std::wstring> picked = renamory::PickPaths(m_hWnd, useBrowseDialog);
    if (renamory::AddPathsAtTop(m_listFiles, picked) > 0)
        ShowMessage(L"File already added to the list!", MB_TOPMOST | MB_ICONINFORMATION);
}

void CRenamoryDlg::OnRemove() {
    const int row = m_listFiles.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        ShowMessage(L"No items were selected!");
        return;
    }
    const std::wstring currentPath = renamory::ReadCell(m_listFiles, row, kCurrentNameColumn);
    const std::wstring newPath = renamory::ReadCell(m_listFiles, row, kModifiedNameColumn);
    m_listFiles.DeleteItem(row);
    RemovePair(currentPath, newPath);
    DisableStartUnlessTopRowPreviewed();
}

void CRenamoryDlg::RemovePair(const std::wstring& currentPath, const std::wstring& newPath) {
    m_request.Pairs().Remove(currentPath, newPath);
    // Only a row with a new path can be in the run.
    if (!newPath.empty()) m_run.LeaveOut(currentPath, newPath);
}

void CRenamoryDlg::DisableStartUnlessTopRowPreviewed() {
    if (!renamory::ListRenameRows(m_listFiles).TopRowPreviewed()) EnableStart(false);
}

void CRenamoryDlg::AppendToken(const wchar_t* token) {
    size_t folderLength = 0;
    if (m_listFiles.GetItemCount() >= 2) {
        const std::wstring second = renamory::ReadCell(m_listFiles, 1, kCurrentNameColumn);
        folderLength = std::min<size_t>(renamory::SplitPathParts(second).folderLength, second.size());
    }
    if (auto refusal = m_editPattern.AppendToken(token, folderLength)) Refuse(*refusal);
}

void CRenamoryDlg::OnPreview() {
    // Start may only run what this Preview accepted: every check that stops it leaves Start
    // disabled, not enabled from an earlier success.
    EnableStart(false);
    renamory::ListRenameRows rows(m_listFiles);
    if (auto refusal = m_request.Preview(m_editPattern.ReadPattern(), rows)) {
        Refuse(*refusal);
        return;
    }
    // During a run Start stays off: the run's end replaces the rows this Preview described.
    if (!m_run.IsRunning()) EnableStart(true);
}

void CRenamoryDlg::OnStart() {
    EnableStart(false);
    // One run at a time.
    if (m_run.IsRunning()) return;
    renamory::ListRenameRows rows(m_listFiles);
    if (auto refusal = m_request.PrepareStart([this] { return m_editPattern.ReadPattern(); }, rows)) {
        Refuse(*refusal);
        return;
    }
    renamory::PathList current;
    renamory::PathList target;
    if (m_request.Pairs().CopyTo(current, target) != STATUS_SUCCESS) return;
    StartRun(std::make_shared<renamory::RenameJob>(m_hWnd, std::move(current), std::move(target)), false);
}

bool CRenamoryDlg::StartRun(std::shared_ptr<renamory::RenameJob> job, bool isUndo) {
    if (!m_run.Start(std::move(job))) return false;
    m_undo.RunStarted(isUndo);
    return true;
}

void CRenamoryDlg::OnUndoLastRename() {
    if (m_run.IsRunning() || !m_undo.CanUndo()) return;
    renamory::PathList pathsNow, oldPaths;
    if (m_undo.Journal().CopyPairs(pathsNow, oldPaths) != STATUS_SUCCESS) {
        ShowMessage(renamory::kNoMemoryMessage);
        return;
    }
    auto job = std::make_shared<renamory::RenameJob>(m_hWnd, std::move(pathsNow), std::move(oldPaths));
    // A Preview made since the run named files the undo is about to rename back.
    if (StartRun(std::move(job), true)) EnableStart(false);
}

LRESULT CRenamoryDlg::OnRenameProgress(WPARAM wp, LPARAM) {
    if (m_run.IsRunning()) m_progress.SetPos(static_cast<int>(wp));
    return 0;
}

LRESULT CRenamoryDlg::OnRenameDone(WPARAM, LPARAM lp) {
    const std::shared_ptr<renamory::RenameJob> job = m_run.TakeFinished(static_cast<UINT_PTR>(lp));
    if (!job) return 0;
    if (m_bCloseWhenRunEnds) {
        CloseAndFree();
        return 0;
    }
    m_progress.SetPos(0);
    if (job->PlanStatus() != STATUS_SUCCESS) {
        // Nothing was renamed; the rows still show what would have been.
        m_undo.RunAbandoned();
        ShowMessage(renamory::kNoMemoryMessage);
        return 0;
    }
    renamory::ApplyRenameOutcome(m_listFiles, *job);
    m_undo.RunEnded(*job);
    const std::wstring failures = renamory::FormatRenameFailures(*job);
    // Column 1 is empty now, so there is nothing left for Start to run until a new Preview.
    EnableStart(false);
    if (!failures.empty()) ShowMessage(failures.c_str());
    return 0;
}
