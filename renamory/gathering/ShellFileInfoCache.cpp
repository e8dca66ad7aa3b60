/*
 * Answers Get with a path's shell icon index and SFGAO attributes while asking m_query as seldom
 * as it can. Folders, unreadable paths and the own-icon extensions are asked in full each time.
 * Any other file takes its icon from a cache keyed by extension and its attributes from one keyed
 * by extension and file attributes, each filled on its first miss.
 */
#include "renamory/gathering/ShellFileInfoCache.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

// Icon and type name; the attributes are asked apart (see the header).
constexpr UINT kIconFlags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME;

// Types whose icon the shell takes from each file itself.
constexpr std::array<const wchar_t*, 10> kOwnIconTypes = {
    L".exe", L".ico", L".lnk", L".cur", L".ani", L".url", L".scr", L".cpl", L".pif", L".msc"};

// The text from the last dot, lowercased, or empty when there is no dot or the dot lies in a
// folder name: "C:\a.b\Readme" gives empty and "x\Photo.JPG" gives ".jpg".
std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    std::wstring extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return extension;
}

}  // namespace

int CShellFileInfoCache::AskIcon(const std::wstring& path, DWORD fileAttributes, UINT extraFlags) const {
    SHFILEINFOW info{};
    // A refused query gives icon 0, and Get caches that 0 like any other answer.
    if (!m_query(path.c_str(), fileAttributes, &info, sizeof(info), kIconFlags | extraFlags)) return 0;
    return info.iIcon;
}

DWORD CShellFileInfoCache::AskAttributes(const std::wstring& path) const {
    SHFILEINFOW info{};
    if (!m_query(path.c_str(), 0, &info, sizeof(info), SHGFI_ATTRIBUTES)) return 0;
    return info.dwAttributes;
}

CShellFileInfoCache::Facts CShellFileInfoCache::Get(const std::wstring& path) {
    const DWORD fileAttributes = ::GetFileAttributesW(path.c_str());
    const std::wstring extension = LowerExtension(path);
    const bool ownIcon = std::find(kOwnIconTypes.begin(), kOwnIconTypes.end(), extension) != kOwnIconTypes.end();
    if (fileAttributes == INVALID_FILE_ATTRIBUTES || (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) || ownIcon)
        return Facts{AskIcon(path, 0, 0), AskAttributes(path)};

    Facts facts;
    if (auto found = m_iconByExtension.find(extension); found != m_iconByExtension.end()) {
        facts.icon = found->second;
    } else {
        facts.icon = AskIcon(path, FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES);
        m_iconByExtension.emplace(extension, facts.icon);
    }
    // Keyed by the raw attribute bits, so a hidden ".txt" and a plain ".txt" are asked apart.
    const auto kind = std::make_pair(extension, fileAttributes);
    if (auto found = m_attributesByKind.find(kind); found != m_attributesByKind.end()) {
        facts.attributes = found->second;
    } else {
        facts.attributes = AskAttributes(path);
        m_attributesByKind.emplace(kind, facts.attributes);
    }
    return facts;
}
