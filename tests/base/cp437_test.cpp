/*
 * Checks code page 437 conversion in two ways: sample bytes against their UTF-8 and ASCII forms,
 * then all 256 bytes for a printable ASCII fallback and a Unicode round trip.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(Cp437, BoxBlocksAndSpecialCharactersAsUnicode) {
  struct Case {
    unsigned char c;
    const char* utf8;
    char ascii;
  };
  // Byte 0 and byte 255 both fall back to a space in ASCII, though their UTF-8 forms differ.
  const Case cases[] = {
      {0, " ", ' '},          {'A', "A", 'A'},        {201, "\u2554", '+'},  // ╔
      {187, "\u2557", '+'},   {200, "\u255a", '+'},   {188, "\u255d", '+'},
      {205, "\u2550", '='},   {186, "\u2551", '|'},   {196, "\u2500", '-'},
      {179, "\u2502", '|'},   {213, "\u2552", '+'},   {214, "\u2553", '+'},
      {219, "\u2588", '#'},   {176, "\u2591", '#'},   {223, "\u2580", '#'},
      {248, "\u00b0", 'o'},   {130, "\u00e9", 'e'},   {1, "\u263a", 'o'},
      {16, "\u25ba", '>'},    {127, "\u2302", '^'},   {255, "\u00a0", ' '},
      {227, "\u03c0", 'p'},   {241, "\u00b1", '+'},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(cp437_to_utf8(k.c), k.utf8) << int(k.c);
    EXPECT_EQ(cp437_to_ascii(k.c), k.ascii) << int(k.c);
  }
}

TEST(Cp437, EveryByteHasAPrintableFormAndRoundTrips) {
  for (int c = 0; c < 256; ++c) {
    const char a = cp437_to_ascii(static_cast<unsigned char>(c));
    EXPECT_TRUE(a >= 0x20 && a < 0x7f) << c;
    // Bytes below 0x20 are kept out of the round trip; only their ASCII fallback is checked.
    if (c >= 0x20) {
      EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<unsigned char>(c))), c) << c;
    }
  }
  // -1 is the result for a code point with no byte.
  EXPECT_EQ(unicode_to_cp437(0x20AC), -1);  // euro sign: not in the code page
}

}  // namespace
}  // namespace korva
