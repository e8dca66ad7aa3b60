#pragma once
// The model behind the pie chart: one slice per measured subfolder, newest first.
#include "framework/Win32.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dirvista {

// One slice: what the scan worker measured (size, colour, label) and where the pie's
// layout put it (end angle and end point). Drawing tools are not kept per slice: a pie of
// thousands of slices would otherwise hold thousands of brushes and pens and run into the
// per-process GDI object quota.
class SliceNode {
public:
    SliceNode() = default;
    virtual ~SliceNode() = default;
    SliceNode(const SliceNode&) = delete;
    SliceNode& operator=(const SliceNode&) = delete;

    std::uint64_t m_size = 0;  // bytes; the layout stores 1 in place of 0
    double m_endAngle = 0.0;   // radians, counterclockwise from 3 o'clock, cumulative
    std::unique_ptr<std::wstring> m_pLabel;  // null when the copy could not be allocated
    POINT m_ptEnd{};           // client pixel on the circle where the slice ends
    SliceNode* m_pNext = nullptr;
    COLORREF m_colour = 0;
};

// The slices of the pie. Only the window's own thread touches the list: the scan session
// adds and clears the slices there as the worker's reports come in, and the pie lays them
// out and paints them there too, so the list needs no lock.
class SliceList {
public:
    // The pie's view of the nodes for one layout or paint: the head, the count and the
    // generation as they were when it was taken. Nothing may change the list while it is in
    // use.
    class Traversal {
    public:
        SliceNode* Head() const { return m_pHead; }
        int Count() const { return m_nCount; }
        // Changes with every Add and Clear: what was worked out from the nodes under an
        // earlier generation no longer holds.
        unsigned Generation() const { return m_nGeneration; }

    private:
        friend class SliceList;
        explicit Traversal(const SliceList& list)
            : m_pHead(list.m_pHead), m_nCount(list.m_nCount), m_nGeneration(list.m_nGeneration) {}

        SliceNode* m_pHead;
        int m_nCount;
        unsigned m_nGeneration;
    };

    SliceList() = default;
    virtual ~SliceList();
    SliceList(const SliceList&) = delete;
    SliceList& operator=(const SliceList&) = delete;

    // Puts a new slice in front of the others. The label is copied; the caller keeps its
    // string. FALSE (and the list unchanged) only when the node cannot be allocated.
    BOOL Add(COLORREF colour, std::uint64_t size, const std::wstring& label);
    // Frees every slice and its label. Always TRUE.
    BOOL Clear();
    int GetCount() const { return m_nCount; }

    // The pie's view of the nodes as they are now.
    Traversal Traverse() const { return Traversal(*this); }

private:
    SliceNode* m_pHead = nullptr;
    int m_nCount = 0;
    unsigned m_nGeneration = 0;
};

}  // namespace dirvista
