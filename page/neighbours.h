// The four neighbours of a page pixel, in the order in which the fill and the clear visit them.
#pragma once

// Calls visit(x, y, offset) for each neighbour of (x, y) on a width x height page: up, down,
// left, right, with its byte offset in the page's pixels. Rows are stored bottom up, so the row
// above on the screen is one row further on. Stops at the first visit that gives 0, and gives 0
// then; 1 otherwise.
template <typename Visit>
inline int VisitNeighbours(int x, int y, int width, int height, Visit visit) {
  const int here = (height - 1 - y) * width + x;
  if (y - 1 >= 0 && !visit(x, y - 1, here + width)) return 0;
  if (y + 1 < height && !visit(x, y + 1, here - width)) return 0;
  if (x - 1 >= 0 && !visit(x - 1, y, here - 1)) return 0;
  if (x + 1 < width && !visit(x + 1, y, here + 1)) return 0;
  return 1;
}
