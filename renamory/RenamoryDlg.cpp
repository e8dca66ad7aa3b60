#include "renamory/RenamoryDlg.h"

#include "framework/MessageBoxSeam.h"
#include "renamory/FileListRows.h"
#include "renamory/OsClass.h"
#include "renamory/PickerSeam.h"
#include "renamory/RenamoryApp.h"
#include "renamory/engine/DuplicateFinder.h"
#include "renamory/engine/NameChecks.h"
#include "renamory/engine/PatternEngine.h"
#include "renamory/engine/SplitPath.h"
#include "renamory/gathering/BeginDragFiles.h"
#include "renamory/rename/RenameFailureReport.h"
#include "renamory/rename/RenameJob.h"
#include "shared/HelpLauncher.h"
#include "shared/MainDialogSupport.h"
#include "shared/res/ResourceIds.h"
#include "skin/SkinManager.h"

#include <algorithm>
#include <utility>
#include <vector>

using renamory::kMaxPathChars;
using renamory::kModifiedNameColumn;
using renamory::kCurrentNameColumn;

namespace {

// Typing stops at this many characters in the pattern edit.
constexpr int kPatternTypingLimit = 100;

constexpr UINT kStyleTopmostExclamation = MB_TOPMOST | MB_ICONEXCLAMATION;

constexpr wchar_t kInvalidPatternShort[] =
    L"Invalid Regulator Expression! \nFile names must not contain:\n\\  /  :  *  <  >  |  ?";
constexpr wchar_t kInvalidPatternLong[] =
    L"Invalid Regulator Expression! \nFile names must not contain one of the following "
    L"characters:\n\\  /  :  *  <  >  |  ?";
constexpr wchar_t kIncorrectFilename[] = L"Incorrect filename";
constexpr wchar_t kTypePattern[] = L"Please type a Regular Expression";
constexpr wchar_t kSelectFiles[] = L"Please select Files for this operation";
constexpr wchar_t kNameTooLarge[] = L"New file name too large";
constexpr wchar_t kNoMemory[] = L"Not enough memory to build the new names!";
constexpr wchar_t kUndoMenuText[] = L"Undo last rename\tCtrl+Z";
constexpr wchar_t kNoUsableFolder[] =
    L"This item cannot be renamed: its path does not start with a drive letter or a network share.\n";

// Ctrl+Z alone: neither Alt nor Shift with it.
bool IsCtrlZ(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == 'Z' && ::GetKeyState(VK_CONTROL) < 0 &&
           ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

bool KeepsWorkingAtTypingLimit(WPARAM key) {
    switch (key) {
    case VK_BACK: case VK_END: case VK_HOME: case VK_LEFT: case VK_RIGHT: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

DragLoop& InstalledRowDragLoop() {
    static DragLoop loop;
    return loop;
}

}  // namespace

DragLoop renamory::SetRowDragLoop(DragLoop loop) { return std::exchange(InstalledRowDragLoop(), std::move(loop)); }

CRenamoryDlg::CRenamoryDlg() : fw::CDialog(IDD_MAIN) {
    CSkinManager::Instance().LoadSkin(L"trelk.dat", nullptr);
    m_hIcon = ::LoadIconW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_brBackground = fw::MakeSolidBrush(0xFFFFFF);
}

CRenamoryDlg::~CRenamoryDlg() { StopWorkerAndWait(); }

void CRenamoryDlg::StopWorkerAndWait() {
    // The worker never waits for this thread (it only posts), so waiting here cannot hang;
    // the job it holds outlives this object in any case.
    if (m_runningJob) m_runningJob->RequestStop();
    if (m_hRenameThread) ::WaitForSingleObject(m_hRenameThread.Get(), INFINITE);
    m_runningJob.reset();
    m_hRenameThread.Reset();
}

void CRenamoryDlg::DoDataExchange() {
    Bind(kIdPattern, m_editPattern);
    Bind(kIdProgress, m_progress);
    Bind(kIdFileList, m_listFiles);
}

BOOL CRenamoryDlg::OnInitDialog() {
    fw::CDialog::OnInitDialog();
    AppendAboutMenuItem(m_hWnd, L"About Orvana Renamory...");
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_listFiles.InsertColumn(kCurrentNameColumn, L"Current Names", LVCFMT_LEFT, 270);
    m_listFiles.InsertColumn(kModifiedNameColumn, L"Modified Names", LVCFMT_LEFT, 270);
    m_dropTarget = renamory::InstallDropTarget(m_hWnd, m_listFiles);
    EnableStart(false);
    m_hPatternEdit = GetDlgItem(kIdPattern);
    return TRUE;
}

BOOL CRenamoryDlg::PreTranslateMessage(MSG* msg) {
    // In the pattern edit Ctrl+Z stays the edit's own undo of typing.
    if (IsCtrlZ(*msg) && msg->hwnd != m_hPatternEdit) {
        OnUndoLastRename();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hPatternEdit && m_hPatternEdit &&
        ::GetWindowTextLengthW(m_hPatternEdit) >= kPatternTypingLimit &&
        !KeepsWorkingAtTypingLimit(msg->wParam)) {
        msg->wParam = 0;
    }
    return fw::CDialog::PreTranslateMessage(msg);
}

bool CRenamoryDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnMessage<&CRenamoryDlg::OnSysCommand>(WM_SYSCOMMAND),
        fw::OnMessage<&CRenamoryDlg::OnClose>(WM_CLOSE),
        fw::OnMessage<&CRenamoryDlg::OnPaint>(WM_PAINT),
        fw::OnMessage<&CRenamoryDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
        fw::OnCtlColor<&CRenamoryDlg::OnCtlColor>(),
        fw::OnMessage<&CRenamoryDlg::OnHelpInfo>(WM_HELP),
        fw::OnMessage<&CRenamoryDlg::OnDestroy>(WM_DESTROY),
        fw::OnMessage<&CRenamoryDlg::OnRenameProgress>(renamory::kMsgRenameProgress),
        fw::OnMessage<&CRenamoryDlg::OnRenameDone>(renamory::kMsgRenameDone),
        fw::OnCommand<&CRenamoryDlg::OnAdd>(kIdAdd),
        fw::OnCommand<&CRenamoryDlg::OnStart>(kIdStart),
        fw::OnCommand<&CRenamoryDlg::OnPreview>(kIdPreview),
        fw::OnCommand<&CRenamoryDlg::OnRemove>(kIdRemove),
        fw::OnCommand<&CRenamoryDlg::OnTokenName>(kIdTokenName),
        fw::OnCommand<&CRenamoryDlg::OnTokenCount>(kIdTokenCount),
        fw::OnCommand<&CRenamoryDlg::OnTokenRandom>(kIdTokenRandom),
        fw::OnCommand<&CRenamoryDlg::OnTokenDate>(kIdTokenDate),
        fw::OnCommand<&CRenamoryDlg::OnTokenTime>(kIdTokenTime),
        fw::OnNotify<&CRenamoryDlg::OnBeginDragFiles>(kIdFileList, LVN_BEGINDRAG),
    };
    return fw::Dispatch(*this, routes, msg, wp, lp, result) ||
           fw::CDialog::OnWndMsg(msg, wp, lp, result);
}

void CRenamoryDlg::OnBeginDragFiles(NMHDR* header, LRESULT* result) {
    struct SelectedRow {
        int row;
        std::wstring currentPath;
        std::wstring newPath;
    };
    std::vector<SelectedRow> selected;
    for (int row = m_listFiles.GetNextItem(-1, LVNI_SELECTED); row != -1; row = m_listFiles.GetNextItem(row, LVNI_SELECTED))
        selected.push_back({row, renamory::ReadCell(m_listFiles, row, kCurrentNameColumn),
                            renamory::ReadCell(m_listFiles, row, kModifiedNameColumn)});
    const int rowsBefore = m_listFiles.GetItemCount();
    const DragLoop& installed = InstalledRowDragLoop();
    ::OnBeginDragFiles(m_listFiles, reinterpret_cast<const NMLISTVIEW*>(header), result,
                       installed ? installed : DragLoop(&RunPlatformDragLoop));
    if (m_listFiles.GetItemCount() == rowsBefore) return;

    // The rows that left take their pairs with them, as Remove does; otherwise the next Start
    // would rename a file that is no longer listed. Rows leave in place, so a selected row
    // that stayed is found where it was, less the rows above it that left.
    int gone = 0;
    for (const SelectedRow& row : selected) {
        const int now = row.row - gone;
        const bool stayed = now < m_listFiles.GetItemCount() &&
                            (m_listFiles.GetItemState(now, LVIS_SELECTED) & LVIS_SELECTED) != 0 &&
                            renamory::ReadCell(m_listFiles, now, kCurrentNameColumn) == row.currentPath;
        if (stayed) continue;
        ++gone;
        RemovePair(row.currentPath, row.newPath);
    }
    DisableStartUnlessTopRowPreviewed();
}

bool CRenamoryDlg::OnSysCommand(WPARAM wp, LPARAM, LRESULT& result) {
    result = 0;
    if ((wp & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAboutBox(m_hWnd);
        return true;
    }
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
    if (m_runningJob) {
        // The file being renamed is finished and nothing more; the dialog ends when the
        // worker reports that it is done, so nothing is freed under it.
        m_runningJob->RequestStop();
        m_bCloseWhenRunEnds = true;
    } else {
        CloseAndFree();
    }
}

void CRenamoryDlg::CloseAndFree() {
    m_currentPaths.Clear();
    m_newPaths.Clear();
    m_pattern.clear();
    m_pattern.shrink_to_fit();
    EndDialog(IDOK);
}

void CRenamoryDlg::OnDestroy() {
    // The drop target must be revoked while the window still exists.
    m_dropTarget.reset();
}

bool CRenamoryDlg::OnPaint(WPARAM, LPARAM, LRESULT& result) {
    if (!IsIconic()) return false;
    PaintMinimizedIcon(m_hWnd, m_hIcon);
    result = 0;
    return true;
}

LRESULT CRenamoryDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

LRESULT CRenamoryDlg::OnCtlColor(WPARAM wp, LPARAM) {
    ::SetBkColor(reinterpret_cast<HDC>(wp), 0xFFFFFF);
    return reinterpret_cast<LRESULT>(m_brBackground.Get());
}

LRESULT CRenamoryDlg::OnHelpInfo(WPARAM, LPARAM) { return LaunchUserGuide(); }

void CRenamoryDlg::ShowMessage(const wchar_t* text, UINT style) {
    fw::ShowMessageBox(m_hWnd, text, kRenamoryCaption, style);
}

void CRenamoryDlg::EnableStart(bool enable) const { ::EnableWindow(GetDlgItem(kIdStart), enable); }

std::wstring CRenamoryDlg::ReadPatternEdit() const {
    std::wstring text = m_editPattern.GetWindowText();
    if (text.size() > kMaxPathChars) text.resize(kMaxPathChars);
    return text;
}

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
    // Only a row with a new path has a partner in m_newPaths; the pair is taken out at one
    // position of both lists, so the pairs after it stay paired.
    const size_t pairs = std::min(m_currentPaths.Size(), m_newPaths.Size());
    if (!newPath.empty()) {
        for (size_t i = 0; i < pairs; ++i) {
            if (m_currentPaths[i] == currentPath && m_newPaths[i] == newPath) {
                m_currentPaths.RemoveAt(i);
                m_newPaths.RemoveAt(i);
                break;
            }
        }
        // A run that has not reached the file leaves it alone.
        if (m_runningJob) m_runningJob->LeaveOut(currentPath, newPath);
        return;
    }
    for (size_t i = pairs; i < m_currentPaths.Size(); ++i) {
        if (m_currentPaths[i] == currentPath) {
            m_currentPaths.RemoveAt(i);
            break;
        }
    }
}

void CRenamoryDlg::DisableStartUnlessTopRowPreviewed() {
    if (m_listFiles.GetItemCount() == 0 || renamory::ReadCell(m_listFiles, 0, kModifiedNameColumn).empty())
        EnableStart(false);
}

void CRenamoryDlg::AppendToken(const wchar_t* token) {
    const std::wstring pattern = ReadPatternEdit();
    std::wstring folder;
    if (m_listFiles.GetItemCount() >= 2) {
        const std::wstring second = renamory::ReadCell(m_listFiles, 1, kCurrentNameColumn);
        folder = second.substr(0, renamory::SplitPathParts(second).folderLength);
    }
    const size_t tokenLength = std::wcslen(token);
    if (folder.size() + tokenLength + pattern.size() + 1 > renamory::kPathBufferUnits) {
        ShowMessage(kNameTooLarge, kStyleTopmostExclamation);
        return;
    }
    m_editPattern.SetWindowText(pattern + token);
}

void CRenamoryDlg::OnPreview() {
    // Start may only run what this Preview accepted: every check that stops it leaves Start
    // disabled, not enabled from an earlier success.
    EnableStart(false);

    m_pattern = ReadPatternEdit();
    if (m_pattern == L" ") {
        ShowMessage(kIncorrectFilename);
        return;
    }
    if (!renamory::IsValidPattern(m_pattern)) {
        ShowMessage(kInvalidPatternShort);
        renamory::ClearModifiedNames(m_listFiles);
        return;
    }
    if (m_pattern.empty()) {
        ShowMessage(kTypePattern);
        return;
    }
    if (!BuildCheckedPairs()) return;
    // During a run Start stays off: the run's end replaces the rows this Preview described.
    if (!m_runningJob) EnableStart(true);
}

bool CRenamoryDlg::BuildCheckedPairs() {
    m_currentPaths.Clear();
    if (m_listFiles.GetItemCount() == 0) {
        ShowMessage(kSelectFiles);
        return false;
    }
    if (renamory::AppendCurrentNames(m_listFiles, m_currentPaths) != STATUS_SUCCESS) return false;
    m_newPaths.Clear();
    for (std::wstring_view path : m_currentPaths) {
        // Without a drive or a share the path means something else in every current folder.
        if (!renamory::HasUsableFolder(path)) {
            ShowMessage((kNoUsableFolder + std::wstring(path)).c_str());
            return false;
        }
    }
    const NTSTATUS status = renamory::BuildNewPaths(m_currentPaths, m_newPaths, m_pattern);
    if (status == NTSTATUS(STATUS_NO_MEMORY)) {
        ShowMessage(kNoMemory);
        return false;
    }
    if (status != STATUS_SUCCESS) {
        ShowMessage(kNameTooLarge, kStyleTopmostExclamation);
        return false;
    }
    if (!renamory::CheckReservedNames(m_newPaths)) {
        ShowMessage(L"There are invalid filenames!");
        return false;
    }
    if (renamory::HasDuplicatePaths(m_newPaths)) {
        ShowMessage(L"There are duplicate names!");
        return false;
    }
    renamory::FillModifiedNames(m_listFiles, m_newPaths);
    return true;
}

void CRenamoryDlg::OnStart() {
    EnableStart(false);
    // One run at a time.
    if (m_runningJob) return;

    const bool previewMode =
        m_listFiles.GetItemCount() > 0 && !renamory::ReadCell(m_listFiles, 0, kModifiedNameColumn).empty();
    if (m_pattern == L" ") {
        ShowMessage(kIncorrectFilename);
        return;
    }
    if (!previewMode) {
        m_pattern = ReadPatternEdit();
        if (m_pattern.empty()) {
            ShowMessage(kTypePattern);
            return;
        }
        if (!renamory::IsValidPattern(m_pattern)) {
            ShowMessage(kInvalidPatternLong);
            renamory::ClearModifiedNames(m_listFiles);
            return;
        }
    }
    if (m_listFiles.GetItemCount() == 0) {
        ShowMessage(kSelectFiles);
        return;
    }
    // In pattern mode the rows are checked exactly as Preview checks them, and column 1 shows
    // what is about to happen; a refusal renames nothing. In preview mode the pairs are the
    // ones the last Preview checked and showed (a refused Preview disables Start, and Remove
    // and dragging rows out only take pairs away).
    if (!previewMode && !BuildCheckedPairs()) return;

    // The worker gets its own copy of the pairs.
    renamory::PathList current;
    renamory::PathList target;
    current.Reserve(m_currentPaths.Size());
    target.Reserve(m_newPaths.Size());
    for (std::wstring_view path : m_currentPaths)
        if (current.Append(path) != STATUS_SUCCESS) return;
    for (std::wstring_view path : m_newPaths)
        if (target.Append(path) != STATUS_SUCCESS) return;
    auto job = std::make_shared<renamory::RenameJob>(m_hWnd, std::move(current), std::move(target));
    StartJob(std::move(job), false);
}

bool CRenamoryDlg::StartJob(std::shared_ptr<renamory::RenameJob> job, bool bUndo) {
    HANDLE thread = renamory::StartRenameThread(job);
    if (!thread) return false;
    m_hRenameThread.Reset(thread);
    m_runningJob = std::move(job);
    m_bUndoRunning = bUndo;
    // A run replaces the journal of the one before; its own is recorded when it ends.
    m_undoJournal.Clear();
    ShowUndoMenuItem();
    return true;
}

void CRenamoryDlg::OnUndoLastRename() {
    if (m_runningJob || m_undoJournal.IsEmpty()) return;
    renamory::PathList pathsNow, oldPaths;
    if (m_undoJournal.CopyPairs(pathsNow, oldPaths) != STATUS_SUCCESS) {
        ShowMessage(kNoMemory);
        return;
    }
    auto job = std::make_shared<renamory::RenameJob>(m_hWnd, std::move(pathsNow), std::move(oldPaths));
    // A Preview made since the run named files the undo is about to rename back.
    if (StartJob(std::move(job), true)) EnableStart(false);
}

void CRenamoryDlg::ShowUndoMenuItem() {
    const bool show = !m_undoJournal.IsEmpty();
    if (show == m_bUndoMenuItemShown) return;
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    // Appended last, so it stands right below the About item.
    const BOOL done = show ? ::AppendMenuW(menu, MF_STRING, kIdmUndoRename, kUndoMenuText)
                           : ::DeleteMenu(menu, kIdmUndoRename, MF_BYCOMMAND);
    if (done) m_bUndoMenuItemShown = show;
}

LRESULT CRenamoryDlg::OnRenameProgress(WPARAM wp, LPARAM) {
    if (m_runningJob) m_progress.SetPos(static_cast<int>(wp));
    return 0;
}

LRESULT CRenamoryDlg::OnRenameDone(WPARAM, LPARAM lp) {
    if (!m_runningJob || m_runningJob->Id() != static_cast<UINT_PTR>(lp) || !m_runningJob->IsFinished())
        return 0;
    std::shared_ptr<renamory::RenameJob> job = std::move(m_runningJob);
    const bool wasUndo = std::exchange(m_bUndoRunning, false);
    if (m_bCloseWhenRunEnds) {
        CloseAndFree();
        return 0;
    }
    m_progress.SetPos(0);
    if (job->PlanStatus() != STATUS_SUCCESS) {
        // Nothing was renamed; the rows still show what would have been.
        ShowMessage(kNoMemory);
        return 0;
    }
    renamory::ApplyRenameOutcome(m_listFiles, *job);
    // Without room for the journal the run simply cannot be undone.
    if (!wasUndo) (void)m_undoJournal.Record(*job);
    ShowUndoMenuItem();
    const std::wstring failures = renamory::FormatRenameFailures(*job);
    // Column 1 is empty now, so there is nothing left for Start to run until a new Preview.
    EnableStart(false);
    if (!failures.empty()) ShowMessage(failures.c_str());
    return 0;
}
