#pragma once
// How the files-and-folders picker turns its folder and its name box into full paths.
#include <string>
#include <vector>

// The current folder with one "\" at the end ("\" alone for an empty folder).
std::wstring FolderPrefix(const std::wstring& currentFolder);

// The names in the name box as the dialog wrote them: the whole text when it holds no double
// quote; otherwise each quoted name, in order, spaces inside the quotes kept. The space that
// follows a closing quote is the separator; any other text between quotes is taken as a
// name of its own, and text after the last quote is not taken.
std::vector<std::wstring> SplitNameBox(const std::wstring& text);

// The full path of a name from the name box: a name that is itself an absolute path as it
// stands, any other name after the folder prefix. Empty when the folder is not a file-system
// folder (Computer, Libraries, a network root) and the name is not absolute: gluing it onto
// "\" would name a file at the root of whatever drive is current.
std::wstring PathOfPickedName(const std::wstring& currentFolder, const std::wstring& name);

// The name box's entries as full paths, in order (SplitNameBox, then PathOfPickedName; the
// names that give no path are left out).
std::vector<std::wstring> ParseNameBox(const std::wstring& currentFolder, const std::wstring& text);
