#pragma once
// "Undo last rename": the journal of the last run and the system-menu item that takes it
// back. The item is on the menu exactly while the journal holds a file.
#include "framework/Win32.h"
#include "renamory/rename/UndoJournal.h"

#include <utility>

// The system-menu command that undoes the last run (masked with 0xFFF0, like the About item).
inline constexpr UINT kIdmUndoRename = 0x0020;

namespace renamory {

// Ctrl+Z alone (neither Alt nor Shift with it), the key of "Undo last rename".
bool IsUndoKey(const MSG& msg);

class UndoLastRun {
public:
    explicit UndoLastRun(HWND dialog = nullptr) : m_hDialog(dialog) {}
    void Attach(HWND dialog) { m_hDialog = dialog; }

    const UndoJournal& Journal() const { return m_journal; }
    bool CanUndo() const { return !m_journal.IsEmpty(); }

    // A run starts: it replaces the journal of the one before (its own is recorded when it
    // ends), so the item goes. `isUndo`: the run takes back the last one and leaves no
    // journal of its own.
    void RunStarted(bool isUndo);
    // The run that started last ended with its files renamed as far as it got; returns
    // whether it was an undo. Without room for the journal the run simply cannot be undone.
    bool RunEnded(const RenameJob& job);
    // The run ends without an outcome to record (it planned nothing, or the window closes).
    bool RunAbandoned() { return std::exchange(m_bUndoRunning, false); }

private:
    void ShowMenuItem();

    HWND m_hDialog;
    UndoJournal m_journal;
    bool m_bUndoRunning = false;
    bool m_bMenuItemShown = false;
};

}  // namespace renamory
