#pragma once
// The 25x80 colour text screen. This model is the truth: terminal backends
// only present it, and tests read it back as text and colours.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextRows = 24;  // rows 1-24 scroll; row 25 never does

// Colour numbers of the text screen.
enum Colour : uint8_t {
  kGrey = 7,
  kLightCyan = 11,
  kYellow = 14,
  kBrightWhite = 15,
  kBlinkYellow = 30,
  kBlinkBrightWhite = 31,
  kBlue = 1,
};

struct Cell {
  uint8_t code = ' ';
  uint8_t foreground = kYellow;  // 0-31, 16-31 blink
  uint8_t background = kBlue;    // 0-7
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();

  void SetColour(int foreground);
  void SetColour(int foreground, int background);
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }

  // Both clear to blanks in the current colours and home the cursor.
  void Clear();          // rows 1-25
  void ClearTextArea();  // rows 1-24

  // A row or column left out keeps its value; a move with the row only
  // keeps the after-the-end state.
  void Locate(std::optional<int> row, std::optional<int> column = std::nullopt);
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool AfterEnd() const { return after_end_; }

  struct CursorPlace {
    int row, column;
    bool after_end;
  };
  CursorPlace Place() const { return {row_, column_, after_end_}; }
  void Restore(CursorPlace place);

  void ShowCursor(bool visible) { cursor_visible_ = visible; Touch(); }
  bool CursorVisible() const { return cursor_visible_; }

  // Text is in screen codes. Write places it by the console's rules (a text
  // that does not fit the rest of the row starts on the next one).
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Writes the text, then moves to the next print zone.
  void WriteZoned(std::string_view text);
  void LineEnd();
  // One character at the cursor, wrapping and scrolling as printing does,
  // with no fitting rule: the line editor's echo.
  // Inline: the editor echoes each key with it.
  void Put(uint8_t code) {
    if (after_end_) LineEnd();
    int r = order_[row_ - 1], c = column_ - 1;
    codes_[r][c] = static_cast<char>(code);
    foregrounds_[r][c] = foreground_;
    backgrounds_[r][c] = background_;
    ++row_changes_[r];
    if (column_ == kColumns)
      after_end_ = true;
    else
      ++column_;
    Touch();
  }
  // Put for each code in turn.
  void PutText(std::string_view codes);

  Cell At(int row, int column) const {
    int r = order_[row - 1], c = column - 1;
    return {static_cast<uint8_t>(codes_[r][c]), foregrounds_[r][c], backgrounds_[r][c]};
  }
  // Screen codes of one row as stored: valid until the screen next changes.
  std::string_view RowCodeView(int row) const {
    return {codes_[order_[row - 1]].data(), kColumns};
  }
  // Where a row is stored and how often that store was written: a backend
  // that drew it at the same store and count needs not look at it again.
  int RowStore(int row) const { return order_[row - 1]; }
  unsigned long RowChanges(int row) const { return row_changes_[order_[row - 1]]; }
  // Colours of one row as stored, valid as RowCodeView is: a backend
  // compares rows with what it drew by these three views.
  const uint8_t* RowForegrounds(int row) const { return foregrounds_[order_[row - 1]].data(); }
  const uint8_t* RowBackgrounds(int row) const { return backgrounds_[order_[row - 1]].data(); }
  // UTF-8 glyphs of one row (80 characters), and all 25 rows joined by "\n".
  std::string RowText(int row) const;
  std::string ToText() const;
  // Screen codes of one row.
  std::string RowCodes(int row) const;

  // Rows 1-24 scrolled so far; the line editor uses it to follow its text.
  long ScrollCount() const { return scrolls_; }
  // Changes with every alteration, so a backend can skip redundant frames.
  unsigned long Version() const { return version_; }

 private:
  void Touch() { ++version_; }
  // Codes that fit the row from the cursor on, the cursor not past its end.
  void PutInRow(std::string_view codes);
  void ScrollTextArea();
  void ClearRows(int first, int last);

  void FillBlank(int row);

  // The cells in three planes, so that a text is one copy of its codes and
  // one fill for each colour rather than a loop over cells.
  std::array<std::array<char, kColumns>, kRows> codes_{};
  std::array<std::array<uint8_t, kColumns>, kRows> foregrounds_{};
  std::array<std::array<uint8_t, kColumns>, kRows> backgrounds_{};
  // Where each screen row is stored: scrolling turns this, not the cells.
  std::array<uint8_t, kRows> order_{};
  std::array<unsigned long, kRows> row_changes_{};  // by store
  int row_ = 1;
  int column_ = 1;
  bool after_end_ = false;
  bool cursor_visible_ = false;
  uint8_t foreground_ = kYellow;
  uint8_t background_ = kBlue;
  long scrolls_ = 0;
  unsigned long version_ = 0;
};

}  // namespace console
