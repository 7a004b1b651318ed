// The help context: the topic whose page F1 shows. A menu, screen or dialog
// pushes its topic for as long as it is up; when its scope ends the topic
// under it is in force again.
#pragma once
#include <optional>
#include <vector>

#include "model/help_topic.h"

namespace korva {

// Which page the program error window shows after an error that ended a
// scope: the topic in force inside the scope (the page of the screen where
// it arose), or the one around the scope (a dialog whose failure belongs to
// the screen that opened it).
enum class ErrorHelp { own, outer };

class HelpStack;

// Keeps a topic in force for as long as it lives.
class [[nodiscard]] HelpScope {
 public:
  HelpScope(HelpStack& stack, HelpTopic topic, ErrorHelp on_error);
  ~HelpScope();
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  HelpStack& stack_;
  std::size_t depth_;  // the stack's size with this scope's topic on top
  ErrorHelp on_error_;
  int exceptions_;  // uncaught exceptions when the scope began
};

class HelpStack {
 public:
  // The topic in force: the top of the stack (none before anything is pushed).
  HelpTopic topic() const { return topics_.back(); }
  // Replaces the topic of the innermost scope, so that it stays in force
  // until that scope ends: for a screen whose page outlives it.
  void leave(HelpTopic topic) { topics_.back() = topic; }
  // The topic in force where the last error arose: the topic inside the
  // innermost ErrorHelp::own scope that the error ended (read before that
  // scope gave its topic back), or the topic in force now when none did.
  // Forgotten once taken, and by the next push.
  HelpTopic take_topic_at_error();

 private:
  friend class HelpScope;
  std::vector<HelpTopic> topics_{HelpTopic::none};
  std::optional<HelpTopic> at_error_;
};

}  // namespace korva
