#include "curses/curses_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "console/terminal_codes.h"
#include "curses/curses_module.h"
#include "curses/curses_table.h"
#include "curses/terminal_state.h"
#include "curses/terminfo_probe.h"

namespace console {
namespace {

using curses_detail::Capability;
using curses_detail::EntryFor;
using curses_detail::g_have_saved_modes;
using curses_detail::g_saved_modes;
using curses_detail::g_taken_over;
using curses_detail::InstallSignalHandlers;
using curses_detail::kDefaultShape;
using curses_detail::PasteModes;
using curses_detail::PrepareRestore;
using curses_detail::RemoveSignalHandlers;
using curses_detail::TerminalTypeFault;
using curses_detail::UnwatchSignals;
using curses_detail::WatchSignals;
using curses_detail::WriteNow;

SCREEN* g_screen = nullptr;

// The user's character set, as curses programs follow it: glyphs in UTF-8
// only when the locale says the terminal takes it. Another one gets 7-bit
// text, since its bytes above 0x7F may act as controls (0x9D opens an
// OSC, 0x9A asks the terminal to identify itself). Only LC_CTYPE is
// touched, so numbers keep the C locale.
bool FollowCharacterLocale() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) std::setlocale(LC_CTYPE, "C");
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// What the locale's bytes from 0x80 up are, for the key decoder: each one
// decoded alone, as one byte is one character in these sets. In ASCII they
// are none (glibc's mbrtowc refuses them there; another C library may not).
// A set of several bytes a character other than UTF-8 has no table: its
// bytes come out as the placeholder, one each.
std::array<char32_t, 128> HighBytesOfLocale() {
  std::array<char32_t, 128> high{};
  std::string_view codeset = nl_langinfo(CODESET);
  if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII") return high;
  if (MB_CUR_MAX != 1) return high;
#ifndef __STDC_ISO_10646__
  return high;  // wchar_t is no Unicode code point here
#endif
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char c = static_cast<char>(byte);
    wchar_t wc = 0;
    std::mbstate_t state{};
    if (std::mbrtowc(&wc, &c, 1, &state) == 1) high[byte - 0x80] = static_cast<char32_t>(wc);
  }
  return high;
}

// NO_COLOR set and not empty asks for the terminal's own colours.
bool ColourRefused() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && *no_colour != '\0';
}

}  // namespace

CursesTerminal::CursesTerminal() : curses_(LoadCurses()) {
  utf8_ = FollowCharacterLocale();
  if (!utf8_) decoder_.SetSingleByte(HighBytesOfLocale());
  g_have_saved_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    throw std::runtime_error("the terminal type is not set (TERM)");
  if (std::string fault = TerminalTypeFault(curses_, term); !fault.empty())
    throw std::runtime_error(fault);
  curses_detail::Entry entry = EntryFor(curses_, term, ModuleTerminfoFolder());
  {
    curses_detail::TerminfoFolder reading(entry.folder);
    g_screen = curses_.newterm(entry.name.c_str(), stdout, stdin);
  }
  if (g_screen == nullptr)
    throw std::runtime_error("cannot use " + TerminalTypeNamed(term));
  curses_.set_term(g_screen);
  open_ = true;
  curses_.raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-\ arrive as bytes
  curses_.noecho();
  curses_.nonl();
  // Keys are read and decoded here, not by curses: its decoding knows only
  // the sequences of the terminfo entry, and typed the rest as characters.
  curses_.intrflush(*curses_.stdscr, FALSE);
  curses_.typeahead(-1);  // finish every frame even while keys are waiting
  for (auto& row : pairs_) row.fill(-1);
  // Without colour started curses sends no colour pair nor colour sequence
  // at all; the screens' colours become attributes (LookOf).
  if (!ColourRefused() && curses_.has_colors()) {
    curses_.start_color();
    colours_ = *curses_.colour_count;
    // The text colour is the terminal's normal colour pair: curses returns
    // to the normal pair after every frame, and a typed character then costs
    // the character alone instead of two colour changes. Blanks curses
    // makes itself (beyond 80x25, a scrolled row) are blue too.
    TerminalColour text = MapColour(kYellow, kBlue, colours_);
    if (curses_.assume_default_colors(text.foreground, text.background) == OK)
      pairs_[text.foreground][text.background] = 0;
  }
  dim_ = !Capability(curses_, "dim").empty();
  curses_.leaveok(*curses_.stdscr, FALSE);
  // The text area scrolls on the terminal by its scrolling region.
  curses_.idlok(*curses_.stdscr, TRUE);
  curses_.scrollok(*curses_.stdscr, TRUE);
  block_shape_set_ = false;
  std::tie(paste_on_, paste_off_) = PasteModes(curses_, term);
  paste_due_ = !paste_on_.empty();
  PrepareRestore(curses_, !Capability(curses_, "Ss").empty(), paste_off_);
  g_taken_over = 1;
  InstallSignalHandlers();
  WatchSignals();
  AskForRoom();
}

// xterm-like terminals change their size on request; others ignore it. The
// size is given back at exit.
void CursesTerminal::AskForRoom() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || std::string_view(term).substr(0, 5) != "xterm") return;
  if (*curses_.line_count >= kRows && *curses_.column_count >= kColumns) return;
  asked_size_ = {*curses_.line_count, *curses_.column_count};
  WriteNow("\x1b[8;" + std::to_string(std::max(*curses_.line_count, kRows)) + ";" +
           std::to_string(std::max(*curses_.column_count, kColumns)) + "t");
}

CursesTerminal::~CursesTerminal() { Close(); }

void CursesTerminal::Close(const Screen* last_page) {
  if (!open_) return;
  open_ = false;
  RemoveSignalHandlers();
  UnwatchSignals();
  curses_.curs_set(1);
  curses_.endwin();
  WriteNow(paste_off_);
  if (block_shape_set_) WriteNow(kDefaultShape);
  // Without an alternate screen the run's rows would stay above the page
  // (or the shell's prompt): the screen is cleared as the program ends.
  if (Capability(curses_, "rmcup").empty()) WriteNow(Capability(curses_, "clear"));
  if (asked_size_.first > 0)
    WriteNow("\x1b[8;" + std::to_string(asked_size_.first) + ";" +
             std::to_string(asked_size_.second) + "t");
  g_taken_over = 0;
  curses_.delscreen(g_screen);
  g_screen = nullptr;
  // Keys typed and not read are dropped with the modes: a paste or keys
  // typed ahead of the exit must not reach the shell as commands.
  if (g_have_saved_modes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_modes);
  if (last_page != nullptr) {
    std::string text = PageText(*last_page, isatty(STDOUT_FILENO) != 0, colours_, utf8_, dim_);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
}

}  // namespace console
