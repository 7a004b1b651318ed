#include "ui/help_stack.h"

#include <exception>

namespace korva {

HelpScope::HelpScope(HelpStack& stack, HelpTopic topic, ErrorHelp on_error)
    : stack_(stack), on_error_(on_error), exceptions_(std::uncaught_exceptions()) {
  // An error noted earlier was handled where it arose if the program goes on
  // to open something new.
  stack_.at_error_.reset();
  stack_.topics_.push_back(topic);
  depth_ = stack_.topics_.size();
}

HelpScope::~HelpScope() {
  const bool unwinding = std::uncaught_exceptions() > exceptions_;
  if (unwinding && on_error_ == ErrorHelp::own && !stack_.at_error_)
    stack_.at_error_ = stack_.topic();
  // Scopes end in the reverse order of their start; anything left above this
  // one goes with it.
  if (stack_.topics_.size() >= depth_) stack_.topics_.resize(depth_ - 1);
}

HelpTopic HelpStack::take_topic_at_error() {
  const HelpTopic t = at_error_.value_or(topic());
  at_error_.reset();
  return t;
}

}  // namespace korva
