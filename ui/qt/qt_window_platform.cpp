#include "ui/qt/qt_window_platform.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

#include "ui/qt/main_window.hpp"
#include "ui/qt/qt_text.hpp"
#include "ui/qt/typing_box.hpp"

namespace druckfeder {

std::string QtWindowPlatform::readBoxText(InputBox box) {
  return window_.box(box)->text().toStdString();
}

// QLineEdit emits textChanged inside setText, so the box's change handler runs, nested, before
// this returns; an unchanged text emits nothing, which the handlers do not mind.
void QtWindowPlatform::setBoxText(InputBox box, std::string_view text) {
  window_.box(box)->setText(qText(text));
}

void QtWindowPlatform::showHint() {
  window_.hint()->setVisible(true);
}

void QtWindowPlatform::hideHint() {
  window_.hint()->setVisible(false);
}

void QtWindowPlatform::focusBox(InputBox box) {
  window_.box(box)->setFocus(Qt::OtherFocusReason);
}

void QtWindowPlatform::showMessage(std::string_view text, MessageIcon icon,
                                   std::string_view title) {
  QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                  qText(title), qText(text), QMessageBox::Ok, &window_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The handlers are cut off first, so that nothing the window still delivers reaches them; the
// window goes away at once and the event loop returns as soon as this event is done.
void QtWindowPlatform::endProgram() {
  window_.disconnectHandlers();
  window_.hide();
  QCoreApplication::exit(0);
}

}  // namespace druckfeder
