#pragma once
// One run of the rename worker. The job owns its own copy of the pairs of paths, so that
// whatever the dialog does with its rows and path lists while the run goes on (Remove,
// Add..., Preview, a drop, closing) changes no memory the worker reads. What is renamed
// changes only through LeaveOut (a row removed before the worker reached it) and
// RequestStop (closing). The worker talks to the dialog only by posting messages to its
// window; the dialog reads the outcome once the job has finished.
//
// The run follows a RenamePlan: files whose names other pairs want first move to temporary
// names, then every pair goes to its new name. Whatever goes wrong part-way (a file in use,
// a file gone, a stop), each file ends with its current name or its new name; a temporary
// name is left only if the file can reach neither, and the outcome then says so.
//
// Each move passes both paths in \\?\ form, with WoW64 file-system redirection off, so that
// it acts on exactly the named file.
#include "renamory/engine/PathList.h"
#include "renamory/rename/RenamePlan.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace renamory {

// Posted to the dialog by the worker. wParam: the new progress position (0 to 100).
inline constexpr UINT kMsgRenameProgress = WM_APP + 0x61;
// Posted to the dialog once, as the worker's last act. lParam: the job's id.
inline constexpr UINT kMsgRenameDone = WM_APP + 0x62;

// Where a pair's file is at the end of a run.
enum class PairOutcome : uint8_t {
    NotReached,  // the run stopped before this pair: the file keeps its current name
    Renamed,     // the file has its new name
    Failed,      // the rename failed: the file keeps its current name
    Stranded,    // the file could go back neither to its current nor on to its new name and
                 // keeps its temporary name
    Removed,     // its row was removed before the worker reached it: not renamed
};

struct RenameFailure {
    size_t index;   // position of the pair in the job
    DWORD error;    // GetLastError of the failed move
    // The pair whose file still holds this pair's new name (it could not be moved away), or
    // RenamePlan::kNone.
    uint32_t heldBy = RenamePlan::kNone;
    bool stranded = false;  // the file keeps its temporary name
};

class RenameJob {
public:
    // Renames currentPaths[i] to newPaths[i], for the pairs both lists hold.
    RenameJob(HWND notify, PathList currentPaths, PathList newPaths);

    // The worker's body: plans, renames, posts progress and, last, kMsgRenameDone. Returns
    // 1 after renaming, 0 when the plan could not be made (nothing renamed).
    DWORD Run();

    // Asks the worker to rename nothing more. The move under way is finished, and a file
    // already at its temporary name still goes on to its new name (or back to its old one).
    void RequestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool IsStopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // True once Run has finished; the outcome below may be read only then.
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }

    // Leaves out the first pair of currentPath and newPath not yet left out, unless the
    // worker has reached it already. May be called from any thread at any time. False when
    // no such pair is in the job.
    bool LeaveOut(std::wstring_view currentPath, std::wstring_view newPath);

    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
    // STATUS_SUCCESS, or the reason the run did not start (the plan could not be held).
    NTSTATUS PlanStatus() const { return m_planStatus; }
    // The time the planning took, in milliseconds.
    double PlanMilliseconds() const { return m_planMs; }
    const PathList& CurrentPaths() const { return m_currentPaths; }
    const PathList& NewPaths() const { return m_newPaths; }
    size_t PairCount() const { return m_plan.PairCount(); }
    PairOutcome Outcome(size_t index) const { return m_outcome[index]; }
    // Failed and stranded pairs, in list order.
    const std::vector<RenameFailure>& Failures() const { return m_failures; }
    // The path pair index's file has now: its new, current or temporary path, with every
    // folder the run renamed on the way.
    std::wstring FinalPath(size_t index) const;
    // The same, zero-terminated: straight from the job's lists where it can, else built in
    // scratch (valid until scratch changes).
    const wchar_t* FinalPath(size_t index, std::wstring& scratch) const;
    // True when some pair is a folder that holds other listed paths, so that paths under
    // it may read differently after the run (see PathNow).
    bool HasNesting() const { return m_plan.HasNesting(); }
    // Any path as the rows gave it before the run, with the folders the run renamed on its
    // way: where a file listed but not renamed lies now.
    std::wstring PathNow(std::wstring_view pathBefore) const;

private:
    enum class Location : uint8_t { Current, Temporary, Target };

    // Builds the plan and what the run keeps beside it.
    NTSTATUS Plan();
    bool MakeTemporaryNames();
    // Moves pair index's temporary name on until it is no listed name.
    void ChooseTemporaryName(size_t index);
    // Gives pair index's temporary name another stamp.
    void NextTemporaryName(size_t index);
    void AppendTemporaryLeaf(size_t index, std::wstring& out) const;
    void AppendTemporaryPath(size_t index, std::wstring& out) const;
    // The path of pair index's file at where, as the rows gave it (before any folder moved);
    // a temporary path is built in scratch.
    std::wstring_view PathAt(size_t index, Location where, std::wstring& scratch) const;
    // Moves pair index's file from one place to another; false with GetLastError set.
    bool Move(size_t index, Location from, Location to);
    bool MoveToTemporary(size_t index);
    void ResolveInto(std::wstring_view pathBefore, std::wstring& out) const;
    void RunFirstPhase();
    void UndoFirstPhase();
    void RunSecondPhase();
    void Land(size_t index);
    // Moves back, to their current names, the pairs of the cycle that ends at index which
    // already have their new names. True when there were such pairs and all went back.
    bool UndoCycleBefore(size_t index);
    void Fail(size_t index, DWORD error);
    void Step();
    void PostProgress(int position);
    void Finish();

    HWND m_hNotify;
    PathList m_currentPaths;
    PathList m_newPaths;
    RenamePlan m_plan;
    NTSTATUS m_planStatus = STATUS_SUCCESS;
    double m_planMs = 0;

    // A temporary name is the folder of the current path, then kTemporaryPrefix, the stamp
    // and the pair's index in hexadecimal, and ".tmp". A pair whose name had to change (a
    // listed name, or a file already there) has its own stamp.
    uint32_t m_temporaryStamp = 0;
    std::unordered_map<uint32_t, uint32_t> m_stampOf;

    std::vector<Location> m_location;
    // By pair: the pair whose new name is this pair's current name, or kNone. Only made when
    // some pair needs a temporary name.
    std::vector<uint32_t> m_wantedBy;
    std::vector<PairOutcome> m_outcome;
    std::vector<DWORD> m_error;
    std::unique_ptr<std::atomic<bool>[]> m_leftOut;
    std::vector<RenameFailure> m_failures;
    std::wstring m_pathBuffer;
    std::wstring m_fromBuffer;
    std::wstring m_toBuffer;
    std::wstring m_resolveBuffer;

    size_t m_steps = 0;
    size_t m_stepCount = 0;
    int m_lastPosted = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
};

// The thread routine of a run: its parameter is a heap-held std::shared_ptr<RenameJob>,
// which it takes over and releases when done.
DWORD WINAPI RenameThreadProc(LPVOID param);

// Starts RenameThreadProc for job; returns the thread handle, or null when no thread could
// be started (the job is then left unrun).
HANDLE StartRenameThread(const std::shared_ptr<RenameJob>& job);

}  // namespace renamory
