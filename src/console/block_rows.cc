#include "console/block_rows.h"

#include <algorithm>

namespace console {

void Draw(Screen& screen, const base::Block& block) {
  for (const base::Piece& piece : block.Pieces()) {
    switch (piece.kind) {
      case base::Piece::Kind::kText: screen.Write(piece.text); break;
      case base::Piece::Kind::kFlowing: screen.PutText(piece.text); break;
      case base::Piece::Kind::kLineEnd: screen.LineEnd(); break;
      case base::Piece::Kind::kColour: screen.SetColour(piece.colour); break;
    }
  }
}

namespace {

// The screen's placement rules on rows of text alone (Screen::Write and
// Screen::PutText): a test holds the two to the same rows.
class RowLayout {
 public:
  void Write(const std::string& text) {
    const int room = after_end_ ? 0 : kColumns - column_ + 1;
    if (!text.empty() && static_cast<int>(text.size()) <= room) return Put(text);
    const bool at_start = column_ == 1 && !after_end_;
    if (text.size() >= 256 || (!at_start && static_cast<int>(text.size()) > room)) LineEnd();
    PutText(text);
  }
  void PutText(std::string_view text) {
    while (!text.empty()) {
      if (after_end_) LineEnd();
      const std::size_t n = std::min<std::size_t>(text.size(), kColumns - column_ + 1);
      Put(text.substr(0, n));
      text.remove_prefix(n);
    }
  }
  void LineEnd() {
    ++row_;
    column_ = 1;
    after_end_ = false;
  }
  std::vector<std::string> Take() {
    for (std::string& row : rows_) row.erase(row.find_last_not_of(' ') + 1);
    while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
    std::size_t first = 0;
    while (first < rows_.size() && rows_[first].empty()) ++first;
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
    return std::move(rows_);
  }

 private:
  void Put(std::string_view text) {
    if (rows_.size() <= row_) rows_.resize(row_ + 1, std::string(kColumns, ' '));
    rows_[row_].replace(static_cast<std::size_t>(column_ - 1), text.size(), text);
    column_ += static_cast<int>(text.size());
    if (column_ > kColumns) {
      column_ = kColumns;
      after_end_ = true;
    }
  }

  std::vector<std::string> rows_;
  std::size_t row_ = 0;
  int column_ = 1;
  bool after_end_ = false;
};

}  // namespace

std::vector<std::string> LayOut(const base::Block& block) {
  RowLayout layout;
  for (const base::Piece& piece : block.Pieces()) {
    switch (piece.kind) {
      case base::Piece::Kind::kText: layout.Write(piece.text); break;
      case base::Piece::Kind::kFlowing: layout.PutText(piece.text); break;
      case base::Piece::Kind::kLineEnd: layout.LineEnd(); break;
      case base::Piece::Kind::kColour: break;
    }
  }
  return layout.Take();
}

}  // namespace console
