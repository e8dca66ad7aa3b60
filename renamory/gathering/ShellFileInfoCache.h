#pragma once
// The shell's icon index and attributes of dropped files.
//
// SHGetFileInfoW on a path parses it into a shell item, which under Wine costs milliseconds
// in a folder of thousands of files, so a drop of 10,000 files would spend minutes there.
// An ordinary file's icon and type name depend only on its extension: those are asked once
// per extension with SHGFI_USEFILEATTRIBUTES. The shell refuses that flag together with
// SHGFI_ATTRIBUTES (it returns FALSE and fills nothing), so the attributes are asked of the
// file itself, without it; what they hold for a file (SFGAO_GHOSTED for a hidden one) follows
// from its type and its file attributes, so they are asked once per extension and file
// attributes. Folders, paths that cannot be read and the types whose icon is in the file
// itself (programs, icons, shortcuts...) are asked one by one.
#include "framework/Win32.h"

#include <shellapi.h>

#include <map>
#include <string>
#include <utility>

class CShellFileInfoCache {
public:
    using FileInfoFunction = DWORD_PTR (*)(const wchar_t* path, DWORD attributes, SHFILEINFOW* info,
                                           UINT size, UINT flags);
    static DWORD_PTR SystemFileInfo(const wchar_t* path, DWORD attributes, SHFILEINFOW* info, UINT size,
                                    UINT flags) {
        return ::SHGetFileInfoW(path, attributes, info, size, flags);
    }

    explicit CShellFileInfoCache(FileInfoFunction query = &SystemFileInfo) : m_query(query) {}

    struct Facts {
        int icon = 0;
        DWORD attributes = 0;  // SFGAO_ flags
    };
    // What the shell reports of the path's icon index (SHGFI_SYSICONINDEX | SHGFI_TYPENAME)
    // and attributes (SHGFI_ATTRIBUTES).
    Facts Get(const std::wstring& path);

private:
    int AskIcon(const std::wstring& path, DWORD fileAttributes, UINT extraFlags) const;
    DWORD AskAttributes(const std::wstring& path) const;

    FileInfoFunction m_query;
    std::map<std::wstring, int> m_iconByExtension;
    std::map<std::pair<std::wstring, DWORD>, DWORD> m_attributesByKind;
};
