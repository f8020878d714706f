#pragma once

#include <objidl.h>

namespace druckfeder {

// How the test server turns a call away: as a busy server does, to be sent again later
// (SERVERCALL_RETRYLATER), or for good (SERVERCALL_REJECTED).
enum class Rejection { retryLater, outright };

// The next `count` incoming calls to `object` are turned away, as Solid Edge's message filter
// does while it starts up; a test asks for it through a member of the stand-in application.
void rejectNextCalls(IUnknown* object, unsigned long count, Rejection how);

// Drops what is left for an object that goes away, so that a later one at its address starts
// without rejections.
void forgetRejections(IUnknown* object);

// The server apartment's message filter, which carries the rejections out; it lives as long as
// the process.
IMessageFilter* rejectingMessageFilter();

}  // namespace druckfeder
