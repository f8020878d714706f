#pragma once

#include "cad/automation.hpp"
#include "cad/server_registry.hpp"

namespace druckfeder {

// A fresh application of the project's own in-process CAD server, which answers what the
// automation sequence asks of "SolidEdge.Application" and writes the project's own part format:
// application Documents, Visible, Quit; documents Open; document Variables, SaveAs, Close;
// variable table Edit. Everything else fails, as does every call once Quit has been called and
// every call on a closed document or its variable table.
ObjectRef createStandInApplication();

// Registers createStandInApplication under cadProgrammaticId, where the program looks for the
// CAD system.
void registerStandIn(ServerRegistry& registry);

}  // namespace druckfeder
