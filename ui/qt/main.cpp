/*
 * Checks for a display, reads the platform facts, fills the server registry and hands both to the
 * program object, then runs the Qt event loop until it ends.
 */
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "ui/qt/linux_platform_facts.hpp"
#include "ui/qt/qt_program.hpp"

namespace {

// A variable that is present but empty counts as unset.
bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  // Qt would abort with an English message of its own.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
    std::fputs(
        "druckfeder: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
        "ist gesetzt).\n",
        stderr);
    return EXIT_FAILURE;
  }
  druckfeder::PlatformFacts facts = druckfeder::linuxPlatformFacts();

  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/druckfeder.ico")));
  QGuiApplication::setDesktopFileName(QStringLiteral("druckfeder"));

  druckfeder::ServerRegistry registry;
  druckfeder::registerStandIn(registry);

  // Declared after application and registry, so it is destroyed before both of them.
  druckfeder::QtProgram program(registry, std::move(facts));
  program.start();
  return QApplication::exec();
}
