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
  std::string text;    // screen codes
  uint8_t colour = 0;  // kColour only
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
    pieces_.push_back({Piece::Kind::kColour, {}, colour});
    return *this;
  }
  Block& Append(const Block& other) {
    pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
    return *this;
  }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  bool Empty() const { return pieces_.empty(); }
  bool operator==(const Block&) const = default;

 private:
  Block& Add(Piece::Kind kind, std::string_view codes) {
    pieces_.push_back({kind, std::string(codes), 0});
    return *this;
  }
  std::vector<Piece> pieces_;
};

}  // namespace base
