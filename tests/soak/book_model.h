// What a run of the child's actions should make of the book, worked out apart from the program:
// every page's colour indices and cleared mark, which pages were written back, and the page shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModelPage {
  std::vector<uint8_t> indices;  // top row first
  bool cleared = false;          // the mark stored with the page
  bool written = false;          // saved by the program at least once
};

class BookModel {
 public:
  static const int kPages = 50;
  static const int kWidth = 844;
  static const int kHeight = 588;

  // The pristine book in `pristineDirectory` (SaveQL02/pNNNN.QL2).
  explicit BookModel(const std::string& pristineDirectory);
  bool Loaded() const { return loaded_; }

  int ShownPage() const { return shown_; }  // 0..49
  const ModelPage& Page(int page) const { return pages_[page]; }

  // The pixels a fill from (x, y) with `colour` would reach on the shown page, counted up to
  // `limit`: 0 when the click is refused (outline, or already that colour).
  int RegionSize(int x, int y, int colour, int limit);
  // A click at page pixel (x, y). False when the click is refused and nothing changes.
  bool Fill(int x, int y, int colour);
  // The Clear command. False when the page carries the cleared mark and nothing happens.
  bool Clear();
  // A page turn: the page shown is written back and the next (+1) or previous (-1) is shown.
  void Turn(int direction);
  // Quit: the page shown is written back.
  void Quit();

 private:
  // The pixels of the shown page joined to (x, y) through pixels that a fill with `colour` takes,
  // the first `limit` of them.
  const std::vector<int>& Region(int x, int y, int colour, size_t limit);

  std::vector<ModelPage> pages_;
  std::vector<int> region_;
  std::vector<int> pending_;
  std::vector<uint32_t> seenIn_;  // the walk that last reached each pixel
  uint32_t walk_ = 0;
  int shown_ = 0;
  bool loaded_ = false;
};
