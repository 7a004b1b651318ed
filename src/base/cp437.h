// Code page 437, the character set of the screen grid and of printed reports,
// converted for a Unicode terminal or, failing that, for plain ASCII.
#pragma once
#include <string>

namespace korva {

// Unicode code point shown for a code page 437 byte. 0 shows as a blank and
// 1-31 and 127 as the classic graphic glyphs (smileys, arrows, house).
char32_t cp437_to_unicode(unsigned char c);

// The same character encoded as UTF-8 (one to three bytes).
std::string cp437_to_utf8(unsigned char c);

// A plain ASCII stand-in: box sides become | - =, corners and junctions +,
// blocks and shades #, accented letters their base letter.
char cp437_to_ascii(unsigned char c);

// The code page 437 byte for a Unicode code point, or -1 if it has none.
// ASCII maps to itself; 0-31 and 127 map to themselves as control codes.
int unicode_to_cp437(char32_t code_point);

}  // namespace korva
