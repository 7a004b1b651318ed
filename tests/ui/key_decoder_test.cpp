/*
 * Drives KeyDecoder byte by byte and checks the keys it yields for the escape sequences of several
 * terminal families, control bytes, Alt+digit, a lone Esc, and UTF-8 or Latin-1 text. Most tests
 * go through decode(). It feeds every byte, flushes as if the escape delay had passed, and drains
 * the queue, so each table row states the whole output of one input. One test watches pending()
 * step by step. A seeded random run checks that any byte stream leaves the decoder empty and ready
 * to decode again after a flush.
 */
#include "ui/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/key.h"

namespace korva {
namespace {

// Feeds the bytes, flushes (as after the escape delay) and returns every key.
std::vector<Key> decode(const std::string& bytes, bool utf8 = true) {
  // utf8 picks how bytes above 0x7f are read: as UTF-8 sequences when true, as single Latin-1
  // bytes when false.
  KeyDecoder d(utf8);
  // Each char is converted to unsigned char, so a byte such as 0xc3 reaches feed() as 195 and not
  // as a negative value where char is signed.
  for (unsigned char b : bytes) d.feed(b);
  // Without the flush, a trailing Esc or a half-read sequence would stay pending and never show up
  // as a key.
  d.flush();
  std::vector<Key> keys;
  while (d.has_key()) keys.push_back(d.pop_key());
  return keys;
}

// Short aliases keep each case row on one line; f(n) below does the same for function keys.
constexpr Key up = Key::up, down = Key::down, left = Key::left, right = Key::right,
              home = Key::home, end = Key::end, pgup = Key::page_up, pgdn = Key::page_down,
              ins = Key::insert, del = Key::del, esc = Key::esc, enter = Key::enter,
              bs = Key::backspace;
Key f(int n) { return Key::function(n); }

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// The case name is streamed into the failure message and the loop keeps going, so one run reports
// every failing row.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
  }
}

TEST(KeyDecoder, XtermCursorAndEditingKeys) {
  check({
      {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {up, down, right, left}},
      {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {up, down, right, left}},
      {"CSI Home End", "\x1b[H\x1b[F", {home, end}},
      {"SS3 Home End", "\x1bOH\x1bOF", {home, end}},
      {"modified arrows", "\x1b[1;5A\x1b[1;2D", {up, left}},
      {"modified Home", "\x1b[1;3H", {home}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ins, del, pgup, pgdn}},
      {"modified Del", "\x1b[3;5~", {del}},
  });
}

TEST(KeyDecoder, FunctionKeysOfEachTerminalFamily) {
  check({
      {"xterm SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
      {"xterm CSI F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {f(5), f(6), f(7), f(8), f(9), f(10)}},
      {"xterm modified F1 F3", "\x1b[1;2P\x1b[1;5R", {f(1), f(3)}},
      {"old xterm modified SS3", "\x1bO2P", {f(1)}},
      {"vt220/tmux/rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {f(1), f(2), f(3), f(4)}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f(1), f(2), f(3), f(4), f(5)}},
      {"modified F10", "\x1b[21;2~", {f(10)}},
      {"rxvt shifted F10", "\x1b[21$", {f(10)}},
      {"rxvt ctrl F5", "\x1b[15^", {f(5)}},
      {"rxvt ctrl-shift F6", "\x1b[17@", {f(6)}},
  });
}

TEST(KeyDecoder, HomeEndVariantsOfTmuxScreenLinuxAndRxvt) {
  check({
      {"tmux/screen/linux Home End", "\x1b[1~\x1b[4~", {home, end}},
      {"rxvt Home End", "\x1b[7~\x1b[8~", {home, end}},
      {"rxvt shifted Home", "\x1b[7$", {home}},
      {"rxvt shifted arrows", "\x1b[a\x1b[b\x1b[c\x1b[d", {up, down, right, left}},
      {"rxvt ctrl arrows", "\x1bOa\x1bOd", {up, left}},
  });
}

TEST(KeyDecoder, EnterBackspaceCtrlCAndAltDigits) {
  check({
      {"Enter as CR", "\r", {enter}},
      {"Enter as LF", "\n", {enter}},
      {"keypad Enter", "\x1bOM", {enter}},
      {"Backspace as BS", "\x08", {bs}},
      {"Backspace as DEL", "\x7f", {bs}},
      {"Ctrl-C asks to quit", "\x03", {f(10)}},
      {"Alt+1..Alt+9", "\x1b" "1\x1b" "2\x1b" "3\x1b" "4\x1b" "5\x1b" "6\x1b" "7\x1b" "8\x1b" "9",
       {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9)}},
      {"Alt+0", "\x1b" "0", {f(10)}},
      {"plain digits stay digits", "10", {'1', '0'}},
      {"ordinary characters", "aZ 9.,", {'a', 'Z', ' ', '9', '.', ','}},
      {"Tab and Ctrl letters", "\t\x01", {'\t', '\x01'}},
      {"keypad digits in application mode", "\x1bOp\x1bOy\x1bOk", {'0', '9', '+'}},
  });
}

TEST(KeyDecoder, EscapeAloneAndBeforeOtherBytes) {
  check({
      {"lone Esc after the delay", "\x1b", {esc}},
      {"two Escs", "\x1b\x1b", {esc, esc}},
      {"Esc then a letter", "\x1bx", {esc, 'x'}},
      {"Esc then Enter", "\x1b\r", {esc, enter}},
      {"Esc Esc then a sequence", "\x1b\x1b[A", {esc, up}},
  });
}

// Every row ends in x, and x comes out alone only if the unknown sequence was consumed through its
// final byte, leaving no stray digits, tildes or letters behind.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  check({
      {"F11 F12", "\x1b[23~\x1b[24~x", {'x'}},
      {"unknown tilde number", "\x1b[99~x", {'x'}},
      {"private marker", "\x1b[?1;2cx", {'x'}},
      {"focus in/out", "\x1b[I\x1b[Ox", {'x'}},
      {"SGR mouse", "\x1b[<0;10;5Mx", {'x'}},
      {"X10 mouse with raw bytes", "\x1b[M !!x", {'x'}},
      {"keypad 5", "\x1b[E\x1bOEx", {'x'}},
      {"back tab", "\x1b[Zx", {'x'}},
      {"huge parameters", "\x1b[99999999999999999999;88888888888~x", {'x'}},
      {"many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11Ax", {up, 'x'}},
      {"intermediate byte", "\x1b[1 qx", {'x'}},
      {"Linux console unknown", "\x1b[[Zx", {'x'}},
      {"position report", "\x1b[12;40Rx", {'x'}},
      {"unfinished at the delay", "\x1b[1;5", {}},
      {"sequence cut by Esc", "\x1b[1\x1b[B", {down}},
      {"sequence cut by Enter", "\x1b[1\r", {enter}},
  });
}

// With the default UTF-8 decoding, a character that has a code page 437 form becomes that single
// byte. Anything else, including malformed, truncated or overlong sequences, is dropped without
// disturbing the ASCII that follows.
TEST(KeyDecoder, Utf8InputMapsToCodePage437OrIsDropped) {
  check({
      {"e acute", "\xc3\xa9", {'\x82'}},
      {"u umlaut and degree", "\xc3\xbc\xc2\xb0", {'\x81', '\xf8'}},
      {"box character", "\xe2\x95\x94", {'\xc9'}},
      {"no CP437 form (euro)", "\xe2\x82\xac" "a", {'a'}},
      {"four-byte emoji", "\xf0\x9f\x98\x80" "a", {'a'}},
      {"stray continuation", "\x80\xbf" "a", {'a'}},
      {"truncated then ASCII", "\xc3" "a", {'a'}},
      {"overlong slash", "\xc0\xaf\xe0\x80\xaf" "a", {'a'}},
      {"invalid lead bytes", "\xf8\xff" "a", {'a'}},
  });
  // With utf8 false each byte is one Latin-1 character: 0xe9 gives the same key as the UTF-8 e
  // acute above, and 0x80 yields no key.
  EXPECT_EQ(decode("\xe9\x80", false), std::vector<Key>{'\x82'}) << "Latin-1 input";
}

TEST(KeyDecoder, HoldsOnlyWhileASequenceIsUnfinished) {
  // No flush here: a complete sequence becomes a key at once, and pending() is true only between
  // the Esc and the final byte.
  KeyDecoder d;
  EXPECT_FALSE(d.pending());
  d.feed(0x1b);
  EXPECT_TRUE(d.pending());
  EXPECT_FALSE(d.has_key());
  d.feed('[');
  d.feed('A');
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.pop_key(), up);
  // An empty queue hands back an invalid Key instead of blocking.
  EXPECT_FALSE(d.pop_key().valid());
}

// Random bytes, biased toward the ones that start and shape sequences: the
// decoder must never fail, must end in a clean state after a flush, and must
// go on decoding plain keys afterwards.
TEST(KeyDecoder, SurvivesRandomInput) {
  // The alphabet is made of bytes that begin or shape Esc, CSI, SS3 and UTF-8 sequences, so random
  // draws build near-complete sequences far more often than uniform bytes would.
  const std::string alphabet = "\x1b[O;0123456789~$^@ABCDEFHMPQRSabcdpy?<M\r\n\x03\x7f\xc3\xa9\xe2\x95\x80\xff";
  // The fixed seed makes every run identical, so a reported round number can be reproduced.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> any(0, 255);
  for (int round = 0; round < 2000; ++round) {
    // Even rounds decode UTF-8 and odd rounds Latin-1; every third round draws from all 256 byte
    // values instead of the alphabet.
    KeyDecoder d(round % 2 == 0);
    for (int i = 0; i < 64; ++i) {
      d.feed(static_cast<unsigned char>(round % 3 == 0 ? any(rng) : alphabet[pick(rng)]));
    }
    d.flush();
    ASSERT_FALSE(d.pending());
    while (d.has_key()) {
      const Key k = d.pop_key();
      // Every key must be valid and not NUL, even in rounds where byte 0 was among the bytes fed.
      ASSERT_TRUE(k.valid() && k != Key('\0')) << "round " << round;
    }
    // Popping without a flush: a plain letter must come out at once, which shows that no partial
    // sequence or UTF-8 state survived the flush.
    d.feed('q');
    ASSERT_EQ(d.pop_key(), Key('q')) << "round " << round;
  }
}

}  // namespace
}  // namespace korva
