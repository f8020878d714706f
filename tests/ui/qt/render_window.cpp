// Renders the real window as it starts, and again with values typed and the hint shown, into
// window.png and window-values.png in the folder given.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <string>

#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "ui/qt/linux_platform_facts.hpp"
#include "ui/qt/qt_program.hpp"
#include "ui/qt/typing_box.hpp"

namespace {

// Pending events run first, so text just typed and a label just shown are painted before the grab.
// False means the picture could not be written.
bool save(druckfeder::MainWindow& window, const QString& path) {
  QApplication::processEvents();
  return window.grab().save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // The platform must be in the environment before QApplication is constructed, because its
  // constructor loads the platform plugin.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DRUCKFEDER_OFFSCREEN_CONFIG);
  QApplication application(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);

  druckfeder::ServerRegistry registry;
  druckfeder::registerStandIn(registry);
  druckfeder::QtProgram program(registry, druckfeder::linuxPlatformFacts());
  program.start();
  druckfeder::MainWindow& window = program.window();
  if (!QTest::qWaitForWindowExposed(&window))
    return 1;
  // Keyboard focus takes effect only in an active window, so the typing below has to wait for
  // activation. A window that does not become active ends the run with 1.
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window))
    return 1;
  if (!save(window, folder + QStringLiteral("/window.png")))
    return 1;

  const std::pair<druckfeder::InputBox, const char*> values[] = {
      {druckfeder::InputBox::TextLänge, "20"},
      {druckfeder::InputBox::TextMD, "10"},
      {druckfeder::InputBox::TextDd, "2.5"},
      {druckfeder::InputBox::TextFW, "5"},
  };
  // Focus goes to each box before its keys, and the text arrives as single key events, so "2.5"
  // passes the box's key handling as three keys instead of being set whole.
  for (const auto& [box, keys] : values) {
    window.box(box)->setFocus();
    QTest::keyClicks(window.box(box), keys);
  }
  window.hint()->show();
  return save(window, folder + QStringLiteral("/window-values.png")) ? 0 : 1;
}
