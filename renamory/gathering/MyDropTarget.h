#pragma once
// The main dialog's drop target: files and folders dropped anywhere on the dialog become rows
// at the bottom of the file list, unless already listed (letter case ignored).
#include "framework/Controls.h"
#include "framework/OleDropTarget.h"
#include "renamory/gathering/DropFileList.h"
#include "renamory/gathering/ShellFileInfoCache.h"

#include <string>

#include "renamory/gathering/DragImageHelper.h"

class CMyDropTarget : public fw::COleDropTarget {
public:
    // `list` is the dialog's file list (not owned). Creates the shell's drag-image helper
    // when COM offers it; drops work without it. Create it with fw::MakeRef.
    explicit CMyDropTarget(fw::CListCtrl* list);
    ~CMyDropTarget() override;

    // Stops accepting drops and forgets the list: a drag still running may call the target
    // after the dialog and its list are gone.
    void Revoke() override;

    fw::DropEffect OnDragEnter(HWND wnd, IDataObject* data, DWORD keyState, POINT point) override;
    fw::DropEffect OnDragOver(HWND wnd, IDataObject* data, DWORD keyState, POINT point) override;
    BOOL OnDrop(HWND wnd, IDataObject* data, fw::DropEffect effect, POINT point) override;
    void OnDragLeave(HWND wnd) override;

    // Appends the CF_HDROP paths of `data` to the list. FALSE when the data has no
    // file-drop block. Paths longer than 259 characters and paths that are not absolute
    // file-system paths are left out, at most m_nMaxPaths are taken, and running out of
    // memory ends the drop with the rows added so far; the user is told of each in one
    // message box.
    BOOL AddDroppedFiles(IDataObject* data);

    // DROPEFFECT_COPY for file-drop data that did not start in the file list, else NONE.
    static fw::DropEffect AcceptedEffect(IDataObject* data);

    // The shell's file information (SHGetFileInfoW); tests put a stand-in here.
    CShellFileInfoCache::FileInfoFunction m_pfnGetFileInfo = &CShellFileInfoCache::SystemFileInfo;

    // The most paths one drop takes (tests lower it).
    size_t m_nMaxPaths = kMaxDroppedPaths;
    // How often a long drop lets the window frame's messages through (tests lower it).
    ULONGLONG m_nPumpIntervalMs = 100;
    static constexpr size_t kRowsBetweenPumps = 256;

    fw::CListCtrl* m_pList;
    shell::IDropTargetHelper* m_pDropHelper = nullptr;
    bool m_bDropHelper = false;

private:
    // What a drop left out, told to the user afterwards.
    struct DropReport {
        size_t tooLong = 0;
        bool stoppedAtLimit = false;
        bool outOfMemory = false;
        bool stoppedByClosing = false;
        std::wstring Text(size_t maxPaths) const;
    };
    BOOL InsertDroppedFiles(IDataObject* data, DropReport& report);
    void TellUser(const DropReport& report) const;
    // Lets the window be moved, repainted and closed; false when the drop must stop.
    bool PumpFrameMessages();
    fw::DropEffect EffectNow(IDataObject* data) const;

    bool m_bAdding = false;
    // Set while OnDrop runs: messages wait until the drop call has returned.
    bool m_bTellLater = false;
};
