#include "renamory/DropTargetSeam.h"

#include "framework/RefPtr.h"
#include "framework/Seam.h"
#include "renamory/gathering/MyDropTarget.h"

#include <utility>

namespace renamory {

namespace {
using DropTargetInstallerSeam = fw::Seam<struct DropTargetInstallerTag, DropTargetInstaller>;
}  // namespace

// The file list's own drop target, registered for the whole dialog and revoked with the
// registration (while the window still exists).
class CFileListDropRegistration : public CDropRegistration {
public:
    CFileListDropRegistration(HWND dialog, fw::CListCtrl& files) : m_target(fw::MakeRef<CMyDropTarget>(&files)) {
        m_target->Register(dialog);
    }
    // Revoked, the target forgets the list; OLE or a drag still running may hold it a while.
    ~CFileListDropRegistration() override { m_target->Revoke(); }

private:
    fw::RefPtr<CMyDropTarget> m_target;
};

std::unique_ptr<CDropRegistration> InstallDropTarget(HWND dialog, fw::CListCtrl& files) {
    const DropTargetInstaller& installer = DropTargetInstallerSeam::StandIn();
    if (!installer) return std::make_unique<CFileListDropRegistration>(dialog, files);
    return installer(dialog, files);
}

DropTargetInstaller SetDropTargetInstaller(DropTargetInstaller installer) {
    return DropTargetInstallerSeam::Replace(std::move(installer));
}

}  // namespace renamory
