/*
 * Joins window, platform and logic, and connects the handlers once all three exist.
 */
#include "ui/qt/qt_program.hpp"

#include <utility>

namespace druckfeder {

QtProgram::QtProgram(Automation& automation, PlatformFacts facts)
    : platform_(window_), fenster_(platform_, automation, std::move(facts)) {
  window_.connectHandlers(fenster_);
}

}  // namespace druckfeder
