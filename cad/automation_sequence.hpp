#pragma once

#include "cad/automation.hpp"
#include "spring/platform_facts.hpp"
#include "spring/spring_dimensions.hpp"

namespace druckfeder {

// The references of one press of "Erstellen", filled by the sequence. The sequence itself gives
// up the documents collection when Open returns (the opened document takes its place) and
// releases edit after the fourth Edit; the caller releases the rest, whether the sequence
// finished or failed.
struct AutomationReferences {
  ObjectRef application;
  ObjectRef document;  // the documents collection, then the opened document
  ObjectRef variableTable;
  ObjectRef edit;  // the variable table a second time, for the four edits
};

inline constexpr const char* cadProgrammaticId = "SolidEdge.Application";

// Has the CAD system turn the template into the spring's part file, from the creation of the
// application to its Quit. Throws Failure at the first step that fails; nothing further is
// invoked then. The coil count is passed by reference to dimensions.n.
void runAutomationSequence(Automation& automation, SpringDimensions& dimensions,
                           const PlatformFacts& facts, AutomationReferences& references);

}  // namespace druckfeder
