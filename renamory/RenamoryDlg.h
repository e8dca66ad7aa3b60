#pragma once
// The batch renamer's main window.
#include "framework/Controls.h"
#include "renamory/DropTargetSeam.h"
#include "renamory/PatternEdit.h"
#include "renamory/RenameRequest.h"
#include "renamory/RenameRun.h"
#include "renamory/UndoLastRun.h"
#include "renamory/res/resource.h"
#include "shared/MainDialog.h"

#include <memory>
#include <string>

class CRenamoryDlg : public CMainDialog<fw::CDialog> {
public:
    CRenamoryDlg();
    ~CRenamoryDlg() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    // Enter runs Preview.
    void OnOK() override { OnPreview(); }
    // Escape never closes the window.
    void OnCancel() override {}

    // The pairs the last Preview (or pattern-mode Start) built, by position.
    const renamory::PathList& CurrentPaths() const { return m_request.Pairs().current; }
    const renamory::PathList& NewPaths() const { return m_request.Pairs().target; }
    bool IsRenameRunning() const { return m_run.IsRunning(); }
    // What "Undo last rename" would take back; empty when there is nothing to undo.
    const renamory::UndoJournal& LastRunJournal() const { return m_undo.Journal(); }

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void DoDataExchange() override;

private:
    bool OnSysCommand(WPARAM wp, LPARAM lp, LRESULT& result);
    // WM_CLOSE, as sent by "End task", scripts and shutdown: closes as the system menu does.
    void OnClose() { Close(); }
    void OnDestroy();
    // Rows dragged out of the file list.
    void OnBeginDragFiles(const NMLISTVIEW& notification, LRESULT* result);
    void OnAdd();
    void OnRemove();
    void OnPreview();
    void OnStart();
    void OnTokenName() { AppendToken(L"[NAME]"); }
    void OnTokenCount() { AppendToken(L"[COUNT]"); }
    void OnTokenRandom() { AppendToken(L"[RAND]"); }
    void OnTokenDate() { AppendToken(L"[DATE]"); }
    void OnTokenTime() { AppendToken(L"[TIME]"); }
    LRESULT OnRenameProgress(WPARAM wp, LPARAM lp);
    LRESULT OnRenameDone(WPARAM wp, LPARAM lp);
    // "Undo last rename" and Ctrl+Z: renames the files of the last run back, as a run of its
    // own. Does nothing while a run goes or when there is nothing to undo.
    void OnUndoLastRename();
    // Starts job as the run in progress; false when no thread could be started.
    bool StartRun(std::shared_ptr<renamory::RenameJob> job, bool isUndo);

    void AppendToken(const wchar_t* token);
    void EnableStart(bool enable) const;
    void ShowMessage(const wchar_t* text, UINT style = MB_ICONEXCLAMATION);
    // Shows a refusal's message, then empties column 1 when it says so.
    void Refuse(const renamory::Refusal& refusal);
    // Takes a row's pair out of the pairs, and out of a run that has not reached it yet.
    void RemovePair(const std::wstring& currentPath, const std::wstring& newPath);
    // Start stays enabled only while the top row shows a new path.
    void DisableStartUnlessTopRowPreviewed();
    void Close();
    void CloseAndFree();

    std::unique_ptr<renamory::CDropRegistration> m_dropTarget;
    renamory::RenameRequest m_request;
    renamory::CPatternEdit m_editPattern;
    fw::CProgressCtrl m_progress;
    fw::CListCtrl m_listFiles;
    renamory::RenameRun m_run;
    bool m_bCloseWhenRunEnds = false;
    renamory::UndoLastRun m_undo;
};
