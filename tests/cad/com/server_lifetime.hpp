#pragma once

namespace druckfeder {

// The objects the test server has out, and LockServer(TRUE)s: it ends only a while after
// none are left.
void serverObjectCreated();
void serverObjectDestroyed();

}  // namespace druckfeder
