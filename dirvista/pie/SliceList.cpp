/*
 * Keeps the pie's slices as a singly linked list of owned nodes. Add pushes each new node at the
 * head, and Clear walks the list and deletes every node. Both bump the generation, so a Traversal
 * taken earlier is known to be stale.
 */
#include "dirvista/pie/SliceList.h"

#include <new>
#include <utility>

namespace dirvista {

SliceList::~SliceList() { Clear(); }

BOOL SliceList::Add(COLORREF colour, std::uint64_t size, const std::wstring& label) {
    auto* node = new (std::nothrow) SliceNode;
    if (!node) return FALSE;
    node->m_size = size;
    node->m_colour = colour;
    try {
        node->m_pLabel = std::make_unique<std::wstring>(label);
    } catch (const std::bad_alloc&) {
        // A slice without a label still counts for the pie.
    }
    node->m_pNext = m_pHead;
    m_pHead = node;
    ++m_nCount;
    ++m_nGeneration;
    return TRUE;
}

BOOL SliceList::Clear() {
    // The head is detached first, so the list is already empty while its nodes are freed.
    SliceNode* head = std::exchange(m_pHead, nullptr);
    m_nCount = 0;
    ++m_nGeneration;
    while (head) {
        SliceNode* next = head->m_pNext;
        delete head;
        head = next;
    }
    return TRUE;
}

}  // namespace dirvista
