#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace druckfeder {

// A one-line box that hands each typed character to a hook before the character enters the
// box; the character that enters is the one the hook leaves (0 lets none enter). Keys that type
// no character, input-method text and pasted text do not pass the hook.
class TypingBox : public QLineEdit {
 public:
  using KeyHook = std::function<void(std::int16_t& KeyAscii)>;

  explicit TypingBox(QWidget* parent) : QLineEdit(parent) {}
  void setKeyHook(KeyHook hook) { hook_ = std::move(hook); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyHook hook_;
};

}  // namespace druckfeder
