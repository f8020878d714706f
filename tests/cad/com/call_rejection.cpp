/*
 * Makes a COM server turn away a set number of calls to a chosen object. rejectNextCalls stores
 * the number under the object's identity. COM then asks the message filter about each incoming
 * call, and the filter uses up one rejection per call until the entry is gone.
 */
#include "tests/cad/com/call_rejection.hpp"

#include <map>

namespace druckfeder {
namespace {

struct Pending {
  // Never 0 in the map: an entry is erased when its last rejection is used, since a further
  // decrement would wrap around.
  unsigned long count;
  Rejection how;
};

// Keyed by the object's IUnknown, its identity. The server has one apartment thread, which is
// the only one to call here.
std::map<IUnknown*, Pending>& pendingRejections() {
  static std::map<IUnknown*, Pending> pending;
  return pending;
}

// COM returns the same IUnknown pointer for an object whichever interface is asked, so pointers to
// different interfaces find one entry. The reference is given back at once: the result serves as a
// key and does not keep the object alive.
IUnknown* identity(IUnknown* object) {
  IUnknown* unknown = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)))) {
    return nullptr;
  }
  unknown->Release();
  return unknown;
}

class RejectingFilter final : public IMessageFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    if (interfaceId == IID_IUnknown || interfaceId == IID_IMessageFilter) {
      *object = static_cast<IMessageFilter*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as the process.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO call) override {
    if (call == nullptr) {
      return SERVERCALL_ISHANDLED;
    }
    auto& pending = pendingRejections();
    const auto entry = pending.find(identity(call->pUnk));
    if (entry == pending.end()) {
      return SERVERCALL_ISHANDLED;
    }
    // Copied first, because erasing invalidates the entry. With a count of 2, the second call
    // erases it and the third is handled.
    const Rejection how = entry->second.how;
    if (--entry->second.count == 0) {
      pending.erase(entry);
    }
    return how == Rejection::retryLater ? SERVERCALL_RETRYLATER : SERVERCALL_REJECTED;
  }

  // The server makes no calls of its own.
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override {
    // Tells COM to cancel the rejected call instead of sending it again.
    return static_cast<DWORD>(-1);
  }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
    return PENDINGMSG_WAITDEFPROCESS;
  }
};

}  // namespace

void rejectNextCalls(IUnknown* object, unsigned long count, Rejection how) {
  IUnknown* const key = identity(object);
  if (count == 0) {
    pendingRejections().erase(key);
  } else {
    // Replaces a remaining count rather than adding to it.
    pendingRejections()[key] = Pending{count, how};
  }
}

void forgetRejections(IUnknown* object) {
  // The pointer is the key as it stands, without a QueryInterface, so it must be the object's
  // identity IUnknown.
  pendingRejections().erase(object);
}

IMessageFilter* rejectingMessageFilter() {
  static RejectingFilter filter;
  return &filter;
}

}  // namespace druckfeder
