#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace druckfeder {

struct ShownMessage {
  std::string text;
  std::string title;
  QMessageBox::Icon icon;
};

// Closes every message box that opens while it lives, as a user would with OK, and keeps what
// each one showed.
class MessageCloser {
 public:
  MessageCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
    timer_.start(5);
  }

  std::vector<ShownMessage> messages;

 private:
  void closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
      return;
    messages.push_back({box->text().toStdString(), box->windowTitle().toStdString(), box->icon()});
    box->button(QMessageBox::Ok)->click();
  }

  QTimer timer_;
};

}  // namespace druckfeder
