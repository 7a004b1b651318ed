/*
 * Turns an attribute byte into a curses style and colour pair. cell_style splits the byte into
 * foreground, background and blink, then chooses per display depth. colour_pair numbers the
 * result, trading pair 0 with the grid's usual colours.
 */
#include "ui/cell_style.h"

#include "ui/console.h"

namespace korva {

int curses_colour(int colour) {
  // Example: 1 gives 0 | 4 | 0 = 4, and 6 gives 2 | 0 | 1 = 3.
  return (colour & 0b1010) | ((colour & 1) << 2) | ((colour >> 2) & 1);
}

CellStyle cell_style(std::uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F;
  // Bit 7 is masked off so the background stays 0 to 7; it is read as blink instead.
  const int bg = (attr >> 4) & 0x07;
  CellStyle s;
  s.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::mono: {
      const bool light_background = bg == 2 || bg == 3 || bg == 6 || bg == 7;
      s.foreground = 7;
      s.background = 0;
      s.reverse = light_background;
      s.underline = bg == 5;
      s.bold = !light_background && fg >= 8;
      s.blank = !light_background && fg == 0;
      return s;
    }
    case ColourDepth::eight:
      s.foreground = curses_colour(fg & 7);
      s.bold = fg >= 8;
      break;
    case ColourDepth::sixteen:
      s.foreground = curses_colour(fg);
      break;
  }
  s.background = curses_colour(bg);
  s.blank = fg == 0 && bg == 0;
  return s;
}

CellStyle usual_style(ColourDepth depth) { return cell_style(Cell().attr, depth); }

namespace {

int colour_index(const CellStyle& style, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::mono: return 0;
    case ColourDepth::eight: return style.background * 8 + style.foreground;
    case ColourDepth::sixteen: return style.background * 16 + style.foreground;
  }
  return 0;
}

}  // namespace

int colour_pair(const CellStyle& style, ColourDepth depth) {
  const int index = colour_index(style, depth);
  const int usual = colour_index(usual_style(depth), depth);
  // With 8 colours the usual grey on blue is 4 * 8 + 7 = 39: it takes pair 0, and black on black
  // (index 0) takes 39, so no two styles share a pair.
  if (index == usual) return 0;
  if (index == 0) return usual;
  return index;
}

}  // namespace korva
