#include "tests/cad/com/standin_dispatch.hpp"

#include <oleauto.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cad/com/wide_text.hpp"
#include "tests/cad/com/call_rejection.hpp"
#include "tests/cad/com/server_lifetime.hpp"

namespace druckfeder {
namespace {

// rejectCalls is the test server's own, not the stand-in's: see rejectNextCalls.
enum class Shape { read, property, method, rejectCalls };

struct Member {
  std::wstring_view name;
  std::string_view standInName;
  Shape shape;
  StandInKind returns;  // for reads only
};

// A member's DISPID is its position in its table plus one, here Documents 1, Visible 2, Quit 3 and
// RejectNextCalls 4. Reordering a table therefore renumbers its members.
constexpr std::array applicationMembers{
    Member{L"Documents", "Documents", Shape::read, StandInKind::documents},
    Member{L"Visible", "Visible", Shape::property, StandInKind::application},
    Member{L"Quit", "Quit", Shape::method, StandInKind::application},
    // RejectNextCalls(count as text, outright): turns the next calls to this application away.
    Member{L"RejectNextCalls", "", Shape::rejectCalls, StandInKind::application},
};
constexpr std::array documentsMembers{
    Member{L"Open", "Open", Shape::read, StandInKind::document},
};
constexpr std::array documentMembers{
    Member{L"Variables", "Variables", Shape::read, StandInKind::variables},
    Member{L"SaveAs", "SaveAs", Shape::method, StandInKind::document},
    Member{L"Close", "Close", Shape::method, StandInKind::document},
};
constexpr std::array variablesMembers{
    Member{L"Edit", "Edit", Shape::method, StandInKind::variables},
};

// The spans view arrays of static storage, so they stay valid for any caller. A value outside the
// enumeration gives an empty span, in which no name or id is found.
std::span<const Member> membersOf(StandInKind kind) {
  switch (kind) {
    case StandInKind::application:
      return applicationMembers;
    case StandInKind::documents:
      return documentsMembers;
    case StandInKind::document:
      return documentMembers;
    case StandInKind::variables:
      return variablesMembers;
  }
  return {};
}

// The arguments of one Invoke, first to last, as the stand-in takes them. A double by
// reference points into the caller's VARIANT, so that the stand-in's write-back is marshalled
// home; a double by value gets a local to point at.
class StandInArguments {
 public:
  HRESULT read(const DISPPARAMS& parameters, UINT* argumentError) {
    const std::size_t count = parameters.cArgs;
    values_.reserve(count);
    // The values hold references to elements of copies_, so it must not reallocate while it fills;
    // reserving one place per argument ensures that.
    copies_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // COM passes arguments last to first: of two, the first is in slot 1 and the second in slot
      // 0.
      const std::size_t slot = count - 1 - i;
      VARIANT& variant = parameters.rgvarg[slot];
      switch (V_VT(&variant)) {
        case VT_BSTR: {
          const BSTR text = V_BSTR(&variant);
          // The length comes from the BSTR itself, so embedded zeros are kept and a null BSTR,
          // whose length is 0, reads as empty text.
          values_.emplace_back(std::in_place_type<std::string>,
                               utf8FromWide(std::wstring_view(text, SysStringLen(text))));
          break;
        }
        case VT_BOOL:
          values_.emplace_back(std::in_place_type<bool>, V_BOOL(&variant) != VARIANT_FALSE);
          break;
        case VT_BYREF | VT_R8:
          values_.emplace_back(std::ref(*V_R8REF(&variant)));
          break;
        case VT_R8:
          copies_.push_back(V_R8(&variant));
          values_.emplace_back(std::ref(copies_.back()));
          break;
        default:
          // The position reported is the slot in rgvarg, counted from the last argument, as
          // Invoke's contract has it.
          if (argumentError != nullptr) {
            *argumentError = static_cast<UINT>(slot);
          }
          return DISP_E_TYPEMISMATCH;
      }
    }
    return S_OK;
  }

  // Valid only while this object and the caller's VARIANTs live, since the doubles are references
  // into them.
  std::span<const Argument> all() const { return values_; }

 private:
  std::vector<Argument> values_;
  std::vector<double> copies_;
};

// Without an EXCEPINFO the text has nowhere to go, and the plain E_FAIL is all the caller learns.
HRESULT reportFailure(EXCEPINFO* exception, const char* what) {
  if (exception == nullptr) {
    return E_FAIL;
  }
  *exception = EXCEPINFO{};
  std::wstring description;
  // This runs inside Invoke's catch handler, where a further exception would leave through the COM
  // call, so malformed text is replaced by a fixed one.
  try {
    description = wideFromUtf8(what);
  } catch (...) {
    description = L"the stand-in refused the call";
  }
  // The caller of Invoke owns both strings and frees them.
  exception->bstrSource = SysAllocString(L"druckfeder stand-in");
  exception->bstrDescription =
      SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
  exception->scode = E_FAIL;
  return DISP_E_EXCEPTION;
}

class StandInDispatch final : public IDispatch {
 public:
  StandInDispatch(StandInKind kind, ObjectRef object) : kind_(kind), object_(std::move(object)) {
    serverObjectCreated();
  }
  ~StandInDispatch() {
    // Rejections are set under this same IDispatch pointer, and a later object may be allocated at
    // the same address. The count drops last, so the server stays in use until the object is let
    // go.
    forgetRejections(static_cast<IDispatch*>(this));
    object_.release();
    serverObjectDestroyed();
  }
  StandInDispatch(const StandInDispatch&) = delete;
  StandInDispatch& operator=(const StandInDispatch&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    if (interfaceId == IID_IUnknown || interfaceId == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) {
      return E_POINTER;
    }
    *count = 0;
    // With no type information on offer, clients have to find members by name through
    // GetIDsOfNames.
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) {
      *info = nullptr;
    }
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID interfaceId, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (interfaceId != IID_NULL) {
      return DISP_E_UNKNOWNINTERFACE;
    }
    if (names == nullptr || ids == nullptr || count == 0) {
      return E_INVALIDARG;
    }
    // The members take no named arguments: any name after the first is unknown.
    for (UINT i = 1; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
    }
    ids[0] = DISPID_UNKNOWN;
    const auto members = membersOf(kind_);
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::wstring_view name = members[i].name;
      // Automation names match regardless of case.
      if (CompareStringOrdinal(names[0], -1, name.data(), static_cast<int>(name.size()), TRUE) ==
          CSTR_EQUAL) {
        ids[0] = static_cast<DISPID>(i + 1);
      }
    }
    // Only a single, known name succeeds. With more names the call fails, though ids[0] still
    // holds the member's id if the first one was found.
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID interfaceId, LCID, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    try {
      return invokeMember(id, interfaceId, flags, parameters, result, argumentError);
    } catch (const std::exception& failure) {
      return reportFailure(exception, failure.what());
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

 private:
  HRESULT invokeMember(DISPID id, REFIID interfaceId, WORD flags, DISPPARAMS* parameters,
                       VARIANT* result, UINT* argumentError) {
    if (interfaceId != IID_NULL) {
      return DISP_E_UNKNOWNINTERFACE;
    }
    const auto members = membersOf(kind_);
    // Ids start at 1, so DISPID_VALUE (0) and DISPID_UNKNOWN (-1) are turned away here, before the
    // subtraction below.
    if (id < 1 || static_cast<std::size_t>(id) > members.size()) {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (parameters == nullptr) {
      return E_INVALIDARG;
    }
    const Member& member = members[static_cast<std::size_t>(id - 1)];
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    // Properties can only be put and the other members only called, so getting Visible fails just
    // as putting Quit does.
    if ((member.shape == Shape::property) != put) {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (put) {
      // A property put carries its new value as one argument, named DISPID_PROPERTYPUT.
      if (parameters->cArgs != 1 || parameters->cNamedArgs != 1 ||
          parameters->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
        return DISP_E_BADPARAMCOUNT;
      }
    } else if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) {
      return DISP_E_MEMBERNOTFOUND;
    } else if (parameters->cNamedArgs != 0) {
      return DISP_E_NONAMEDARGS;
    }

    StandInArguments arguments;
    const HRESULT converted = arguments.read(*parameters, argumentError);
    if (FAILED(converted)) {
      return converted;
    }
    if (result != nullptr) {
      // Members that return nothing leave the result as VT_EMPTY.
      VariantInit(result);
    }
    switch (member.shape) {
      case Shape::property:
        object_.setProperty(member.standInName, arguments.all().front());
        break;
      case Shape::method:
        object_.call(member.standInName, arguments.all());
        break;
      case Shape::rejectCalls:
        rejectCalls(arguments.all());
        break;
      case Shape::read: {
        ObjectRef returned = object_.invoke(member.standInName, arguments.all());
        if (result != nullptr) {
          V_VT(result) = VT_DISPATCH;
          // The new dispatch starts with one reference, which passes to the caller with the
          // result.
          V_DISPATCH(result) = newStandInDispatch(member.returns, std::move(returned));
        }
        break;
      }
    }
    return S_OK;
  }

  void rejectCalls(std::span<const Argument> arguments) {
    const auto* count = arguments.size() == 2 ? std::get_if<std::string>(&arguments[0]) : nullptr;
    const auto* outright = arguments.size() == 2 ? std::get_if<bool>(&arguments[1]) : nullptr;
    if (count == nullptr || outright == nullptr) {
      throw std::invalid_argument("RejectNextCalls takes a count as text and a boolean");
    }
    // For example "3" and true turn the next three calls away outright. A count that is not a
    // number makes stoul throw, which the client sees as DISP_E_EXCEPTION.
    rejectNextCalls(static_cast<IDispatch*>(this), std::stoul(*count),
                    *outright ? Rejection::outright : Rejection::retryLater);
  }

  StandInKind kind_;
  ObjectRef object_;
  std::atomic<ULONG> references_{1};
};

}  // namespace

IDispatch* newStandInDispatch(StandInKind kind, ObjectRef object) {
  return new StandInDispatch(kind, std::move(object));
}

}  // namespace druckfeder
