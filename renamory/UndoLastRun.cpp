/*
 * Tracks whether the last run can be undone and keeps the system menu's undo item in step with
 * that. Starting a run empties the journal, and only a finished run that was not an undo records
 * into it.
 */
#include "renamory/UndoLastRun.h"

namespace renamory {
namespace {

constexpr wchar_t kUndoMenuText[] = L"Undo last rename\tCtrl+Z";

}  // namespace

bool IsUndoKey(const MSG& msg) {
    // Ctrl must be down and Alt and Shift up; GetKeyState is negative while a key is down.
    return msg.message == WM_KEYDOWN && msg.wParam == 'Z' && ::GetKeyState(VK_CONTROL) < 0 &&
           ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

void UndoLastRun::RunStarted(bool isUndo) {
    m_bUndoRunning = isUndo;
    m_journal.Clear();
    ShowMenuItem();
}

bool UndoLastRun::RunEnded(const RenameJob& job) {
    const bool wasUndo = RunAbandoned();
    // An undo run records nothing, so after it there is nothing left to undo.
    if (!wasUndo) (void)m_journal.Record(job);
    ShowMenuItem();
    return wasUndo;
}

void UndoLastRun::ShowMenuItem() {
    const bool show = CanUndo();
    // The menu is touched only when the wanted state differs, so the item is never appended twice.
    if (show == m_bMenuItemShown) return;
    HMENU menu = ::GetSystemMenu(m_hDialog, FALSE);
    if (!menu) return;
    // Appended last, so it stands right below the About item.
    const BOOL done = show ? ::AppendMenuW(menu, MF_STRING, kIdmUndoRename, kUndoMenuText)
                           : ::DeleteMenu(menu, kIdmUndoRename, MF_BYCOMMAND);
    if (done) m_bMenuItemShown = show;
}

}  // namespace renamory
