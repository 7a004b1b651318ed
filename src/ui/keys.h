// Key strings. An ordinary key is one character; a special key is code 0
// followed by its scan code, e.g. cursor up is "\0H".
#pragma once
#include <string>

namespace korva {

namespace scan {
constexpr char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
               f10 = 68;
constexpr char home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
               page_down = 81, insert = 82, del = 83;
}  // namespace scan

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr char kCtrlC = 3;

inline std::string special_key(char code) { return std::string(1, '\0') + code; }
inline bool is_special(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
// Scan code of F1..F10 for n = 1..10.
inline char function_key_code(int n) { return static_cast<char>(scan::f1 + n - 1); }

}  // namespace korva
