/*
 * Carries out late-bound calls on COM objects. ComAutomation::create obtains the first IDispatch
 * and wraps it in a DispatchObject; objects returned by its members are wrapped the same way. A
 * call packs its arguments into an ArgumentBlock, looks up the member's id and invokes it, and
 * failing results become a Failure. Each DispatchObject owns exactly one COM reference, so every
 * path that makes one must first hold a reference to hand over.
 */
#include "cad/com/com_automation.hpp"

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cad/com/wide_text.hpp"
#include "spring/failure.hpp"

namespace druckfeder {
namespace {

std::string hresultText(HRESULT result) {
  // "0x", eight hex digits and the terminator need 11 characters, so 16 are enough.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// Forms texts such as "looking up Open failed with 0x80020006"; a detail, if there is one, follows
// after a colon.
[[noreturn]] void fail(std::string_view what, std::string_view member, HRESULT result,
                       std::string_view detail = {}) {
  std::string message(what);
  message.append(" ").append(member).append(" failed with ").append(hresultText(result));
  if (!detail.empty()) {
    message.append(": ").append(detail);
  }
  throw Failure(message);
}

// The arguments of one Invoke as VARIANTs, stored last argument first as DISPPARAMS wants.
// Texts become BSTRs owned here; the double by reference points at the caller's own variable,
// so that what the server writes back lands there.
class ArgumentBlock {
 public:
  explicit ArgumentBlock(std::span<const Argument> arguments) : variants_(arguments.size()) {
    // All variants are made empty before the first one is filled, so that clear can run over a
    // block that is only partly filled.
    for (VARIANT& variant : variants_) {
      VariantInit(&variant);
    }
    try {
      for (std::size_t i = 0; i < arguments.size(); ++i) {
        // With two arguments, the first goes to slot 1 and the second to slot 0.
        fill(variants_[arguments.size() - 1 - i], arguments[i]);
      }
    } catch (...) {
      // A destructor does not run for an object whose constructor throws, so the BSTRs made so far
      // are freed here.
      clear();
      throw;
    }
  }
  ~ArgumentBlock() { clear(); }
  ArgumentBlock(const ArgumentBlock&) = delete;
  ArgumentBlock& operator=(const ArgumentBlock&) = delete;

  DISPPARAMS parameters() {
    // The result points into variants_, so the block must outlive the call that uses it.
    return DISPPARAMS{variants_.empty() ? nullptr : variants_.data(), nullptr,
                      static_cast<UINT>(variants_.size()), 0};
  }

 private:
  static void fill(VARIANT& variant, const Argument& argument) {
    std::visit(
        [&variant](const auto& value) {
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            const std::wstring wide = wideFromUtf8(value);
            BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            if (text == nullptr) {
              throw Failure("no memory for an automation text");
            }
            // The type is set only once the allocation has succeeded; until then the variant stays
            // empty and clear has nothing to free.
            V_VT(&variant) = VT_BSTR;
            V_BSTR(&variant) = text;
          } else if constexpr (std::is_same_v<Value, bool>) {
            V_VT(&variant) = VT_BOOL;
            // Automation's true is VARIANT_TRUE, which is -1, so a plain C++ bool must not be
            // stored here.
            V_BOOL(&variant) = value ? VARIANT_TRUE : VARIANT_FALSE;
          } else {
            // VariantClear leaves data behind a VT_BYREF variant alone, so the caller's double
            // survives clear.
            V_VT(&variant) = VT_BYREF | VT_R8;
            V_R8REF(&variant) = &value.get();
          }
        },
        argument);
  }

  void clear() {
    for (VARIANT& variant : variants_) {
      VariantClear(&variant);
    }
  }

  std::vector<VARIANT> variants_;
};

// What the server said about a DISP_E_EXCEPTION, for the failure's message.
std::string exceptionText(EXCEPINFO& exception) {
  // A server may put off filling in the texts until asked, so this must come before the
  // description is read.
  if (exception.pfnDeferredFillIn != nullptr) {
    exception.pfnDeferredFillIn(&exception);
  }
  std::string text;
  if (exception.bstrDescription != nullptr) {
    // A description that cannot be converted must not replace the error being reported, so a
    // placeholder text is used and the HRESULT still reaches the message.
    try {
      text = utf8FromWide(exception.bstrDescription);
    } catch (const Failure&) {
      text = "(unreadable description)";
    }
  }
  // The caller of Invoke owns these three strings; SysFreeString accepts null for those the server
  // left out.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return text;
}

// A variant that the call fills, cleared whatever happens.
struct Result {
  Result() { VariantInit(&variant); }
  ~Result() { VariantClear(&variant); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  VARIANT variant;
};

class DispatchObject : public AutomationObject {
 public:
  // Takes over one reference that the caller holds.
  explicit DispatchObject(IDispatch* dispatch) : dispatch_(dispatch) {}
  ~DispatchObject() override { dispatch_->Release(); }

  // Wraps a reference that the caller holds, releasing it when wrapping fails.
  static std::unique_ptr<AutomationObject> adopt(IDispatch* dispatch) {
    // If the allocation fails, there is no DispatchObject whose destructor could release the
    // reference, so it is released here.
    try {
      return std::make_unique<DispatchObject>(dispatch);
    } catch (...) {
      dispatch->Release();
      throw;
    }
  }

  std::unique_ptr<AutomationObject> invoke(std::string_view member,
                                           std::span<const Argument> arguments) override {
    ArgumentBlock block(arguments);
    DISPPARAMS parameters = block.parameters();
    Result result;
    // Both flags are passed because a late-bound caller cannot tell whether the name is a property
    // or a method that returns an object.
    invokeMember(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, parameters, &result.variant);
    if (V_VT(&result.variant) != VT_DISPATCH || V_DISPATCH(&result.variant) == nullptr) {
      throw Failure(std::string(member) + " returned no object");
    }
    IDispatch* object = V_DISPATCH(&result.variant);
    // The variant holds one reference and gives it up when result is destroyed. This adds a second
    // one for the new wrapper, so one remains after the return.
    object->AddRef();
    return adopt(object);
  }

  void setProperty(std::string_view member, const Argument& value) override {
    ArgumentBlock block(std::span<const Argument>(&value, 1));
    DISPPARAMS parameters = block.parameters();
    // IDispatch expects the new value of a property put as a named argument with this id. The
    // variable is local, so it has to live until invokeMember returns.
    DISPID propertyPut = DISPID_PROPERTYPUT;
    parameters.rgdispidNamedArgs = &propertyPut;
    parameters.cNamedArgs = 1;
    invokeMember(member, DISPATCH_PROPERTYPUT, parameters, nullptr);
  }

  void call(std::string_view member, std::span<const Argument> arguments) override {
    ArgumentBlock block(arguments);
    DISPPARAMS parameters = block.parameters();
    // The call gets a real variant to fill, so a returned object or text is released rather than
    // leaked.
    Result dropped;
    invokeMember(member, DISPATCH_METHOD, parameters, &dropped.variant);
  }

  std::unique_ptr<AutomationObject> duplicate() override {
    // Counted before wrapping, because adopt takes over a reference and this object keeps its own.
    dispatch_->AddRef();
    return adopt(dispatch_);
  }

 private:
  void invokeMember(std::string_view member, WORD flags, DISPPARAMS& parameters, VARIANT* result) {
    // A modifiable copy, since GetIDsOfNames takes pointers to non-const characters.
    std::wstring name = wideFromUtf8(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT status = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(status)) {
      fail("looking up", member, status);
    }
    // Zeroed, so that exceptionText finds null for whatever the server does not fill in.
    EXCEPINFO exception{};
    UINT argumentError = 0;
    status = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result,
                               &exception, &argumentError);
    // Tested before the general case: DISP_E_EXCEPTION is a failing code too, and the one for
    // which the server describes the error in the structure.
    if (status == DISP_E_EXCEPTION) {
      fail("invoking", member, status, exceptionText(exception));
    }
    if (FAILED(status)) {
      fail("invoking", member, status);
    }
  }

  IDispatch* dispatch_;
};

}  // namespace

ObjectRef ComAutomation::create(std::string_view programmaticId) {
  const std::wstring id = wideFromUtf8(programmaticId);
  CLSID classId{};
  HRESULT status = CLSIDFromProgID(id.c_str(), &classId);
  if (FAILED(status)) {
    fail("finding the class of", programmaticId, status);
  }
  IDispatch* dispatch = nullptr;
  status = CoCreateInstance(classId, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                            IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  if (FAILED(status) || dispatch == nullptr) {
    fail("creating", programmaticId, status);
  }
  // CoCreateInstance hands over one reference, which adopt takes without a further AddRef.
  return ObjectRef(DispatchObject::adopt(dispatch));
}

}  // namespace druckfeder
