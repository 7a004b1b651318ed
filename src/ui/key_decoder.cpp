#include "ui/key_decoder.h"

#include "base/cp437.h"

namespace korva {
namespace {

constexpr unsigned char kEscByte = 27;
constexpr unsigned char kDel = 127;

bool is_control(unsigned char b) { return b < 0x20 || b == kDel; }

}  // namespace

Key KeyDecoder::pop_key() {
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::feed(unsigned char b) {
  switch (state_) {
    case State::ground: ground(b); break;
    case State::escape: escape(b); break;
    case State::csi: csi(b); break;
    case State::ss3: ss3(b); break;
    case State::linux_fkey: linux_fkey(b); break;
    case State::utf8: utf8(b); break;
    case State::mouse:
      // X10 mouse report: three raw bytes after CSI M.
      if (--mouse_bytes_left_ <= 0) state_ = State::ground;
      break;
  }
}

void KeyDecoder::flush() {
  if (state_ == State::escape) emit(Key::esc);
  state_ = State::ground;
}

void KeyDecoder::restart_with(unsigned char b) {
  state_ = State::ground;
  ground(b);
}

void KeyDecoder::ground(unsigned char b) {
  switch (b) {
    case kEscByte: state_ = State::escape; return;
    case 3: emit(Key::f10); return;
    case 10:
    case 13: emit(Key::enter); return;
    case 8:
    case kDel: emit(Key::backspace); return;
    case 0: return;  // Ctrl-Space: no key of ours
    default: break;
  }
  if (b < 0x80) {
    emit(Key(b));
    return;
  }
  if (!utf8_input_) {
    // Latin-1: the byte is the code point; C1 controls are dropped.
    if (b >= 0xA0) {
      const int c = unicode_to_cp437(b);
      if (c >= 0x80) emit(Key(static_cast<unsigned char>(c)));
    }
    return;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    utf8_length_ = 2;
    utf8_code_ = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    utf8_length_ = 3;
    utf8_code_ = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    utf8_length_ = 4;
    utf8_code_ = b & 0x07;
  } else {
    return;  // a stray continuation byte or an invalid lead byte
  }
  utf8_bytes_left_ = utf8_length_ - 1;
  state_ = State::utf8;
}

void KeyDecoder::utf8(unsigned char b) {
  if ((b & 0xC0) != 0x80) {
    restart_with(b);
    return;
  }
  utf8_code_ = (utf8_code_ << 6) | (b & 0x3F);
  if (--utf8_bytes_left_ > 0) return;
  state_ = State::ground;
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (utf8_code_ < kSmallest[utf8_length_]) return;  // overlong form
  const int c = unicode_to_cp437(utf8_code_);
  if (c >= 0x80) emit(Key(static_cast<unsigned char>(c)));
}

void KeyDecoder::escape(unsigned char b) {
  if (b == '[') {
    state_ = State::csi;
    start_params();
    csi_started_ = false;
    return;
  }
  if (b == 'O') {
    state_ = State::ss3;
    start_params();
    return;
  }
  if (b >= '1' && b <= '9') {
    state_ = State::ground;
    emit(Key::function(b - '0'));
    return;
  }
  if (b == '0') {
    state_ = State::ground;
    emit(Key::f10);
    return;
  }
  // Esc, then whatever followed it; a second Esc may start a sequence.
  emit(Key::esc);
  if (b == kEscByte) return;
  restart_with(b);
}

void KeyDecoder::start_params() {
  params_.fill(0);
  param_count_ = 0;
  private_marker_ = false;
  intermediate_ = false;
}

void KeyDecoder::add_digit(unsigned char b) {
  if (param_count_ == 0) param_count_ = 1;
  int& p = params_[param_count_ - 1];
  p = p * 10 + (b - '0');
  if (p > kMaxParamValue) p = kMaxParamValue;
}

void KeyDecoder::next_param() {
  if (param_count_ == 0) param_count_ = 1;
  // Parameters past the last slot pile into it; only the first two matter.
  if (param_count_ < kMaxParams) {
    ++param_count_;
  } else {
    params_[kMaxParams - 1] = 0;
  }
}

void KeyDecoder::csi(unsigned char b) {
  const bool first = !csi_started_;
  csi_started_ = true;
  if (b == kEscByte) {
    state_ = State::escape;
    return;
  }
  if (is_control(b) || b >= 0x80) {
    restart_with(b);
    return;
  }
  if (first && b == '[') {
    state_ = State::linux_fkey;
    return;
  }
  if (b >= '0' && b <= '9') {
    add_digit(b);
  } else if (b == ';' || b == ':') {
    next_param();
  } else if (b >= 0x3C && b <= 0x3F) {
    private_marker_ = true;
  } else if (b == '$' && !private_marker_ && !intermediate_) {
    finish_csi(b);  // rxvt ends shifted keys with '$'
  } else if (b >= 0x20 && b <= 0x2F) {
    intermediate_ = true;
  } else {
    finish_csi(b);  // 0x40-0x7E
  }
}

// A cursor key by the final byte it shares in the CSI and SS3 forms (lower
// case: rxvt's shifted arrows); no key for any other byte.
static Key cursor_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': case 'a': return Key::up;
    case 'B': case 'b': return Key::down;
    case 'C': case 'c': return Key::right;
    case 'D': case 'd': return Key::left;
    case 'H': return Key::home;
    case 'F': return Key::end;
    default: return {};
  }
}

void KeyDecoder::finish_csi(unsigned char final_byte) {
  state_ = State::ground;
  if (private_marker_ || intermediate_) return;
  const int p0 = param(0);
  if (const Key key = cursor_key(final_byte); key.valid()) {
    emit(key);
    return;
  }
  switch (final_byte) {
    case 'P': case 'Q': case 'R': case 'S':
      // xterm's modified F1-F4 (CSI 1;2P). A cursor position report also ends
      // in R but has a row number first; the program never asks for one.
      if (p0 <= 1) emit(Key::function(final_byte - 'P' + 1));
      return;
    case '~': case '$': case '^': case '@':
      tilde_key(p0);
      return;
    case 'M':
      if (param_count_ == 0) {
        mouse_bytes_left_ = 3;
        state_ = State::mouse;
      }
      return;
    default:
      return;
  }
}

void KeyDecoder::tilde_key(int number) {
  switch (number) {
    case 1: case 7: emit(Key::home); return;
    case 2: emit(Key::insert); return;
    case 3: emit(Key::del); return;
    case 4: case 8: emit(Key::end); return;
    case 5: emit(Key::page_up); return;
    case 6: emit(Key::page_down); return;
    default: break;
  }
  if (number >= 11 && number <= 15) {
    emit(Key::function(number - 10));
  } else if (number >= 17 && number <= 21) {
    emit(Key::function(number - 11));
  }
}

void KeyDecoder::ss3(unsigned char b) {
  if (b == kEscByte) {
    state_ = State::escape;
    return;
  }
  if (is_control(b) || b >= 0x80) {
    restart_with(b);
    return;
  }
  if ((b >= '0' && b <= '9') || b == ';') return;  // modifier parameters
  finish_ss3(b);
}

void KeyDecoder::finish_ss3(unsigned char final_byte) {
  state_ = State::ground;
  if (const Key key = cursor_key(final_byte); key.valid()) {
    emit(key);
    return;
  }
  switch (final_byte) {
    case 'P': case 'Q': case 'R': case 'S':
      emit(Key::function(final_byte - 'P' + 1));
      return;
    case 'M': emit(Key::enter); return;  // keypad Enter
    case 'X': emit(Key('=')); return;
    default: break;
  }
  // Application keypad: j..y are * + , - . / 0-9.
  if (final_byte >= 'j' && final_byte <= 'y') {
    static constexpr char kKeypad[] = "*+,-./0123456789";
    emit(Key(kKeypad[final_byte - 'j']));
  }
}

void KeyDecoder::linux_fkey(unsigned char b) {
  if (b == kEscByte) {
    state_ = State::escape;
    return;
  }
  if (is_control(b) || b >= 0x80) {
    restart_with(b);
    return;
  }
  state_ = State::ground;
  if (b >= 'A' && b <= 'E') emit(Key::function(b - 'A' + 1));
}

}  // namespace korva
