/*
 * Turns a finished job's failures into the message text, with each error's text taken from
 * FormatMessageW. Each line names the file by its current path, and a stranded file's line also
 * gives the path where it now lies.
 */
#include "renamory/rename/RenameFailureReport.h"

#include "renamory/rename/RenameJob.h"

namespace renamory {

namespace {
// More lines would make the box taller than the screen.
constexpr size_t kListedFailures = 10;
}  // namespace

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, which is freed with LocalFree below, and language 0 lets
    // the system choose the language.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result;
    if (length && text) result.assign(text, length);
    if (text) ::LocalFree(text);
    // The system's texts end with a line break, which would leave a blank line in the list.
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
        result.pop_back();
    // A code the system has no text for ends up as "Error <code>".
    if (result.empty()) result = L"Error " + std::to_wstring(error);
    return result;
}

std::wstring FormatRenameFailures(const RenameJob& job) {
    const auto& failures = job.Failures();
    if (failures.empty()) return {};
    std::wstring text = L"Some items could not be renamed:";
    for (size_t i = 0; i < failures.size() && i < kListedFailures; ++i) {
        const RenameFailure& failure = failures[i];
        text += L'\n';
        text += job.CurrentPaths()[failure.index];
        if (failure.stranded) {
            // Neither name could be had: say where the file is.
            text += L" is now ";
            text += job.FinalPath(failure.index);
            text += L": ";
            text += SystemErrorText(failure.error);
        } else if (failure.heldBy != RenamePlan::kNone) {
            text += L": its new name is still taken by ";
            text += job.CurrentPaths()[failure.heldBy];
        } else {
            text += L": ";
            text += SystemErrorText(failure.error);
        }
    }
    // With 13 failures the list shows 10 of them and ends with "and 3 more".
    if (failures.size() > kListedFailures)
        text += L"\nand " + std::to_wstring(failures.size() - kListedFailures) + L" more";
    return text;
}

}  // namespace renamory
