#include "cad/automation_sequence.hpp"

#include <array>
#include <cstddef>
#include <utility>
#include <variant>

#include "spring/part_names.hpp"

namespace druckfeder {

void runAutomationSequence(Automation& automation, SpringDimensions& dimensions,
                           const PlatformFacts& facts, AutomationReferences& references) {
  references.application = automation.create(cadProgrammaticId);
  references.document = references.application.invoke("Documents");
  references.application.setProperty("Visible", false);
  {
    const std::array<Argument, 1> path{templatePath(facts.programFolder(), facts.pathSeparator)};
    // The collection is given up the moment the opened document takes its place.
    references.document = references.document.invoke("Open", path);
  }
  references.variableTable = references.document.invoke("Variables");
  references.edit = references.variableTable.duplicate();
  for (std::size_t index = 0; index < variableAssignmentCount; ++index) {
    VariableAssignment pair = formVariableAssignment(index, dimensions, facts.numberFormat);
    // A text stays a text; the coil count passes by reference, so the server reads the
    // caller's own variable.
    Argument value = std::visit([](auto& held) { return Argument(std::move(held)); }, pair.value);
    const std::array<Argument, 2> arguments{Argument(std::move(pair.name)), std::move(value)};
    references.edit.call("Edit", arguments);
  }
  references.edit.release();
  {
    const std::array<Argument, 1> name{
        resultFileName(facts.programFolder(), facts.pathSeparator, dimensions, facts.numberFormat)};
    references.document.call("SaveAs", name);
  }
  references.document.call("Close");
  references.application.call("Quit");
}

}  // namespace druckfeder
