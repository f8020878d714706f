#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spring/input_box.hpp"
#include "ui/progammfenster.hpp"
#include "ui/window_platform.hpp"

namespace druckfeder {

// A window platform without a window. It keeps the four texts, the focus and the hint, writes
// down every operation in order and fails whichever operation it is told to. Like the real
// platforms it runs the box's change handler inside setBoxText when the text changes, and it
// plays the user: typing passes the typing rule key by key, pasting and deleting do not.
//
// The log's lines:
//   read TextLänge                  readBoxText
//   set TextMD ""                   setBoxText
//   show hint / hide hint
//   focus TextDd                    focusBox
//   message Es fehlen ...           showMessage (the whole message is in messages())
//   end program
// An operation told to fail is logged with " -> Failure" at its end and then throws Failure.
class FakeWindowPlatform : public WindowPlatform {
 public:
  enum class Operation {
    ReadBoxText,
    SetBoxText,
    ShowHint,
    HideHint,
    FocusBox,
    ShowMessage,
    EndProgram
  };

  struct Message {
    std::string text;
    MessageIcon icon;
    std::string title;
    // The window while the message was open.
    bool hintShown;
    std::array<std::string, 4> texts;
  };

  struct Entry {
    std::string line;
    // What `clock` gave when the operation began, to merge this log with another one.
    std::size_t at;
  };

  // The window whose change and typing handlers the platform runs; set after construction.
  void attach(Progammfenster& window) { window_ = &window; }
  // Read at the start of every operation; see Entry::at.
  void setClock(std::function<std::size_t()> clock) { clock_ = std::move(clock); }

  // The occurrence-th operation of this kind from now on (counted from 1) throws Failure.
  void failOn(Operation operation, std::size_t occurrence = 1);
  // The occurrence-th message of this text from now on throws Failure instead of opening.
  void failOnMessage(std::string text, std::size_t occurrence = 1);

  std::string readBoxText(InputBox box) override;
  void setBoxText(InputBox box, std::string_view text) override;
  void showHint() override;
  void hideHint() override;
  void focusBox(InputBox box) override;
  void showMessage(std::string_view text, MessageIcon icon, std::string_view title) override;
  void endProgram() override;

  // The user at the keyboard. Typing puts the focus into the box, then hands each character to
  // the box's typing handler and inserts what it leaves at the caret (by default the end); an
  // Enter, or a character the handler sets to 0, inserts nothing. Every change of the text runs
  // the box's change handler.
  void type(InputBox box, std::string_view keys, std::optional<std::size_t> caret = {});
  void paste(InputBox box, std::string_view text, std::optional<std::size_t> caret = {});
  void erase(InputBox box, std::size_t from, std::size_t count);
  void clickInto(InputBox box) { focus_ = box; }
  // A text the box holds without any event, as a designed text before the window loads.
  void preset(InputBox box, std::string text);

  const std::string& text(InputBox box) const;
  std::array<std::string, 4> texts() const { return texts_; }
  std::optional<InputBox> focus() const { return focus_; }
  bool hintShown() const { return hintShown_; }
  bool ended() const { return ended_; }

  const std::vector<Entry>& log() const { return log_; }
  // The lines of the log, without the reads unless asked for.
  std::vector<std::string> lines(bool withReads = false) const;
  const std::vector<Message>& messages() const { return messages_; }
  void clearLog();

 private:
  void begin(Operation operation, std::string line);
  void failIfTold(Operation operation, const std::string& line);
  // A text change from any side: the change handler runs when the text did change.
  void changeText(InputBox box, std::string text);

  Progammfenster* window_ = nullptr;
  std::function<std::size_t()> clock_;
  std::array<std::string, 4> texts_;
  std::optional<InputBox> focus_ = InputBox::TextLänge;
  bool hintShown_ = false;
  bool ended_ = false;
  std::vector<Entry> log_;
  std::vector<Message> messages_;
  std::map<Operation, std::size_t> counts_;
  std::map<Operation, std::vector<std::size_t>> failures_;
  std::map<std::string, std::size_t, std::less<>> messageCounts_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> messageFailures_;
};

std::string_view nameOf(InputBox box);

}  // namespace druckfeder
