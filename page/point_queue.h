// A first-in-first-out queue of page points, one heap node per point, for the breadth-first walks
// of the fill and the clear.
#pragma once

struct PointNode {
  PointNode* next;
  int x;
  int y;
};

class PointQueue {
 public:
  // One node holding the point; the queue is empty if the node cannot be allocated.
  PointQueue(int x, int y);
  virtual ~PointQueue();

  int IsEmpty() const { return m_head == nullptr; }
  // Appends a point; 0 when no node can be allocated.
  int Push(int x, int y);
  // The oldest point; only while the queue is not empty.
  int FrontX() const { return m_head->x; }
  int FrontY() const { return m_head->y; }
  // Removes and frees the oldest point.
  void Pop();

 private:
  PointQueue(const PointQueue&) = delete;
  PointQueue& operator=(const PointQueue&) = delete;

  PointNode* m_head;  // oldest, or null
  PointNode* m_tail;  // newest, or null
};
