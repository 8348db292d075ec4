#include "page/point_queue.h"

#include <new>

PointQueue::PointQueue(int x, int y) : m_head(nullptr), m_tail(nullptr) { Push(x, y); }

PointQueue::~PointQueue() {
  while (m_head != nullptr) Pop();
}

int PointQueue::Push(int x, int y) {
  PointNode* node = new (std::nothrow) PointNode{nullptr, x, y};
  if (node == nullptr) return 0;
  if (m_tail == nullptr) {
    m_head = node;
  } else {
    m_tail->next = node;
  }
  m_tail = node;
  return 1;
}

void PointQueue::Pop() {
  PointNode* node = m_head;
  m_head = node->next;
  if (m_head == nullptr) m_tail = nullptr;
  delete node;
}
