#pragma once

#include <oaidl.h>

#include "cad/automation.hpp"

namespace druckfeder {

// Which stand-in object an IDispatch serves; it decides the names that GetIDsOfNames knows.
enum class StandInKind { application, documents, document, variables };

// A new IDispatch, holding one reference, over one object of the stand-in CAD server. Names the
// object does not have fail in GetIDsOfNames with DISP_E_UNKNOWNNAME, as a type library makes
// them fail; the stand-in's refusals come back as DISP_E_EXCEPTION with their text.
IDispatch* newStandInDispatch(StandInKind kind, ObjectRef object);

}  // namespace druckfeder
