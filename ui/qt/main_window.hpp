#pragma once

#include <QWidget>
#include <array>
#include <cstddef>

#include "spring/input_box.hpp"
#include "ui/progammfenster.hpp"
#include "ui/window_layout.hpp"

class QLabel;

namespace druckfeder {

class TypingBox;

// The main window as designed, on Qt Widgets: every control at its place from the layout
// table, each designed event wired to its handler once connectHandlers has been called.
class MainWindow : public QWidget {
 public:
  MainWindow();
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  QWidget* control(layout::ControlId id) const;
  TypingBox* box(InputBox box) const;
  QLabel* hint() const;

  // From here on the designed events run their handlers; none of them lets an exception
  // through to the event loop.
  void connectHandlers(Progammfenster& fenster);
  // No handler runs after this, whatever event comes.
  void disconnectHandlers();

  // The load event: runs Form_Load, then shows the window centred on its screen.
  void loadAndShow();

 private:
  template <typename Handler>
  void guarded(Handler handler);

  std::array<QWidget*, layout::controls.size()> controls_{};
  Progammfenster* fenster_ = nullptr;
};

}  // namespace druckfeder
