#include "renamory/rename/RenameJob.h"

#include "framework/Wow64RedirectionGuard.h"
#include "renamory/rename/ExtendedPath.h"
#include "renamory/rename/MoveFileSeam.h"

#include <algorithm>
#include <new>

namespace renamory {

namespace {
// A short run pauses at full progress before the bar drops back, so that it can be seen.
constexpr size_t kShortRun = 100;
constexpr DWORD kShortRunPauseMs = 100;
// Another program may create a file under a temporary name between the choice and the move.
constexpr int kTemporaryNameTries = 8;

double NowMs() {
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool IsNameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

std::wstring_view LeafOf(std::wstring_view path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

void AppendHex(std::wstring& out, uint32_t value) {
    wchar_t digits[8];
    size_t count = 0;
    do {
        digits[count++] = L"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

RenameJob::RenameJob(HWND notify, PathList currentPaths, PathList newPaths)
    : m_hNotify(notify), m_currentPaths(std::move(currentPaths)), m_newPaths(std::move(newPaths)) {
    const size_t pairs = std::min(m_currentPaths.Size(), m_newPaths.Size());
    m_leftOut = std::make_unique<std::atomic<bool>[]>(pairs);
    m_outcome.assign(pairs, PairOutcome::NotReached);
    m_location.assign(pairs, Location::Current);
}

bool RenameJob::LeaveOut(std::wstring_view currentPath, std::wstring_view newPath) {
    const size_t pairs = m_outcome.size();
    for (size_t i = 0; i < pairs; ++i) {
        if (m_currentPaths[i] != currentPath || m_newPaths[i] != newPath) continue;
        if (m_leftOut[i].exchange(true)) continue;
        return true;
    }
    return false;
}

NTSTATUS RenameJob::Plan() {
    const NTSTATUS status = m_plan.Build(m_currentPaths, m_newPaths);
    if (status != STATUS_SUCCESS) return status;
    if (!MakeTemporaryNames()) return STATUS_NO_MEMORY;
    const size_t pairs = m_plan.PairCount();
    try {
        m_error.assign(pairs, ERROR_SUCCESS);
        if (m_plan.TemporaryCount() != 0) m_wantedBy.assign(pairs, RenamePlan::kNone);
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    if (!m_wantedBy.empty()) {
        for (size_t i = 0; i < pairs; ++i) {
            const uint32_t occupant = m_plan.OccupantOfTarget(i);
            if (occupant != RenamePlan::kNone) m_wantedBy[occupant] = static_cast<uint32_t>(i);
        }
    }
    return STATUS_SUCCESS;
}

DWORD RenameJob::Run() {
    const double planStart = NowMs();
    m_planStatus = Plan();
    m_planMs = NowMs() - planStart;
    if (m_planStatus != STATUS_SUCCESS) {
        Finish();
        return 0;
    }

    const size_t pairs = m_plan.PairCount();
    m_stepCount = m_plan.TemporaryCount() + pairs;
    RunFirstPhase();
    if (IsStopRequested()) UndoFirstPhase();
    else RunSecondPhase();
    if (pairs < kShortRun && !IsStopRequested()) ::Sleep(kShortRunPauseMs);

    for (size_t i = 0; i < pairs; ++i) {
        if (m_outcome[i] != PairOutcome::Failed && m_outcome[i] != PairOutcome::Stranded) continue;
        RenameFailure failure{i, m_error[i]};
        failure.stranded = m_outcome[i] == PairOutcome::Stranded;
        const uint32_t occupant = m_plan.OccupantOfTarget(i);
        if (IsNameTaken(m_error[i]) && occupant != RenamePlan::kNone && m_location[occupant] == Location::Current)
            failure.heldBy = occupant;
        m_failures.push_back(failure);
    }
    Finish();
    return 1;
}

bool RenameJob::MakeTemporaryNames() {
    // The stamp makes this run's names unlike those of another run or program; the pair's
    // index makes them unlike each other. Names are built when a move needs them, so a big
    // run holds no copy of every temporary path.
    m_temporaryStamp = static_cast<uint32_t>(::GetTickCount()) ^ (::GetCurrentProcessId() << 16) ^
                       static_cast<uint32_t>(Id() >> 4);
    try {
        for (size_t i = 0; i < m_plan.PairCount(); ++i) {
            if (m_plan.NeedsTemporary(i)) ChooseTemporaryName(i);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void RenameJob::ChooseTemporaryName(size_t index) {
    // Only a listed name that starts like a temporary one can be equal to it; mostly there
    // is none, and nothing is to be checked.
    if (!m_plan.HasTemporaryLookalikes()) return;
    for (;;) {
        std::wstring candidate;
        AppendTemporaryPath(index, candidate);
        if (!m_plan.IsNameOfRun(candidate)) return;
        NextTemporaryName(index);
    }
}

void RenameJob::NextTemporaryName(size_t index) {
    const auto found = m_stampOf.find(static_cast<uint32_t>(index));
    const uint32_t stamp = found == m_stampOf.end() ? m_temporaryStamp : found->second;
    m_stampOf[static_cast<uint32_t>(index)] = stamp + 1;
}

void RenameJob::AppendTemporaryLeaf(size_t index, std::wstring& out) const {
    const auto found = m_stampOf.find(static_cast<uint32_t>(index));
    out.append(RenamePlan::kTemporaryPrefix);
    AppendHex(out, found == m_stampOf.end() ? m_temporaryStamp : found->second);
    out.push_back(L'-');
    AppendHex(out, static_cast<uint32_t>(index));
    out.append(L".tmp");
}

void RenameJob::AppendTemporaryPath(size_t index, std::wstring& out) const {
    const std::wstring_view current = m_currentPaths[index];
    out.append(current.substr(0, current.size() - LeafOf(current).size()));
    AppendTemporaryLeaf(index, out);
}

std::wstring_view RenameJob::PathAt(size_t index, Location where, std::wstring& scratch) const {
    switch (where) {
    case Location::Temporary:
        scratch.clear();
        AppendTemporaryPath(index, scratch);
        return scratch;
    case Location::Target: return m_newPaths[index];
    case Location::Current: break;
    }
    return m_currentPaths[index];
}

void RenameJob::ResolveInto(std::wstring_view pathBefore, std::wstring& out) const {
    if (!m_plan.HasNesting()) {
        out.assign(pathBefore);
        return;
    }
    // Each folder on the way that is a pair of this run and has moved is named as it is now.
    const size_t root = RenamePlan::RootLength(pathBefore);
    out.assign(pathBefore.substr(0, root));
    size_t start = root;
    for (;;) {
        const size_t end = pathBefore.find(L'\\', start);
        if (end == std::wstring_view::npos) {
            out.append(pathBefore.substr(start));
            return;
        }
        const uint32_t folder = m_plan.FindFolderPair(pathBefore.substr(0, end));
        if (folder != RenamePlan::kNone && m_plan.HoldsOtherPairs(folder) && m_location[folder] == Location::Target)
            out.append(LeafOf(m_newPaths[folder]));
        else if (folder != RenamePlan::kNone && m_plan.HoldsOtherPairs(folder) && m_location[folder] == Location::Temporary)
            AppendTemporaryLeaf(folder, out);
        else
            out.append(pathBefore.substr(start, end - start));
        out.push_back(L'\\');
        start = end + 1;
    }
}

bool RenameJob::Move(size_t index, Location from, Location to) {
    try {
        if (m_plan.HasNesting()) {
            ResolveInto(PathAt(index, from, m_pathBuffer), m_resolveBuffer);
            ToExtendedPath(m_resolveBuffer, m_fromBuffer);
            ResolveInto(PathAt(index, to, m_pathBuffer), m_resolveBuffer);
            ToExtendedPath(m_resolveBuffer, m_toBuffer);
        } else {
            ToExtendedPath(PathAt(index, from, m_pathBuffer), m_fromBuffer);
            ToExtendedPath(PathAt(index, to, m_pathBuffer), m_toBuffer);
        }
    } catch (const std::bad_alloc&) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    BOOL moved = FALSE;
    DWORD error = ERROR_SUCCESS;
    {
        // A 32-bit program on 64-bit Windows would otherwise rename in SysWOW64 what the row
        // names in System32.
        fw::Wow64RedirectionGuard redirectionOff;
        moved = MoveFileThroughSeam(m_fromBuffer.c_str(), m_toBuffer.c_str());
        error = moved ? ERROR_SUCCESS : ::GetLastError();
    }
    if (!moved) {
        ::SetLastError(error);
        return false;
    }
    m_location[index] = to;
    return true;
}

bool RenameJob::MoveToTemporary(size_t index) {
    for (int attempt = 0;; ++attempt) {
        if (Move(index, Location::Current, Location::Temporary)) return true;
        const DWORD error = ::GetLastError();
        if (!IsNameTaken(error) || attempt + 1 >= kTemporaryNameTries) return false;
        try {
            NextTemporaryName(index);
            ChooseTemporaryName(index);
        } catch (const std::bad_alloc&) {
            ::SetLastError(error);
            return false;
        }
    }
}

void RenameJob::RunFirstPhase() {
    for (size_t i = 0; i < m_plan.PairCount(); ++i) {
        if (!m_plan.NeedsTemporary(i)) continue;
        if (IsStopRequested()) return;
        if (m_leftOut[i].load()) {
            m_outcome[i] = PairOutcome::Removed;
        } else if (!MoveToTemporary(i)) {
            Fail(i, ::GetLastError());
        }
        Step();
    }
}

void RenameJob::UndoFirstPhase() {
    // Nothing has taken a current name yet, so each file can go back to its own.
    for (size_t i = m_plan.PairCount(); i-- > 0;) {
        if (m_location[i] != Location::Temporary) continue;
        if (!Move(i, Location::Temporary, Location::Current)) {
            m_outcome[i] = PairOutcome::Stranded;
            m_error[i] = ::GetLastError();
        }
    }
}

void RenameJob::RunSecondPhase() {
    for (const uint32_t i : m_plan.SecondPhaseOrder()) {
        if (m_outcome[i] != PairOutcome::NotReached) {  // settled in the first phase
            Step();
            continue;
        }
        if (m_location[i] == Location::Temporary) {
            // Already on its way, so it is finished even after a stop.
            Land(i);
            Step();
            continue;
        }
        if (IsStopRequested()) continue;
        if (m_leftOut[i].load()) {
            m_outcome[i] = PairOutcome::Removed;
        } else if (m_plan.IsUnchanged(i)) {
            m_location[i] = Location::Target;
            m_outcome[i] = PairOutcome::Renamed;
        } else if (Move(i, Location::Current, Location::Target)) {
            m_outcome[i] = PairOutcome::Renamed;
        } else {
            Fail(i, ::GetLastError());
        }
        Step();
    }
}

void RenameJob::Land(size_t index) {
    if (Move(index, Location::Temporary, Location::Target)) {
        m_outcome[index] = PairOutcome::Renamed;
        return;
    }
    const DWORD error = ::GetLastError();
    // The pair that wants this file's current name comes later in the order, so the name is
    // still free, except for the last pair of a cycle: there the cycle is taken back first.
    if (Move(index, Location::Temporary, Location::Current) ||
        (IsNameTaken(::GetLastError()) && UndoCycleBefore(index) &&
         Move(index, Location::Temporary, Location::Current))) {
        Fail(index, error);
        return;
    }
    m_outcome[index] = PairOutcome::Stranded;
    m_error[index] = error;
}

bool RenameJob::UndoCycleBefore(size_t index) {
    // The pairs that took the names freed before this one, back to this one's current name:
    // in a cycle a -> b -> c -> a whose last pair a failed, c took a's name and b took c's.
    // They go back from the last that moved (b, whose name a left free) to the first (c),
    // each to its current name; each then keeps its name because another still holds its
    // new one.
    std::vector<uint32_t> landed;
    for (uint32_t taker = m_wantedBy[index]; taker != RenamePlan::kNone && taker != index &&
                                             m_outcome[taker] == PairOutcome::Renamed &&
                                             m_location[taker] == Location::Target;
         taker = m_wantedBy[taker]) {
        landed.push_back(taker);
    }
    for (auto it = landed.rbegin(); it != landed.rend(); ++it) {
        if (!Move(*it, Location::Target, Location::Current)) return false;
        Fail(*it, ERROR_ALREADY_EXISTS);
    }
    return !landed.empty();
}

void RenameJob::Fail(size_t index, DWORD error) {
    m_outcome[index] = PairOutcome::Failed;
    m_error[index] = error;
}

void RenameJob::Step() {
    ++m_steps;
    PostProgress(static_cast<int>(static_cast<unsigned long long>(m_steps) * 100 / m_stepCount));
}

std::wstring RenameJob::FinalPath(size_t index) const {
    std::wstring scratch, path;
    ResolveInto(PathAt(index, m_location[index], scratch), path);
    return path;
}

const wchar_t* RenameJob::FinalPath(size_t index, std::wstring& scratch) const {
    if (!m_plan.HasNesting()) {
        if (m_location[index] == Location::Current) return m_currentPaths.CStr(index);
        if (m_location[index] == Location::Target) return m_newPaths.CStr(index);
    }
    std::wstring before;
    ResolveInto(PathAt(index, m_location[index], before), scratch);
    return scratch.c_str();
}

std::wstring RenameJob::PathNow(std::wstring_view pathBefore) const {
    std::wstring path;
    if (m_planStatus != STATUS_SUCCESS) return std::wstring(pathBefore);
    ResolveInto(pathBefore, path);
    return path;
}

void RenameJob::PostProgress(int position) {
    // The bar only moves a hundred times; posting every file would flood the queue of a big
    // run with messages that change nothing.
    if (position == m_lastPosted) return;
    m_lastPosted = position;
    ::PostMessageW(m_hNotify, kMsgRenameProgress, static_cast<WPARAM>(position), 0);
}

void RenameJob::Finish() {
    m_finished.store(true, std::memory_order_release);
    ::PostMessageW(m_hNotify, kMsgRenameDone, 0, static_cast<LPARAM>(Id()));
}

DWORD WINAPI RenameThreadProc(LPVOID param) {
    std::unique_ptr<std::shared_ptr<RenameJob>> job(static_cast<std::shared_ptr<RenameJob>*>(param));
    return (*job)->Run();
}

HANDLE StartRenameThread(const std::shared_ptr<RenameJob>& job) {
    auto* param = new (std::nothrow) std::shared_ptr<RenameJob>(job);
    if (!param) return nullptr;
    HANDLE thread = ::CreateThread(nullptr, 0, &RenameThreadProc, param, 0, nullptr);
    if (!thread) delete param;
    return thread;
}

}  // namespace renamory
