// How an attribute byte is shown on a terminal, as a pure function so the
// colour mapping can be tested without one.
#pragma once
#include <cstdint>

namespace korva {

// Colour numbers of the attribute byte put blue in bit 0 and red in bit 2
// (IRGB); curses numbers them with red in bit 0 and blue in bit 2. Swaps the
// two bits of a colour 0-15, keeping green and intensity. Its own inverse.
int curses_colour(int colour);

enum class ColourDepth {
  mono,     // no colours (or NO_COLOR): bold, underline, reverse and blink only
  eight,    // 8 colours: bright foregrounds shown with bold
  sixteen,  // 16 or more colours: colours 8-15 used directly
};

struct CellStyle {
  int foreground = 7;  // curses colour number
  int background = 0;  // curses colour number, 0-7
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool blank = false;  // the character cannot be seen: send a space instead
};

// Bit 7 is always blink, never a bright background. On a monochrome display
// a light background (green, cyan, brown, white) becomes reverse video, a
// magenta one (the menus' first letters) underline, a bright foreground bold,
// and black on a dark background is not shown, as on the monochrome adapter.
// With colours, black on black is shown as blanks.
CellStyle cell_style(std::uint8_t attr, ColourDepth depth);

// The colours of the grid's usual attribute (Cell().attr, grey on blue).
// Curses returns to its pair 0 after every update, so that pair is given
// these: most updates then end without an attribute change.
CellStyle usual_style(ColourDepth depth);

// The curses colour pair of a style: one per combination of foreground and
// background, below 128 with 16 colours and below 64 with 8; 0 in monochrome.
// The usual colours take pair 0, and black on black the number they would
// have had.
int colour_pair(const CellStyle& style, ColourDepth depth);

}  // namespace korva
