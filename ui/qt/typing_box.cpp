#include "ui/qt/typing_box.hpp"

#include <QKeyEvent>

namespace druckfeder {

namespace {

// Delete brings the DEL code on some keyboards but types nothing, as on Windows.
constexpr char16_t deleteCode = 0x7f;

}  // namespace

void TypingBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (!hook_ || typed.size() != 1 || typed.front().unicode() == deleteCode) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const auto code = static_cast<std::int16_t>(typed.front().unicode());
  std::int16_t KeyAscii = code;
  hook_(KeyAscii);
  if (KeyAscii == code) {
    // Unchanged: the original event keeps its key, so that shortcuts such as paste still work.
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (KeyAscii == 0) {
    event->accept();
    return;
  }
  // QLineEdit inserts the event's text, so the replacement travels in a new event.
  const QChar replacement(static_cast<char16_t>(static_cast<std::uint16_t>(KeyAscii)));
  QKeyEvent replaced(event->type(), static_cast<int>(replacement.toUpper().unicode()),
                     event->modifiers(), QString(replacement), event->isAutoRepeat(),
                     static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

}  // namespace druckfeder
