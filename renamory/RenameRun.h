#pragma once
// The run in progress: a RenameJob on its worker thread. The worker never waits for the
// dialog's thread (it only posts), so waiting for it here cannot hang; the job it holds
// outlives this object in any case.
#include "framework/Handles.h"
#include "renamory/rename/RenameJob.h"

#include <memory>
#include <string>

namespace renamory {

class RenameRun {
public:
    RenameRun() = default;
    // Stops the run and waits for its worker.
    ~RenameRun() { StopAndWait(); }
    RenameRun(const RenameRun&) = delete;
    RenameRun& operator=(const RenameRun&) = delete;

    bool IsRunning() const { return m_job != nullptr; }
    // Starts job on a worker thread; false (nothing running) when no thread could be started.
    bool Start(std::shared_ptr<RenameJob> job);
    // The file being renamed is finished and nothing more.
    void RequestStop() const {
        if (m_job) m_job->RequestStop();
    }
    // A row removed from the list: the run leaves its file alone unless it has reached it.
    void LeaveOut(const std::wstring& currentPath, const std::wstring& newPath) const {
        if (m_job) m_job->LeaveOut(currentPath, newPath);
    }
    // The run whose end kMsgRenameDone reports (its lParam is jobId): the job, which then no
    // longer runs, when it is the running one and has finished; null for any other report.
    std::shared_ptr<RenameJob> TakeFinished(UINT_PTR jobId);
    void StopAndWait();

private:
    std::shared_ptr<RenameJob> m_job;
    fw::KernelHandle m_hThread;
};

}  // namespace renamory
