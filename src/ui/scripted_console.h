// A console for tests: keys come from a queue, the presented grid is kept.
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/console.h"

namespace korva {

// Thrown by ScriptedConsole::read_key when the queue is empty, so a test
// that forgets a key fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted console ran out of keys") {}
};

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(bool colour = true) : colour_(colour) {}

  void push(Key key) { keys_.push_back({key}); }
  void push_keys(std::initializer_list<Key> keys) {
    for (Key k : keys) push(k);
  }
  void push_keys(const std::vector<Key>& keys) {
    for (Key k : keys) push(k);
  }
  // Queues every character of text as a character key.
  void type(const std::string& text) {
    for (char c : text) push(Key(c));
  }
  // Alt+c as a terminal sends it: Esc, and c arriving with it.
  void push_alt(char c) {
    push(Key::esc);
    keys_.push_back({Key(c), true});
  }
  // Called with the presented grid each time the program waits for a key.
  std::function<void(const Grid&)> on_wait;

  void present(const Grid& grid, int row, int col) override {
    last_ = grid;
    cursor_row_ = row;
    cursor_col_ = col;
  }
  Key read_key() override {
    if (on_wait) on_wait(last_);
    if (keys_.empty()) throw ScriptExhausted();
    const Key k = keys_.front().key;
    keys_.pop_front();
    return k;
  }
  bool key_follows() override { return !keys_.empty() && keys_.front().with_previous; }
  void beep() override { ++beeps_; }
  void pause_ms(int) override {}
  bool has_colour() const override { return colour_; }

  const Grid& last_grid() const { return last_; }
  int beeps() const { return beeps_; }
  std::size_t pending() const { return keys_.size(); }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

 private:
  struct Queued {
    Key key;
    bool with_previous = false;  // arrives together with the key before it
  };
  bool colour_;
  std::deque<Queued> keys_;
  Grid last_{};
  int beeps_ = 0;
  int cursor_row_ = 0, cursor_col_ = 0;
};

}  // namespace korva
