// One key as the program sees it, from the terminal's decoder to the menus:
// a character (a code page 437 byte; Enter, Esc and Backspace are the
// characters 13, 27 and 8) or a special key (cursor keys, Home, End, F1-F10).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace korva {

class Key {
 public:
  // No key (what a decoder with nothing decoded gives).
  constexpr Key() = default;
  // A character key.
  constexpr Key(char c) : code_(static_cast<unsigned char>(c)) {}  // NOLINT: a key is a character
  constexpr Key(unsigned char c) : code_(c) {}                     // NOLINT
  // A number is not a key: say Key::function(n) or Key(char).
  Key(int) = delete;

  // F1 ... F10 for n = 1 ... 10.
  static constexpr Key function(int n) { return Key(kFirstFunction + n - 1, 0); }

  static const Key enter, esc, backspace;
  static const Key up, down, left, right, home, end, page_up, page_down, insert, del;
  static const Key f1, f2, f3, f4, f5, f6, f7, f8, f9, f10;

  constexpr bool valid() const { return code_ != kNone; }
  constexpr bool is_char() const { return code_ < 256; }
  // The character of a character key (0 for any other key).
  constexpr char ch() const { return is_char() ? static_cast<char>(code_) : '\0'; }
  // A character a text field may hold: not a control character.
  constexpr bool printable() const { return is_char() && code_ >= 32 && code_ != 127; }
  // 1 ... 10 for F1 ... F10, otherwise 0.
  constexpr int function_number() const {
    return code_ >= kFirstFunction && code_ < kFirstFunction + 10 ? code_ - kFirstFunction + 1 : 0;
  }

  constexpr bool operator==(Key o) const { return code_ == o.code_; }
  constexpr bool operator!=(Key o) const { return code_ != o.code_; }

  // For messages and test output: "'a'", "Enter", "Up", "F10", "Ctrl-L".
  std::string name() const;

 private:
  // Characters are their byte; special keys follow from 256 on.
  static constexpr std::uint16_t kSpecial = 256;
  static constexpr std::uint16_t kFirstFunction = kSpecial + 16;
  static constexpr std::uint16_t kNone = 0xFFFF;
  constexpr Key(int code, int) : code_(static_cast<std::uint16_t>(code)) {}
  static constexpr Key special(int n) { return Key(kSpecial + n, 0); }

  std::uint16_t code_ = kNone;
};

inline constexpr Key Key::enter{'\r'};
inline constexpr Key Key::esc{'\x1b'};
inline constexpr Key Key::backspace{'\b'};
inline constexpr Key Key::up = Key::special(0);
inline constexpr Key Key::down = Key::special(1);
inline constexpr Key Key::left = Key::special(2);
inline constexpr Key Key::right = Key::special(3);
inline constexpr Key Key::home = Key::special(4);
inline constexpr Key Key::end = Key::special(5);
inline constexpr Key Key::page_up = Key::special(6);
inline constexpr Key Key::page_down = Key::special(7);
inline constexpr Key Key::insert = Key::special(8);
inline constexpr Key Key::del = Key::special(9);
inline constexpr Key Key::f1 = Key::function(1);
inline constexpr Key Key::f2 = Key::function(2);
inline constexpr Key Key::f3 = Key::function(3);
inline constexpr Key Key::f4 = Key::function(4);
inline constexpr Key Key::f5 = Key::function(5);
inline constexpr Key Key::f6 = Key::function(6);
inline constexpr Key Key::f7 = Key::function(7);
inline constexpr Key Key::f8 = Key::function(8);
inline constexpr Key Key::f9 = Key::function(9);
inline constexpr Key Key::f10 = Key::function(10);

// Writes the key's name.
std::ostream& operator<<(std::ostream& os, Key key);

// The keys that end an edit, or any other small set of keys.
class KeySet {
 public:
  KeySet(std::initializer_list<Key> keys) : keys_(keys) {}
  bool contains(Key k) const {
    for (Key m : keys_)
      if (m == k) return true;
    return false;
  }

 private:
  std::vector<Key> keys_;
};

}  // namespace korva
