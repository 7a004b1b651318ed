// Turns the raw bytes a terminal sends into keys.
// Pure and byte-at-a-time, so it can be tested and fuzzed without a terminal.
#pragma once
#include <array>
#include <deque>

#include "ui/key.h"

namespace korva {

// Understands the escape sequences of xterm and its descendants (CSI and SS3
// forms, with or without modifier parameters, which are ignored), tmux/screen
// and the Linux console (CSI n ~, CSI [ A-E for F1-F5) and rxvt. Sequences it
// does not know are swallowed whole. Besides:
//   Enter (10 or 13) -> Key::enter;  Backspace (8 or 127) -> Key::backspace;
//   Ctrl-C -> F10, so a stray Ctrl-C only opens the quit question;
//   Alt+1 ... Alt+9, Alt+0 (Esc then the digit) -> F1 ... F10, for terminals
//   that keep the function keys for themselves.
// Esc followed by any other byte is the Esc key and then that byte.
// Bytes from 128 up are decoded as UTF-8 (or Latin-1) and kept where code
// page 437 has the character; others are dropped.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8_input = true) : utf8_input_(utf8_input) {}

  void feed(unsigned char byte);
  // Called when no byte has followed for the escape delay: a lone Esc becomes
  // the Esc key; an unfinished sequence is dropped.
  void flush();
  // True while an unfinished sequence is held (the caller should then wait
  // only the escape delay before calling flush).
  bool pending() const { return state_ != State::ground; }

  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key, or no key (Key()) if there is none.
  Key pop_key();

 private:
  enum class State { ground, escape, csi, ss3, linux_fkey, mouse, utf8 };
  static constexpr int kMaxParams = 4;
  static constexpr int kMaxParamValue = 9999;

  void ground(unsigned char b);
  void escape(unsigned char b);
  void csi(unsigned char b);
  void ss3(unsigned char b);
  void linux_fkey(unsigned char b);
  void utf8(unsigned char b);
  // Drops the sequence in progress and decodes b as if nothing came before.
  void restart_with(unsigned char b);

  void start_params();
  void add_digit(unsigned char b);
  void next_param();
  int param(int i) const { return i < param_count_ ? params_[i] : 0; }
  void finish_csi(unsigned char final_byte);
  void finish_ss3(unsigned char final_byte);
  void tilde_key(int number);

  void emit(Key key) { keys_.push_back(key); }

  bool utf8_input_;
  State state_ = State::ground;
  std::array<int, kMaxParams> params_{};
  int param_count_ = 0;
  bool private_marker_ = false;
  bool intermediate_ = false;
  bool csi_started_ = false;
  int mouse_bytes_left_ = 0;
  int utf8_bytes_left_ = 0;
  int utf8_length_ = 0;
  char32_t utf8_code_ = 0;
  std::deque<Key> keys_;
};

}  // namespace korva
