#pragma once
// Screen text as a value: the pieces a block of rows is written in, in
// order, each placed by the screen's rules. Computing code returns blocks;
// the screen draws them and the shell lays them out into rows, so both show
// the same rows without either reading the other.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct Piece {
  enum class Kind : uint8_t {
    kText,     // placed whole: a text that does not fit the row starts the next
    kFlowing,  // character by character from the cursor, wrapping at the edge
    kLineEnd,
    kColour,   // the foreground from here on
  };
  Kind kind;
  uint8_t colour = 0;  // kColour only
  // The piece's screen codes, in the block's one text.
  uint32_t offset = 0, length = 0;
};

class Block {
 public:
  Block& Text(std::string_view codes) { return Add(Piece::Kind::kText, codes); }
  Block& Line(std::string_view codes = {}) {
    if (!codes.empty()) Text(codes);
    return Add(Piece::Kind::kLineEnd, {});
  }
  Block& Flowing(std::string_view codes) { return Add(Piece::Kind::kFlowing, codes); }
  Block& Colour(uint8_t colour) {
    pieces_.push_back({Piece::Kind::kColour, colour, 0, 0});
    return *this;
  }
  Block& Append(const Block& other) {
    for (const Piece& piece : other.pieces_) {
      Add(piece.kind, other.TextOf(piece));
      pieces_.back().colour = piece.colour;
    }
    return *this;
  }
  void Swap(Block& other) noexcept {
    text_.swap(other.text_);
    pieces_.swap(other.pieces_);
  }
  // Empties the block, keeping its room for the next.
  void Clear() {
    text_.clear();
    pieces_.clear();
  }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  std::string_view TextOf(const Piece& piece) const {
    return std::string_view(text_).substr(piece.offset, piece.length);
  }
  bool Empty() const { return pieces_.empty(); }
  bool operator==(const Block& other) const {
    if (pieces_.size() != other.pieces_.size()) return false;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece &a = pieces_[i], &b = other.pieces_[i];
      if (a.kind != b.kind || a.colour != b.colour || TextOf(a) != other.TextOf(b)) return false;
    }
    return true;
  }

 private:
  Block& Add(Piece::Kind kind, std::string_view codes) {
    pieces_.push_back({kind, 0, static_cast<uint32_t>(text_.size()),
                       static_cast<uint32_t>(codes.size())});
    text_.append(codes);
    return *this;
  }
  std::string text_;
  std::vector<Piece> pieces_;
};

}  // namespace base
