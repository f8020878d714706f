// A test-only, out-of-process COM server that answers "SolidEdge.Application" with the
// project's stand-in, so that the COM seam's tests cross a real IDispatch boundary (proxies,
// marshalled VARIANTs, a second process) as they would with Solid Edge.
//
//   druckfeder_standin_com_server /RegServer     registers it (LocalServer32) in this machine's
//                                                classes; refuses when another server, such
//                                                as a real Solid Edge, holds the identifier
//   druckfeder_standin_com_server /UnregServer   removes what /RegServer wrote
//   druckfeder_standin_com_server -Embedding     how COM starts it: one process serves every
//                                                creation, each a fresh stand-in application,
//                                                and ends a few seconds after its last object
//   druckfeder_standin_com_server /Persist       the same, started ahead of a test run, until
//                                                it is killed; prints "ready" once it serves
//
// Under Wine a process started by a test keeps the test's output pipe open while it lives, so
// CTest waits for it: scripts/test-windows starts the server (and with its message window the
// desktop) with /Persist beforehand, and no test ever starts one.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cad/standin/standin_application.hpp"
#include "tests/cad/com/call_rejection.hpp"
#include "tests/cad/com/server_lifetime.hpp"
#include "tests/cad/com/standin_dispatch.hpp"

namespace druckfeder {
namespace {

// {D8B053A9-DF4D-42C4-B2E7-69D6C084ABA7}: this test server's own class.
constexpr CLSID serverClass = {
    0xd8b053a9, 0xdf4d, 0x42c4, {0xb2, 0xe7, 0x69, 0xd6, 0xc0, 0x84, 0xab, 0xa7}};
constexpr const wchar_t* serverClassText = L"{D8B053A9-DF4D-42C4-B2E7-69D6C084ABA7}";
constexpr const wchar_t* programmaticId = L"SolidEdge.Application";
// Seconds without objects after which the class is withdrawn, and after which the process
// ends. Ending the moment the last object goes would race a client that has just been handed
// the class: Wine's COM withdraws it only at CoRevokeClassObject, so the server revokes first
// and keeps answering what was already under way.
constexpr int revokeAfterIdleSeconds = 3;
constexpr int endAfterIdleSeconds = 5;

long liveObjects = 0;

const std::wstring classesKey = L"Software\\Classes\\";

bool writeValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::wstring readValue(const std::wstring& path) {
  wchar_t value[256] = {};
  DWORD bytes = sizeof value - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                   &bytes) != ERROR_SUCCESS) {
    return {};
  }
  return value;
}

std::wstring ownPath() {
  std::vector<wchar_t> path(32'768);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), length);
}

int registerServer() {
  const std::wstring holder = readValue(classesKey + programmaticId + L"\\CLSID");
  if (!holder.empty() &&
      CompareStringOrdinal(holder.c_str(), -1, serverClassText, -1, TRUE) != CSTR_EQUAL) {
    std::fputs("SolidEdge.Application belongs to another server; not registering over it\n",
               stderr);
    return 1;
  }
  const std::wstring classKey = classesKey + L"CLSID\\" + serverClassText;
  const bool written =
      writeValue(classesKey + programmaticId, nullptr, L"druckfeder stand-in CAD server") &&
      writeValue(classesKey + programmaticId + L"\\CLSID", nullptr, serverClassText) &&
      writeValue(classKey, nullptr, L"druckfeder stand-in CAD server") &&
      writeValue(classKey + L"\\ProgID", nullptr, programmaticId) &&
      writeValue(classKey + L"\\LocalServer32", nullptr, L"\"" + ownPath() + L"\"");
  if (!written) {
    std::fputs("could not write the registration\n", stderr);
    return 1;
  }
  return 0;
}

int unregisterServer() {
  const std::wstring holder = readValue(classesKey + programmaticId + L"\\CLSID");
  if (CompareStringOrdinal(holder.c_str(), -1, serverClassText, -1, TRUE) == CSTR_EQUAL) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (classesKey + programmaticId).c_str());
  }
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, (classesKey + L"CLSID\\" + serverClassText).c_str());
  return 0;
}

// A fresh stand-in application for each creation, so that nothing carries over from one
// client, or one run, to the next.
class ApplicationFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    if (interfaceId == IID_IUnknown || interfaceId == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as the process.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID interfaceId,
                                           void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
      return CLASS_E_NOAGGREGATION;
    }
    try {
      IDispatch* application =
          newStandInDispatch(StandInKind::application, createStandInApplication());
      const HRESULT status = application->QueryInterface(interfaceId, object);
      application->Release();
      return status;
    } catch (...) {
      return E_FAIL;
    }
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      serverObjectCreated();
    } else {
      serverObjectDestroyed();
    }
    return S_OK;
  }
};

int serve(bool persist) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return 1;
  }
  // Turns calls away only when a test has asked for it.
  if (FAILED(CoRegisterMessageFilter(rejectingMessageFilter(), nullptr))) {
    CoUninitialize();
    return 1;
  }
  static ApplicationFactory factory;
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(serverClass, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                   &cookie))) {
    CoUninitialize();
    return 1;
  }
  if (persist) {
    std::puts("ready");
    std::fflush(stdout);
  }
  bool registered = true;
  int idleSeconds = 0;
  SetTimer(nullptr, 0, 1000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr) {
      idleSeconds = liveObjects == 0 && !persist ? idleSeconds + 1 : 0;
      if (registered && idleSeconds >= revokeAfterIdleSeconds) {
        CoRevokeClassObject(cookie);
        registered = false;
      }
      if (!registered && idleSeconds >= endAfterIdleSeconds) {
        break;
      }
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (registered) {
    CoRevokeClassObject(cookie);
  }
  CoUninitialize();
  return 0;
}

bool isOption(const char* argument, const char* option) {
  return (argument[0] == '/' || argument[0] == '-') && _stricmp(argument + 1, option) == 0;
}

}  // namespace

void serverObjectCreated() {
  ++liveObjects;
}

void serverObjectDestroyed() {
  --liveObjects;
}

}  // namespace druckfeder

int main(int argc, char** argv) {
  if (argc > 1 && druckfeder::isOption(argv[1], "RegServer")) {
    return druckfeder::registerServer();
  }
  if (argc > 1 && druckfeder::isOption(argv[1], "UnregServer")) {
    return druckfeder::unregisterServer();
  }
  return druckfeder::serve(argc > 1 && druckfeder::isOption(argv[1], "Persist"));
}
