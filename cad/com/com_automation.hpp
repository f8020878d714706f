#pragma once

#include <string_view>

#include "cad/automation.hpp"

namespace druckfeder {

// Late-bound automation over COM, as a scripting client does it: the object is created from
// its ProgID (CLSIDFromProgID, then CoCreateInstance for IDispatch, in or out of process), and
// every member is looked up by IDispatch::GetIDsOfNames at the moment of its call. Every
// failing HRESULT, and a read that returns no object, is a Failure.
//
// The caller enters COM on its thread first (CoInitializeEx with COINIT_APARTMENTTHREADED on the
// window's thread, before the message loop) and leaves it only after every object made here has
// been released; all calls happen on that thread. There it keeps a BusyServerRetry
// (cad/com/message_filter.hpp) as well, so that a busy server's rejections are sent again.
class ComAutomation : public Automation {
 public:
  ObjectRef create(std::string_view programmaticId) override;
};

}  // namespace druckfeder
