#pragma once

#include <chrono>

struct IMessageFilter;

namespace druckfeder {

// While an out-of-process automation server such as Solid Edge starts up or is busy, its own
// message filter turns incoming calls away (SERVERCALL_RETRYLATER). Such a call never ran on
// the server; a client without a filter of its own gets RPC_E_CALL_REJECTED at once, so the
// first calls after creation would fail although the server answers a moment later. This
// registers, on the calling thread's apartment, a client-side message filter that asks COM to
// send such a call again after a short wait, for a bounded time in all; a server that refuses
// outright (SERVERCALL_REJECTED) is not asked again. When it ends, the filter that was
// registered before is registered again.
//
// Made and ended on a thread that has entered a single-threaded apartment, which COM's message
// filters are for; the constructor throws Failure otherwise.
class BusyServerRetry {
 public:
  struct Bounds {
    // How long COM waits before it sends a call again; below 100 ms COM sends it at once.
    std::chrono::milliseconds wait{150};
    // From the first sending of a call on; once it has passed, the call fails with
    // RPC_E_CALL_REJECTED.
    std::chrono::milliseconds total{30'000};
  };

  BusyServerRetry();
  explicit BusyServerRetry(Bounds bounds);
  ~BusyServerRetry();
  BusyServerRetry(const BusyServerRetry&) = delete;
  BusyServerRetry& operator=(const BusyServerRetry&) = delete;

 private:
  IMessageFilter* filter_;
  IMessageFilter* previous_ = nullptr;
};

}  // namespace druckfeder
