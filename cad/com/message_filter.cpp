#include "cad/com/message_filter.hpp"

#include <objbase.h>
#include <objidl.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

// RetryRejectedCall's answer that cancels the call: it then fails with RPC_E_CALL_REJECTED.
constexpr DWORD cancelCall = static_cast<DWORD>(-1);

class RetryingFilter final : public IMessageFilter {
 public:
  explicit RetryingFilter(BusyServerRetry::Bounds bounds)
      : wait_(static_cast<DWORD>(bounds.wait.count())),
        total_(static_cast<DWORD>(bounds.total.count())) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    if (interfaceId == IID_IUnknown || interfaceId == IID_IMessageFilter) {
      *object = static_cast<IMessageFilter*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

  // The client serves nobody: whatever comes in is handled as COM would without a filter.
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
    return SERVERCALL_ISHANDLED;
  }

  // elapsed is the time since the call was first sent, in milliseconds.
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD rejection) override {
    if (rejection == SERVERCALL_RETRYLATER && elapsed < total_) {
      return wait_;
    }
    return cancelCall;
  }

  // Window messages that arrive while a call is out are left to COM's default handling.
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
    return PENDINGMSG_WAITDEFPROCESS;
  }

 private:
  DWORD wait_;
  DWORD total_;
  std::atomic<ULONG> references_{1};
};

}  // namespace

BusyServerRetry::BusyServerRetry() : BusyServerRetry(Bounds{}) {}

BusyServerRetry::BusyServerRetry(Bounds bounds) : filter_(new RetryingFilter(bounds)) {
  const HRESULT status = CoRegisterMessageFilter(filter_, &previous_);
  if (FAILED(status)) {
    filter_->Release();
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(status));
    throw Failure(std::string("registering the message filter failed with ") + text);
  }
}

BusyServerRetry::~BusyServerRetry() {
  IMessageFilter* replaced = nullptr;
  CoRegisterMessageFilter(previous_, &replaced);
  if (replaced != nullptr) {
    replaced->Release();
  }
  if (previous_ != nullptr) {
    previous_->Release();
  }
  filter_->Release();
}

}  // namespace druckfeder
