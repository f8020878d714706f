/*
 * Keeps the window's state in plain members, so that window code can run without a display. Each
 * overridden operation first goes through begin(), which logs it, stamps it and may throw; the
 * text, focus or hint changes after that, so an operation told to fail leaves them alone. Both
 * setBoxText() and the simulated user's type(), paste() and erase() hand a complete new text to
 * changeText(), which stores it and then runs the window's change handler. That handler may call
 * setBoxText() itself, so changeText() can be nested. Call attach() before anything that changes a
 * text.
 */
#include "tests/ui/fake_window_platform.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

std::size_t indexOf(InputBox box) {
  return static_cast<std::size_t>(box);
}

bool contains(const std::vector<std::size_t>& occurrences, std::size_t occurrence) {
  return std::find(occurrences.begin(), occurrences.end(), occurrence) != occurrences.end();
}

}  // namespace

std::string_view nameOf(InputBox box) {
  switch (box) {
    case InputBox::TextLänge:
      return "TextLänge";
    case InputBox::TextMD:
      return "TextMD";
    case InputBox::TextDd:
      return "TextDd";
    case InputBox::TextFW:
      return "TextFW";
  }
  return "?";
}

void FakeWindowPlatform::failOn(Operation operation, std::size_t occurrence) {
  // Stores an absolute number: after two reads, occurrence 1 becomes 3. A count passes each number
  // once, so a rule fires once, and an occurrence of 0 never fires.
  failures_[operation].push_back(counts_[operation] + occurrence);
}

void FakeWindowPlatform::failOnMessage(std::string text, std::size_t occurrence) {
  // Taken before the next line moves text away.
  const std::size_t shown = messageCounts_[text];
  messageFailures_[std::move(text)].push_back(shown + occurrence);
}

void FakeWindowPlatform::begin(Operation operation, std::string line) {
  log_.push_back({std::move(line), clock_ ? clock_() : 0});
  failIfTold(operation, log_.back().line);
}

void FakeWindowPlatform::failIfTold(Operation operation, const std::string& line) {
  const std::size_t occurrence = ++counts_[operation];
  const auto rule = failures_.find(operation);
  if (rule != failures_.end() && contains(rule->second, occurrence)) {
    // line refers to this same log entry, so the exception's text also ends with the suffix.
    log_.back().line += " -> Failure";
    throw Failure("injected failure: " + line);
  }
}

std::string FakeWindowPlatform::readBoxText(InputBox box) {
  begin(Operation::ReadBoxText, "read " + std::string(nameOf(box)));
  return texts_[indexOf(box)];
}

void FakeWindowPlatform::setBoxText(InputBox box, std::string_view text) {
  begin(Operation::SetBoxText,
        "set " + std::string(nameOf(box)) + " \"" + std::string(text) + "\"");
  changeText(box, std::string(text));
}

void FakeWindowPlatform::showHint() {
  begin(Operation::ShowHint, "show hint");
  hintShown_ = true;
}

void FakeWindowPlatform::hideHint() {
  begin(Operation::HideHint, "hide hint");
  hintShown_ = false;
}

void FakeWindowPlatform::focusBox(InputBox box) {
  begin(Operation::FocusBox, "focus " + std::string(nameOf(box)));
  focus_ = box;
}

void FakeWindowPlatform::showMessage(std::string_view text, MessageIcon icon,
                                     std::string_view title) {
  // An operation failure throws here, before the count for this text goes up.
  begin(Operation::ShowMessage, "message " + std::string(text));
  std::string key(text);
  const std::size_t occurrence = ++messageCounts_[key];
  const auto rule = messageFailures_.find(key);
  if (rule != messageFailures_.end() && contains(rule->second, occurrence)) {
    log_.back().line += " -> Failure";
    throw Failure("injected failure: message " + key);
  }
  messages_.push_back({std::move(key), icon, std::string(title), hintShown_, texts_});
}

void FakeWindowPlatform::endProgram() {
  begin(Operation::EndProgram, "end program");
  ended_ = true;
}

void FakeWindowPlatform::changeText(InputBox box, std::string text) {
  std::string& held = texts_[indexOf(box)];
  if (held == text) {
    return;
  }
  // Stored before the handler runs, because the handler reads the box: "-5" must be there to be
  // refused.
  held = std::move(text);
  if (window_ == nullptr) {
    throw std::logic_error("FakeWindowPlatform: no window attached");
  }
  window_->change(box);
}

void FakeWindowPlatform::type(InputBox box, std::string_view keys,
                              std::optional<std::size_t> caret) {
  if (window_ == nullptr) {
    throw std::logic_error("FakeWindowPlatform: no window attached");
  }
  focus_ = box;
  std::size_t at = caret.value_or(text(box).size());
  for (const char key : keys) {
    // Through unsigned char, a byte such as 0xE4 arrives as 228 and not as a negative code.
    auto KeyAscii = static_cast<std::int16_t>(static_cast<unsigned char>(key));
    window_->keyPress(box, KeyAscii);
    // As in both views: a one-line box adds nothing for Enter, nor for a key the handler
    // cancelled by setting KeyAscii to 0.
    if (KeyAscii == 13 || KeyAscii == 0) {
      continue;
    }
    // Read afresh for each key: once "-5" has been emptied, the caret goes from 2 to 0.
    std::string next = text(box);
    // The change rule may have emptied the box under the caret.
    at = std::min(at, next.size());
    next.insert(at, 1, static_cast<char>(KeyAscii));
    ++at;
    changeText(box, std::move(next));
  }
}

void FakeWindowPlatform::paste(InputBox box, std::string_view pasted,
                               std::optional<std::size_t> caret) {
  std::string next = text(box);
  // A caret past the end is pulled back, as insert() throws for it; the handler then sees the
  // whole paste as one change.
  next.insert(std::min(caret.value_or(next.size()), next.size()), pasted);
  changeText(box, std::move(next));
}

void FakeWindowPlatform::erase(InputBox box, std::size_t from, std::size_t count) {
  std::string next = text(box);
  next.erase(std::min(from, next.size()), count);
  changeText(box, std::move(next));
}

void FakeWindowPlatform::preset(InputBox box, std::string text) {
  texts_[indexOf(box)] = std::move(text);
}

const std::string& FakeWindowPlatform::text(InputBox box) const {
  return texts_[indexOf(box)];
}

std::vector<std::string> FakeWindowPlatform::lines(bool withReads) const {
  std::vector<std::string> result;
  for (const Entry& entry : log_) {
    // Relies on the prefix that readBoxText() gives its lines.
    if (withReads || !entry.line.starts_with("read ")) {
      result.push_back(entry.line);
    }
  }
  return result;
}

// Counts and ordered failures stay, so a failOn() made earlier still holds.
void FakeWindowPlatform::clearLog() {
  log_.clear();
  messages_.clear();
}

}  // namespace druckfeder
