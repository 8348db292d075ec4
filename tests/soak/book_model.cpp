#include "tests/soak/book_model.h"

#include <cstdio>

#include "tests/e2e/images.h"
#include "tests/soak/saved_page.h"

namespace {

const uint8_t kOutline = 0;
const uint8_t kBlank = 225;

std::string PageFile(const std::string& directory, int page) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page + 1);
  return directory + name;
}

}  // namespace

BookModel::BookModel(const std::string& pristineDirectory) : pages_(kPages) {
  // The walk's buffers take their whole size now, so that the model's own memory stays the same
  // while the program's is measured.
  const size_t pixels = static_cast<size_t>(kWidth) * kHeight;
  region_.reserve(pixels);
  pending_.reserve(pixels);
  seenIn_.resize(pixels);
  loaded_ = true;
  for (int page = 0; page < kPages; ++page) {
    const std::string path = PageFile(pristineDirectory, page);
    Image image = ReadPage(path, &pages_[page].indices);
    pages_[page].cleared = StoredClearedMark(FileBytes(path)) == 1;
    if (image.width != kWidth || image.height != kHeight) loaded_ = false;
  }
}

const std::vector<int>& BookModel::Region(int x, int y, int colour, size_t limit) {
  const std::vector<uint8_t>& pixels = pages_[shown_].indices;
  auto takes = [&](int at) { return pixels[at] != kOutline && pixels[at] != colour; };
  region_.clear();
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !takes(y * kWidth + x)) return region_;
  ++walk_;
  pending_.assign(1, y * kWidth + x);
  seenIn_[pending_[0]] = walk_;
  while (!pending_.empty() && region_.size() < limit) {
    const int at = pending_.back();
    pending_.pop_back();
    region_.push_back(at);
    const int px = at % kWidth, py = at / kWidth;
    const int neighbours[4][2] = {{px, py - 1}, {px, py + 1}, {px - 1, py}, {px + 1, py}};
    for (const auto& n : neighbours) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= kWidth || n[1] >= kHeight) continue;
      const int next = n[1] * kWidth + n[0];
      if (seenIn_[next] != walk_ && takes(next)) {
        seenIn_[next] = walk_;
        pending_.push_back(next);
      }
    }
  }
  return region_;
}

int BookModel::RegionSize(int x, int y, int colour, int limit) {
  return static_cast<int>(Region(x, y, colour, static_cast<size_t>(limit)).size());
}

bool BookModel::Fill(int x, int y, int colour) {
  const std::vector<int>& region = Region(x, y, colour, pages_[shown_].indices.size());
  if (region.empty()) return false;
  ModelPage& page = pages_[shown_];
  // The clicked pixel takes the colour only through a neighbour that took it: a region of one
  // pixel stays as it was.
  if (region.size() > 1) {
    for (int at : region) page.indices[at] = static_cast<uint8_t>(colour);
  }
  page.cleared = false;
  return true;
}

bool BookModel::Clear() {
  ModelPage& page = pages_[shown_];
  if (page.cleared) return false;
  for (uint8_t& pixel : page.indices) {
    if (pixel != kOutline) pixel = kBlank;
  }
  page.cleared = true;
  return true;
}

void BookModel::Turn(int direction) {
  pages_[shown_].written = true;
  shown_ = (shown_ + direction + kPages) % kPages;
}

void BookModel::Quit() { pages_[shown_].written = true; }
