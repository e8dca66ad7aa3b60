#pragma once
// The items of the picker's item view as the shell knows them. The view's rows show display
// names, which need not be file names: a localised folder shows a translated name, a file
// shows no extension when extensions are hidden, Computer shows "Local Disk (C:)". The real
// path of a row comes from its shell item.
#include "framework/Win32.h"
#include "renamory/gathering/PickerShellInterfaces.h"

#include <string>

class CPickerShellView {
public:
    // The active view of the open dialog `frame`; empty when the dialog offers none.
    explicit CPickerShellView(HWND frame);
    ~CPickerShellView();
    CPickerShellView(const CPickerShellView&) = delete;
    CPickerShellView& operator=(const CPickerShellView&) = delete;

    bool IsAvailable() const { return m_pFolderView && m_pFolder; }

    // The file-system path of the item in row `index` of the view's list (its parsing name,
    // such as C:\Data\report.docx, or C:\ for a drive in Computer). Empty when the view is
    // not available or the item has no such path.
    std::wstring ItemPath(int index) const;

private:
    shell::IFolderView* m_pFolderView = nullptr;
    shell::IShellFolder* m_pFolder = nullptr;
};
