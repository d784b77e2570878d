#include "console/block_rows.h"

#include <algorithm>
#include <array>

namespace console {

void Draw(Screen& screen, const base::Block& block) {
  for (const base::Piece& piece : block.Pieces()) {
    switch (piece.kind) {
      case base::Piece::Kind::kText: screen.Write(block.TextOf(piece)); break;
      case base::Piece::Kind::kFlowing: screen.PutText(block.TextOf(piece)); break;
      case base::Piece::Kind::kLineEnd: screen.LineEnd(); break;
      case base::Piece::Kind::kColour: screen.SetColour(piece.colour); break;
    }
  }
}

namespace {

// The screen's placement rules on rows of text alone (Screen::Write and
// Screen::PutText): a test holds the two to the same rows. A block never
// moves the cursor back, so each text goes on at the end of its row, which
// is as long as the columns used; a row is handed on when the next begins.
class RowLayout {
 public:
  explicit RowLayout(RowSink& sink) : sink_(sink) {}

  void Write(std::string_view text) {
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
    EndRow();
    column_ = 1;
    after_end_ = false;
  }
  void Finish() { EndRow(); }

 private:
  void Put(std::string_view text) {
    std::copy(text.begin(), text.end(), row_.begin() + (column_ - 1));
    column_ += static_cast<int>(text.size());
    if (column_ > kColumns) {
      column_ = kColumns;
      after_end_ = true;
    }
  }
  // Trailing blanks go; empty rows go before the first row of text, and
  // after the last, so they are held until a row of text follows them.
  void EndRow() {
    std::string_view row(row_.data(), static_cast<std::size_t>(after_end_ ? kColumns : column_ - 1));
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    if (row.empty()) {
      if (any_) ++empty_rows_;
    } else {
      for (; empty_rows_ > 0; --empty_rows_) sink_.Row({});
      sink_.Row(row);
      any_ = true;
    }
  }

  RowSink& sink_;
  std::array<char, kColumns> row_;  // the columns used so far
  int column_ = 1;
  bool after_end_ = false;
  bool any_ = false;     // a row of text has been handed on
  int empty_rows_ = 0;   // held since the last row of text
};

// Collects the rows.
class RowList final : public RowSink {
 public:
  void Row(std::string_view codes) override { rows.emplace_back(codes); }
  std::vector<std::string> rows;
};

}  // namespace

void LayOut(const base::Block& block, RowSink& sink) {
  RowLayout layout(sink);
  for (const base::Piece& piece : block.Pieces()) {
    switch (piece.kind) {
      case base::Piece::Kind::kText: layout.Write(block.TextOf(piece)); break;
      case base::Piece::Kind::kFlowing: layout.PutText(block.TextOf(piece)); break;
      case base::Piece::Kind::kLineEnd: layout.LineEnd(); break;
      case base::Piece::Kind::kColour: break;
    }
  }
  layout.Finish();
}

std::vector<std::string> LayOut(const base::Block& block) {
  RowList list;
  LayOut(block, list);
  return std::move(list.rows);
}

}  // namespace console
