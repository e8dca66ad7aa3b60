/*
 * Each check returns nothing when it passes, and otherwise a Refusal carrying the message and
 * message-box style the dialog shows. Only an invalid pattern also asks for the new names to be
 * cleared. BuildCheckedNewPaths rejects any path without a drive or share before building
 * anything, then checks length, reserved names and duplicates, so the first failing check decides
 * the message.
 */
#include "renamory/RenameRefusals.h"

#include "renamory/engine/DuplicateFinder.h"
#include "renamory/engine/NameChecks.h"
#include "renamory/engine/PatternEngine.h"

namespace renamory {
namespace {

constexpr UINT kTopmostExclamation = MB_TOPMOST | MB_ICONEXCLAMATION;

constexpr wchar_t kInvalidPatternShort[] =
    L"Invalid Regulator Expression! \nFile names must not contain:\n\\  /  :  *  <  >  |  ?";
constexpr wchar_t kInvalidPatternLong[] =
    L"Invalid Regulator Expression! \nFile names must not contain one of the following "
    L"characters:\n\\  /  :  *  <  >  |  ?";
constexpr wchar_t kIncorrectFilename[] = L"Incorrect filename";
constexpr wchar_t kTypePattern[] = L"Please type a Regular Expression";
constexpr wchar_t kSelectFiles[] = L"Please select Files for this operation";
constexpr wchar_t kNameTooLarge[] = L"New file name too large";
constexpr wchar_t kNoUsableFolder[] =
    L"This item cannot be renamed: its path does not start with a drive letter or a network share.\n";

// The style defaults to a plain exclamation box; only the too-long-name refusals add the topmost
// flag.
Refusal Refuse(std::wstring message, UINT style = MB_ICONEXCLAMATION) { return {std::move(message), style}; }

Refusal InvalidPattern(const wchar_t* message) {
    Refusal refusal = Refuse(message);
    refusal.clearsNewNames = true;
    return refusal;
}

}  // namespace

std::optional<Refusal> RefuseSpacePattern(const std::wstring& pattern) {
    if (pattern == L" ") return Refuse(kIncorrectFilename);
    return std::nullopt;
}

// A single space is refused before the character check, and an empty pattern gets the prompt only
// if IsValidPattern lets it through.
std::optional<Refusal> CheckPreviewPattern(const std::wstring& pattern) {
    if (auto refusal = RefuseSpacePattern(pattern)) return refusal;
    if (!IsValidPattern(pattern)) return InvalidPattern(kInvalidPatternShort);
    if (pattern.empty()) return Refuse(kTypePattern);
    return std::nullopt;
}

// Unlike the Preview check, emptiness is tested first and a single space is not refused here.
std::optional<Refusal> CheckStartPattern(const std::wstring& pattern) {
    if (pattern.empty()) return Refuse(kTypePattern);
    if (!IsValidPattern(pattern)) return InvalidPattern(kInvalidPatternLong);
    return std::nullopt;
}

Refusal NoRowsRefusal() { return Refuse(kSelectFiles); }

// One unit is counted beyond the three lengths: a 240-unit folder with a 10-unit token and a
// 10-unit pattern needs 261 units, and is refused when that exceeds kPathBufferUnits.
std::optional<Refusal> CheckTokenFits(size_t folderLength, size_t tokenLength, size_t patternLength) {
    if (folderLength + tokenLength + patternLength + 1 > kPathBufferUnits)
        return Refuse(kNameTooLarge, kTopmostExclamation);
    return std::nullopt;
}

std::optional<Refusal> BuildCheckedNewPaths(const PathList& currentPaths, const std::wstring& pattern,
                                            PathList& newPaths) {
    // Emptied first, so a refusal before the build leaves no new paths from an earlier build.
    newPaths.Clear();
    for (std::wstring_view path : currentPaths) {
        // Without a drive or a share the path means something else in every current folder.
        if (!HasUsableFolder(path)) return Refuse(kNoUsableFolder + std::wstring(path));
    }
    const NTSTATUS status = BuildNewPaths(currentPaths, newPaths, pattern);
    // Out of memory gets its own message; any other failing status is reported as a name too
    // large.
    if (status == NTSTATUS(STATUS_NO_MEMORY)) return Refuse(kNoMemoryMessage);
    if (status != STATUS_SUCCESS) return Refuse(kNameTooLarge, kTopmostExclamation);
    if (!CheckReservedNames(newPaths)) return Refuse(L"There are invalid filenames!");
    if (HasDuplicatePaths(newPaths)) return Refuse(L"There are duplicate names!");
    return std::nullopt;
}

}  // namespace renamory
