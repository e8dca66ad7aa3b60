/*
 * Keeps the worker thread handle and the shared job between Start and TakeFinished or StopAndWait.
 */
#include "renamory/RenameRun.h"

#include <utility>

namespace renamory {

bool RenameRun::Start(std::shared_ptr<RenameJob> job) {
    HANDLE thread = StartRenameThread(job);
    if (!thread) return false;
    // Stored only once the thread exists, so a failed start leaves nothing running.
    m_hThread.Reset(thread);
    m_job = std::move(job);
    return true;
}

std::shared_ptr<RenameJob> RenameRun::TakeFinished(UINT_PTR jobId) {
    if (!m_job || m_job->Id() != jobId || !m_job->IsFinished()) return nullptr;
    return std::move(m_job);
}

void RenameRun::StopAndWait() {
    RequestStop();
    if (m_hThread) ::WaitForSingleObject(m_hThread.Get(), INFINITE);
    m_job.reset();
    m_hThread.Reset();
}

}  // namespace renamory
