#include "console/key_decoder.h"

#include "base/cp437.h"
#include "console/terminal.h"

namespace console {
namespace {

constexpr uint8_t kEsc = 0x1b;
constexpr std::size_t kMaxParams = 32;  // longer parameter runs are junk
// A paste longer than this is no paste a line could hold: what follows is
// keys again, so that a stream with no end marker cannot keep them captive.
constexpr std::size_t kMaxPasteBytes = 64 * 1024;

KeyEvent Text(std::string text) { return {KeyEvent::kKey, std::move(text)}; }
KeyEvent Scan(int scan) { return Text(key::Extended(scan)); }
// A byte, or a broken UTF-8 sequence, that is no character: shown, never
// dropped, so the line does not read as something else than what was typed.
KeyEvent Undecoded() { return Text(std::string(1, base::kPlaceholder)); }

// PC scan codes of the function keys F1-F12.
int FunctionScan(int n) { return n <= 10 ? key::kF1 + n - 1 : 133 + n - 11; }

// The second number of a CSI parameter string ("1;5" gives 5), or -1: the
// modifiers of a key, 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl.
int SecondParam(const std::string& params) {
  std::size_t semicolon = params.find(';');
  if (semicolon == std::string::npos) return -1;
  int value = -1;
  for (std::size_t i = semicolon + 1; i < params.size(); ++i) {
    char c = params[i];
    if (c < '0' || c > '9') break;
    value = (value < 0 ? 0 : value) * 10 + (c - '0');
    if (value > 9999) return -1;
  }
  return value;
}

// The first number of a CSI parameter string ("1;5" gives 1), or -1.
int FirstParam(const std::string& params) {
  int value = -1;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    value = (value < 0 ? 0 : value) * 10 + (c - '0');
    if (value > 9999) return -1;
  }
  return value;
}

// The letter finals shared by CSI and SS3: arrows, Home and End.
bool CursorFinal(uint8_t final_byte, std::vector<KeyEvent>& out) {
  switch (final_byte) {
    case 'A': out.push_back(Scan(key::kUp)); return true;
    case 'B': out.push_back(Scan(key::kDown)); return true;
    case 'C': out.push_back(Scan(key::kRight)); return true;
    case 'D': out.push_back(Scan(key::kLeft)); return true;
    case 'H': out.push_back(Scan(key::kHome)); return true;
    case 'F': out.push_back(Scan(key::kEnd)); return true;
    default: return false;
  }
}

// rxvt's modified arrows: ESC [ a to d with Shift (the arrows), ESC O a to
// d with Ctrl (Ctrl-Right and Ctrl-Left move a word).
bool RxvtArrow(uint8_t final_byte, bool ctrl, std::vector<KeyEvent>& out) {
  switch (final_byte) {
    case 'a': out.push_back(Scan(key::kUp)); return true;
    case 'b': out.push_back(Scan(key::kDown)); return true;
    case 'c': out.push_back(Scan(ctrl ? key::kCtrlRight : key::kRight)); return true;
    case 'd': out.push_back(Scan(ctrl ? key::kCtrlLeft : key::kLeft)); return true;
    default: return false;
  }
}

}  // namespace

void KeyDecoder::Feed(uint8_t byte, std::vector<KeyEvent>& out) {
  // Past its most, the rest of a paste is read for its end marker alone and
  // dropped: what was pasted is never run as typed keys.
  if (paste_ && !dropping_ && ++paste_bytes_ > kMaxPasteBytes) dropping_ = true;
  if (!dropping_) return Step(byte, out);
  dropped_.clear();
  Step(byte, dropped_);
  if (!paste_) {
    dropping_ = false;
    out.push_back(Scan(key::kPasteEnd));
  }
}

void KeyDecoder::EndPaste(std::vector<KeyEvent>& out) {
  if (!paste_) return;
  paste_ = dropping_ = false;
  out.push_back(Scan(key::kPasteEnd));
}

void KeyDecoder::Step(uint8_t byte, std::vector<KeyEvent>& out) {
  switch (state_) {
    case State::kGround:
      Ground(byte, out);
      return;
    case State::kEscape:
      switch (byte) {
        case '[': state_ = State::kCsi; params_.clear(); params_overflowed_ = false; return;
        case 'O': state_ = State::kSs3; return;
        // OSC, DCS, SOS, PM and APC run to their string terminator.
        case ']': case 'P': case 'X': case '^': case '_': state_ = State::kString; return;
        default: break;
      }
      state_ = State::kGround;
      if (byte >= 0x20 && byte < 0x7f) return;  // Alt with a key: no character
      // Escape followed by a control or a non-ASCII byte: the Escape key, then
      // the byte on its own. A pasted Escape is no key.
      if (!paste_) out.push_back(Text(std::string(1, key::kEscape)));
      Ground(byte, out);
      return;
    case State::kCsi:
      if (byte == '[' && params_.empty()) {
        // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
        state_ = State::kCsiBracket;
      } else if (byte >= 0x40 && byte <= 0x7e) {
        state_ = State::kGround;
        FinishCsi(byte, out);
      } else if (byte >= 0x20 && byte <= 0x3f) {
        if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
        else params_overflowed_ = true;
      } else {
        // A control inside a sequence cancels it and counts on its own.
        state_ = State::kGround;
        Ground(byte, out);
      }
      return;
    case State::kCsiBracket:
      state_ = State::kGround;
      if (byte >= 'A' && byte <= 'E') out.push_back(Scan(FunctionScan(byte - 'A' + 1)));
      else if (byte < 0x20 || byte > 0x7e) Ground(byte, out);
      return;
    case State::kSs3:
      state_ = State::kGround;
      if (byte >= 0x40 && byte <= 0x7e) FinishSs3(byte, out);
      else Ground(byte, out);
      return;
    case State::kString:
      if (byte == 0x07) state_ = State::kGround;
      else if (byte == kEsc) state_ = State::kStringEscape;
      return;
    case State::kStringEscape:
      // ESC \ ends the string; anything else after ESC stays inside it.
      state_ = byte == '\\' ? State::kGround : State::kString;
      return;
    case State::kUtf8:
      if ((byte & 0xc0) != 0x80) {
        // The sequence broke off: the placeholder, and the byte starts afresh.
        state_ = State::kGround;
        out.push_back(Undecoded());
        Ground(byte, out);
        return;
      }
      code_point_ = (code_point_ << 6) | (byte & 0x3f);
      if (--utf8_left_ == 0) {
        state_ = State::kGround;
        FinishUtf8(out);
      }
      return;
  }
}

void KeyDecoder::Ground(uint8_t byte, std::vector<KeyEvent>& out) {
  if (paste_ && byte != kEsc && byte < 0x20) {
    if (byte == '\r' || byte == '\n' || byte == '\t') out.push_back(Text(" "));
    return;
  }
  if (paste_ && byte == 127) return;
  if (!utf8_ && byte >= 0x80) {
    char32_t cp = high_[byte - 0x80];
    if (cp == 0) out.push_back(Undecoded());
    else Typed(cp, out);
    return;
  }
  switch (byte) {
    case kEsc: state_ = State::kEscape; return;
    case 3: out.push_back({KeyEvent::kInterrupt, {}}); return;
    case 26: out.push_back({KeyEvent::kSuspend, {}}); return;
    case '\r':
    case '\n': out.push_back(Text(std::string(1, key::kEnter))); return;
    case 8:
    case 127: out.push_back(Text(std::string(1, key::kBackspace))); return;
    case 0: return;
    default: break;
  }
  if (byte < 0x80) {
    out.push_back(Text(std::string(1, static_cast<char>(byte))));
    return;
  }
  if (byte >= 0xc2 && byte <= 0xdf) {
    utf8_left_ = 1, code_point_ = byte & 0x1f;
  } else if (byte >= 0xe0 && byte <= 0xef) {
    utf8_left_ = 2, code_point_ = byte & 0x0f;
  } else if (byte >= 0xf0 && byte <= 0xf4) {
    utf8_left_ = 3, code_point_ = byte & 0x07;
  } else {
    out.push_back(Undecoded());  // a stray continuation or a byte UTF-8 never uses
    return;
  }
  utf8_length_ = utf8_left_ + 1;
  state_ = State::kUtf8;
}

void KeyDecoder::FinishCsi(uint8_t final_byte, std::vector<KeyEvent>& out) {
  if (params_overflowed_) return;
  if (!params_.empty() && params_[0] >= '<' && params_[0] <= '?') return;  // private replies
  if (final_byte == 'Z') {
    out.push_back(Scan(15));  // Shift-Tab
    return;
  }
  if (final_byte == 'C' || final_byte == 'D') {
    // xterm's modified arrows, ESC [ 1 ; 5 D: with Ctrl they move a word.
    int modifiers = SecondParam(params_);
    if (modifiers > 0 && ((modifiers - 1) & 4) != 0) {
      out.push_back(Scan(final_byte == 'C' ? key::kCtrlRight : key::kCtrlLeft));
      return;
    }
  }
  if (final_byte != '~') {
    if (!CursorFinal(final_byte, out) && params_.empty()) RxvtArrow(final_byte, false, out);
    return;
  }
  switch (int n = FirstParam(params_)) {
    case 1: case 7: out.push_back(Scan(key::kHome)); return;
    case 4: case 8: out.push_back(Scan(key::kEnd)); return;
    case 2: out.push_back(Scan(key::kInsert)); return;
    case 3: out.push_back(Scan(key::kDelete)); return;
    case 5: out.push_back(Scan(key::kPageUp)); return;
    case 6: out.push_back(Scan(key::kPageDown)); return;
    case 200:
      if (!paste_) out.push_back(Scan(key::kPasteStart));
      paste_ = true;
      paste_bytes_ = 0;
      return;
    case 201:
      if (paste_) out.push_back(Scan(key::kPasteEnd));
      paste_ = false;
      return;
    default:
      // F1-F12 as VT220 numbers; 16 and 22 are gaps in that numbering.
      if (n >= 11 && n <= 15) out.push_back(Scan(FunctionScan(n - 10)));
      else if (n >= 17 && n <= 21) out.push_back(Scan(FunctionScan(n - 11)));
      else if (n >= 23 && n <= 24) out.push_back(Scan(FunctionScan(n - 12)));
      return;  // the rest: nothing
  }
}

void KeyDecoder::FinishSs3(uint8_t final_byte, std::vector<KeyEvent>& out) {
  if (CursorFinal(final_byte, out)) return;
  if (RxvtArrow(final_byte, true, out)) return;
  if (final_byte >= 'P' && final_byte <= 'S') out.push_back(Scan(FunctionScan(final_byte - 'P' + 1)));
  else if (final_byte == 'M') out.push_back(Text(std::string(1, key::kEnter)));  // keypad Enter
}

void KeyDecoder::FinishUtf8(std::vector<KeyEvent>& out) {
  // Overlong forms, surrogates and code points past U+10FFFF are invalid.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point_ < kSmallest[utf8_length_] || code_point_ > 0x10ffff ||
      (code_point_ >= 0xd800 && code_point_ <= 0xdfff)) {
    out.push_back(Undecoded());
    return;
  }
  Typed(code_point_, out);
}

void KeyDecoder::Typed(char32_t cp, std::vector<KeyEvent>& out) {
  if (cp < 0xa0) return;  // C1 controls are never typed
  // The glyphs of the control codes (← is 27, ♪ is 13) would arrive as
  // Escape, Enter or Backspace: a pasted arrow must not end the program, so
  // they come as the placeholder, like a character with no glyph at all.
  std::string codes = base::TypedCodes(cp);
  for (char c : codes) out.push_back(Text(std::string(1, c)));
}

void KeyDecoder::Flush(std::vector<KeyEvent>& out) {
  if (state_ == State::kEscape && !paste_) out.push_back(Text(std::string(1, key::kEscape)));
  if (state_ == State::kUtf8) out.push_back(Undecoded());  // a character cut short
  state_ = State::kGround;
}

}  // namespace console
