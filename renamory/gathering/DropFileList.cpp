/*
 * Copies the DROPFILES header out of the block, checks that the path list's offset lies inside the
 * block, then walks the list one zero-terminated path at a time. The walk ends at an empty path,
 * at the block's end, or when Take reports the limit. Take is where the limit, the length check
 * and the absolute-path check are applied, in that order.
 */
#include "renamory/gathering/DropFileList.h"

#include "renamory/gathering/DragImageHelper.h"
#include "renamory/gathering/FileSystemPath.h"

#include <algorithm>
#include <cstring>

namespace {

// 259 characters: MAX_PATH less the terminating zero.
constexpr size_t kMaxPathCharacters = MAX_PATH - 1;

std::wstring FromAnsi(const char* text, size_t length) {
    if (length == 0) return {};
    // A first call measures the wide length; when it fails (0), the result is an empty string.
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(wide, 0)), L'\0');
    if (wide > 0) ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), out.data(), wide);
    return out;
}

// Takes one path of the block, or counts why it is left out. False once the limit is reached.
bool Take(DroppedPaths& out, std::wstring path, size_t maxPaths) {
    // The limit is checked before a path is taken, so it is only reported when a further path
    // exists. With maxPaths 2 and exactly two paths, the loop meets the double zero first and
    // stoppedAtLimit stays false.
    if (out.paths.size() >= maxPaths) {
        out.stoppedAtLimit = true;
        return false;
    }
    if (path.size() > kMaxPathCharacters)
        ++out.tooLong;
    else if (!IsAbsoluteFileSystemPath(path))
        ++out.notFileSystem;
    else
        out.paths.push_back(std::move(path));
    return true;
}

}  // namespace

DroppedPaths ReadDropFileList(const void* block, size_t bytes, size_t maxPaths) {
    DroppedPaths out;
    if (!block || bytes < sizeof(shell::DropFilesHeader)) return out;
    shell::DropFilesHeader header{};
    std::memcpy(&header, block, sizeof(header));
    // The offset must leave at least one byte of list inside the block.
    if (header.pFiles >= bytes) return out;
    const auto* start = static_cast<const unsigned char*>(block) + header.pFiles;
    const size_t available = bytes - header.pFiles;

    if (header.fWide) {
        // Copied out once: the block need not be aligned for wchar_t.
        const size_t count = available / sizeof(wchar_t);
        std::vector<wchar_t> text(count);
        std::memcpy(text.data(), start, count * sizeof(wchar_t));
        for (size_t at = 0; at < count && text[at] != L'\0';) {
            // With no zero left, end is count and at becomes count + 1, which ends the loop.
            // Example: a 300-character path is cut to 260, still above 259, so it is counted as
            // too long.
            const size_t end = std::find(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), L'\0') - text.begin();
            // A path too long to take is counted without being copied whole.
            std::wstring path(text.data() + at, std::min(end - at, kMaxPathCharacters + 1));
            if (!Take(out, std::move(path), maxPaths)) break;
            at = end + 1;
        }
    } else {
        const auto* text = reinterpret_cast<const char*>(start);
        // Every read is bounded by available, so an unterminated list stops at the block's end.
        for (size_t at = 0; at < available && text[at] != '\0';) {
            size_t end = at;
            while (end < available && text[end] != '\0') ++end;
            if (!Take(out, FromAnsi(text + at, end - at), maxPaths)) break;
            at = end + 1;
        }
    }
    return out;
}
