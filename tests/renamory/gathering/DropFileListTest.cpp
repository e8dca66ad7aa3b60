#include <gtest/gtest.h>

#include "renamory/gathering/DropFileList.h"
#include "renamory/gathering/ShellFileInfoCache.h"
#include "support/Fixture.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Block(bool wide, const std::vector<std::string>& paths, bool terminated = true) {
    std::vector<unsigned char> bytes(sizeof(DROPFILES), 0);
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = wide;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (const auto& path : paths) {
        for (char c : path) {
            bytes.push_back(static_cast<unsigned char>(c));
            if (wide) bytes.push_back(0);
        }
        bytes.insert(bytes.end(), wide ? 2 : 1, 0);
    }
    if (terminated) bytes.insert(bytes.end(), wide ? 2 : 1, 0);
    else bytes.resize(bytes.size() - (wide ? 2 : 1));  // the last path loses its zero too
    return bytes;
}

std::vector<std::wstring> Wide(const std::vector<std::string>& paths) {
    std::vector<std::wstring> out;
    for (const auto& p : paths) out.emplace_back(p.begin(), p.end());
    return out;
}

// The same paths as DragQueryFileW with a 260-character buffer gives, index by index.
std::vector<std::wstring> ThroughDragQueryFile(const std::vector<unsigned char>& bytes) {
    HGLOBAL block = ::GlobalAlloc(GHND, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    std::vector<std::wstring> paths;
    auto drop = static_cast<HDROP>(::GlobalLock(block));
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t buffer[MAX_PATH] = {};
        ::DragQueryFileW(drop, i, buffer, MAX_PATH);
        paths.emplace_back(buffer);
    }
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return paths;
}

std::vector<unsigned char> WideBlock(const std::vector<std::wstring>& paths) {
    std::vector<unsigned char> bytes(sizeof(DROPFILES), 0);
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (const auto& path : paths) {
        const auto* raw = reinterpret_cast<const unsigned char*>(path.c_str());
        bytes.insert(bytes.end(), raw, raw + (path.size() + 1) * sizeof(wchar_t));
    }
    bytes.insert(bytes.end(), 2, 0);
    return bytes;
}

TEST(DropFileList, GivesWhatDragQueryFileGivesInOnePass) {
    struct Case {
        const char* name;
        bool wide;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"wide paths", true, {"C:\\a.txt", "D:\\folder\\b c.doc", "E:\\"}},
        {"ANSI paths", false, {"C:\\a.txt", "C:\\b.txt"}},
        {"a share", true, {"\\\\server\\share\\a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = Block(c.wide, c.paths);
        const DroppedPaths read = ReadDropFileList(bytes.data(), bytes.size());
        EXPECT_EQ(ThroughDragQueryFile(bytes), read.paths);
        EXPECT_EQ(0u, read.tooLong);
        EXPECT_EQ(0u, read.notFileSystem);
        EXPECT_FALSE(read.stoppedAtLimit);
    }
}

// A path cut to 259 characters can name another file, or the folder above: it is left out
// and counted, never cut. Nothing is cut, so no surrogate pair is split either.
TEST(DropFileList, LeavesOutPathsLongerThan259CharactersAndCountsThem) {
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'x');
    const std::wstring parentOfLong = L"C:\\" + std::wstring(255, L'x');  // 258: what a cut could name
    const std::wstring emoji = L"\U0001F600";
    // 260 units whose 259th is the first half of a pair: a cut would leave half a character.
    const std::wstring pairAcrossTheEnd = L"C:\\" + std::wstring(255, L'y') + emoji;
    // 259 units ending in a whole pair: taken as it is.
    const std::wstring pairAtTheEnd = L"C:\\" + std::wstring(254, L'z') + emoji;
    ASSERT_EQ(260u, pairAcrossTheEnd.size());
    ASSERT_EQ(259u, pairAtTheEnd.size());
    const std::wstring exactly259 = L"C:\\" + std::wstring(256, L'w');

    const auto bytes = WideBlock({longPath, parentOfLong, pairAcrossTheEnd, pairAtTheEnd, exactly259});
    const DroppedPaths read = ReadDropFileList(bytes.data(), bytes.size());
    EXPECT_EQ((std::vector<std::wstring>{parentOfLong, pairAtTheEnd, exactly259}), read.paths);
    EXPECT_EQ(2u, read.tooLong);
    for (const auto& path : read.paths) {
        ASSERT_FALSE(path.empty());
        EXPECT_FALSE(IS_HIGH_SURROGATE(path.back())) << "half a character at the end";
    }

    const auto ansi = Block(false, {"C:\\" + std::string(300, 'x'), "C:\\short.txt"});
    const DroppedPaths readAnsi = ReadDropFileList(ansi.data(), ansi.size());
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\short.txt"}, readAnsi.paths);
    EXPECT_EQ(1u, readAnsi.tooLong);
}

TEST(DropFileList, LeavesOutWhatIsNoAbsoluteFileSystemPath) {
    const std::vector<std::wstring> dropped = {
        L"relative.txt", L"\\root-relative.txt", L"C:drive-relative.txt", L"\\\\.\\PhysicalDrive0",
        L"\\\\?\\C:\\verbatim.txt", L"\\\\.\\C:", L"C:\\kept.txt", L"\\\\server\\share\\kept.txt"};
    const auto bytes = WideBlock(dropped);
    const DroppedPaths read = ReadDropFileList(bytes.data(), bytes.size());
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\kept.txt", L"\\\\server\\share\\kept.txt"}), read.paths);
    EXPECT_EQ(6u, read.notFileSystem);
    EXPECT_EQ(0u, read.tooLong);
}

TEST(DropFileList, StopsAtTheLimitAndSaysSo) {
    const auto five = WideBlock({L"C:\\1", L"C:\\2", L"C:\\3", L"C:\\4", L"C:\\5"});
    const DroppedPaths three = ReadDropFileList(five.data(), five.size(), 3);
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\1", L"C:\\2", L"C:\\3"}), three.paths);
    EXPECT_TRUE(three.stoppedAtLimit);
    const DroppedPaths all = ReadDropFileList(five.data(), five.size(), 5);
    EXPECT_EQ(5u, all.paths.size());
    EXPECT_FALSE(all.stoppedAtLimit);
}

TEST(DropFileList, NeverReadsPastTheBlock) {
    // (Wine's DragQueryFileW reads past an empty list and reports two garbage paths.)
    const auto empty = Block(true, {});
    EXPECT_TRUE(ReadDropFileList(empty.data(), empty.size()).paths.empty());
    const auto cut = Block(true, {"C:\\a.txt", "C:\\unterminated"}, false);
    EXPECT_EQ(Wide({"C:\\a.txt", "C:\\unterminated"}), ReadDropFileList(cut.data(), cut.size()).paths);
    const auto header = Block(true, {});
    EXPECT_TRUE(ReadDropFileList(header.data(), 10).paths.empty());
    DROPFILES wrong{};
    wrong.pFiles = 5000;
    wrong.fWide = TRUE;
    EXPECT_TRUE(ReadDropFileList(&wrong, sizeof(wrong)).paths.empty());
    EXPECT_TRUE(ReadDropFileList(nullptr, 0).paths.empty());
    // An odd offset: the paths are not aligned for wide characters.
    std::vector<unsigned char> odd = WideBlock({L"C:\\odd.txt"});
    odd.insert(odd.begin() + sizeof(DROPFILES), 0);
    DROPFILES oddHeader{};
    oddHeader.pFiles = sizeof(DROPFILES) + 1;
    oddHeader.fWide = TRUE;
    std::memcpy(odd.data(), &oddHeader, sizeof(oddHeader));
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\odd.txt"}, ReadDropFileList(odd.data(), odd.size()).paths);
}

// --- the shell's facts, asked once per kind of file ---

// A stand-in for SHGetFileInfoW that refuses what Windows' shell refuses: SHGFI_USEFILEATTRIBUTES
// together with SHGFI_ATTRIBUTES gives FALSE and fills nothing. (Wine 8's shell answers that
// combination, so only the stand-in shows the refusal here; the real shell is checked below
// for the answers it gives.)
struct ShellCalls {
    static inline std::vector<std::pair<std::wstring, UINT>> calls;
    static DWORD_PTR Record(const wchar_t* path, DWORD attributes, SHFILEINFOW* info, UINT, UINT flags) {
        calls.emplace_back(path, flags);
        if ((flags & SHGFI_USEFILEATTRIBUTES) && (flags & SHGFI_ATTRIBUTES)) return 0;
        *info = SHFILEINFOW{};
        if (flags & SHGFI_SYSICONINDEX) info->iIcon = static_cast<int>(calls.size());
        // As the shell does: hidden items are ghosted.
        const DWORD fileAttributes = (flags & SHGFI_USEFILEATTRIBUTES) ? attributes : ::GetFileAttributesW(path);
        if ((flags & SHGFI_ATTRIBUTES) && fileAttributes != INVALID_FILE_ATTRIBUTES &&
            (fileAttributes & FILE_ATTRIBUTE_HIDDEN))
            info->dwAttributes = SFGAO_GHOSTED;
        return 1;
    }
};

TEST(ShellFileInfoCache, IconsOncePerExtensionAttributesOncePerKindAndOneByOneWhereIconsAreTheFilesOwn) {
    testing_support::FixtureTree tree;
    const std::wstring a = tree.File(L"a.txt"), b = tree.File(L"B.TXT"), hidden = tree.File(L"h.txt");
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    const std::wstring hidden2 = tree.File(L"h2.txt");
    ::SetFileAttributesW(hidden2.c_str(), FILE_ATTRIBUTE_HIDDEN);
    const std::wstring program1 = tree.File(L"one.exe"), program2 = tree.File(L"two.exe");
    const std::wstring folder = tree.Folder(L"sub"), missing = tree.Path(L"missing.txt");

    ShellCalls::calls.clear();
    CShellFileInfoCache cache(&ShellCalls::Record);
    const auto factsA = cache.Get(a);
    const auto factsB = cache.Get(b);
    const auto factsHidden = cache.Get(hidden);
    const auto factsHidden2 = cache.Get(hidden2);
    cache.Get(program1);
    cache.Get(program2);
    cache.Get(folder);
    cache.Get(missing);

    EXPECT_NE(0, factsA.icon);
    EXPECT_EQ(factsA.icon, factsB.icon);
    EXPECT_EQ(factsA.icon, factsHidden.icon);
    EXPECT_EQ(0u, factsA.attributes & SFGAO_GHOSTED);
    EXPECT_EQ(static_cast<DWORD>(SFGAO_GHOSTED), factsHidden.attributes & SFGAO_GHOSTED);
    EXPECT_EQ(static_cast<DWORD>(SFGAO_GHOSTED), factsHidden2.attributes & SFGAO_GHOSTED);
    const UINT icon = SHGFI_SYSICONINDEX | SHGFI_TYPENAME;
    const UINT byType = icon | SHGFI_USEFILEATTRIBUTES;
    const std::vector<std::pair<std::wstring, UINT>> expected = {
        {a, byType}, {a, SHGFI_ATTRIBUTES},
        {hidden, SHGFI_ATTRIBUTES},
        {program1, icon}, {program1, SHGFI_ATTRIBUTES}, {program2, icon}, {program2, SHGFI_ATTRIBUTES},
        {folder, icon}, {folder, SHGFI_ATTRIBUTES}, {missing, icon}, {missing, SHGFI_ATTRIBUTES}};
    EXPECT_EQ(expected, ShellCalls::calls);
    // No call the shell would refuse.
    for (const auto& [path, flags] : ShellCalls::calls)
        EXPECT_FALSE((flags & SHGFI_USEFILEATTRIBUTES) && (flags & SHGFI_ATTRIBUTES));
}

// The real shell: each file gets the icon and the attributes the shell gives for that file.
// (Wine's shell has an icon of its own for few types; a help file is one of them.)
TEST(ShellFileInfoCache, GivesWhatTheRealShellGivesForEachFile) {
    testing_support::FixtureTree tree;
    const std::wstring help = tree.File(L"guide.chm", 1), other = tree.File(L"more.CHM", 1);
    const std::wstring hidden = tree.File(L"hidden.chm", 1), text = tree.File(L"notes.txt", 1);
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    CShellFileInfoCache cache;
    for (const std::wstring& path : {help, other, hidden, text}) {
        SHFILEINFOW direct{};
        ASSERT_NE(0u, ::SHGetFileInfoW(path.c_str(), 0, &direct, sizeof(direct), SHGFI_SYSICONINDEX | SHGFI_ATTRIBUTES));
        const auto facts = cache.Get(path);
        EXPECT_EQ(direct.iIcon, facts.icon) << testing::PrintToString(path);
        EXPECT_EQ(direct.dwAttributes, facts.attributes) << testing::PrintToString(path);
    }
    SHFILEINFOW direct{};
    ::SHGetFileInfoW(help.c_str(), 0, &direct, sizeof(direct), SHGFI_SYSICONINDEX);
    EXPECT_NE(0, direct.iIcon) << "the check needs a type with an icon of its own";
}

}  // namespace
