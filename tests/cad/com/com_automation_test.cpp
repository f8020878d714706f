#include "cad/com/com_automation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cad/automation_sequence.hpp"
#include "cad/com/message_filter.hpp"
#include "spring/failure.hpp"
#include "tests/cad/expected_part.hpp"
#include "tests/support/files.hpp"

namespace druckfeder {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// RPC_E_CALL_REJECTED, as the failure's message shows it.
constexpr const char* callRejected = "0x80010001";

std::filesystem::path executableFolder() {
  std::vector<wchar_t> path(32'768);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::filesystem::path(std::wstring(path.data(), length)).parent_path();
}

// Every test talks to "SolidEdge.Application" as the test prefix registers it: the stand-in,
// served out of process by druckfeder_standin_com_server.
class ComSeam : public ::testing::Test {
 protected:
  ComAutomation automation;
};

TEST_F(ComSeam, AnUnregisteredIdentifierFailsAtCreation) {
  EXPECT_THROW(automation.create("Druckfeder.NirgendsRegistriert"), Failure);
}

TEST_F(ComSeam, AMemberTheObjectDoesNotKnowFailsAndTheObjectStillAnswers) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  EXPECT_THROW(application.invoke("Dokumente"), Failure);
  EXPECT_THROW(application.setProperty("Sichtbar", false), Failure);
  EXPECT_THROW(application.call("Beenden"), Failure);
  EXPECT_TRUE(application.invoke("Documents"));
  // A member of another object is unknown here as well.
  EXPECT_THROW(application.invoke("Open", std::array<Argument, 1>{std::string("x.par")}), Failure);
}

TEST_F(ComSeam, AReadThatReturnsNoObjectFails) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  // Quit is a method with no value: reading it as an object fails in the seam itself.
  EXPECT_THROW(application.invoke("Quit"), Failure);
}

TEST_F(ComSeam, AnArgumentOfTheWrongKindIsRefusedByTheServer) {
  const ObjectRef application = automation.create(cadProgrammaticId);

  // Visible takes a VARIANT_BOOL; a text in its place is the server's to refuse.
  EXPECT_THROW(application.setProperty("Visible", std::string("false")), Failure);
  application.setProperty("Visible", false);
}

TEST_F(ComSeam, ADuplicateIsASecondReferenceReleasedOnItsOwn) {
  ObjectRef application = automation.create(cadProgrammaticId);
  ObjectRef second = application.duplicate();

  second.release();
  EXPECT_TRUE(application.invoke("Documents"));

  second = application.duplicate();
  application.release();
  EXPECT_TRUE(second.invoke("Documents"));
}

// A fresh program folder, with a name beyond ASCII so that every path crosses COM as UTF-16,
// holding a copy of the built template.
class ComRun : public ::testing::Test {
 protected:
  ComRun() {
    std::filesystem::copy_file(executableFolder() / "Feder_parametrisch_univ.par", templateFile());
    templateBytes = contentOf(templateFile());
    facts.numberFormat.decimalSeparator = ",";
    facts.pathSeparator = "\\";
    facts.programFolder = [this] { return utf8(folder.path()); };
  }
  ~ComRun() override {
    // Released before the folder is removed, which the order of the members would reverse.
    references = AutomationReferences{};
  }

  std::filesystem::path templateFile() const {
    return folder.path() / "Feder_parametrisch_univ.par";
  }
  std::filesystem::path resultFile() const {
    return folder.path() / "Druckfeder DIN 2098-2,5x25x50.par";
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(utf8(entry.path().filename()));
    }
    return names;
  }

  void run() { run(automation); }
  void run(Automation& through) { runAutomationSequence(through, dimensions, facts, references); }

  ComAutomation automation;
  PlatformFacts facts;
  SpringDimensions dimensions = sampleSpring;
  AutomationReferences references;
  TemporaryFolder folder{"druckfeder-com-\xC3\xA4-"};
  std::string templateBytes;
};

TEST_F(ComRun, TheSequenceWritesThePartFileThroughIDispatch) {
  run();

  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
  EXPECT_EQ(entries(), (std::set<std::string>{"Feder_parametrisch_univ.par",
                                              "Druckfeder DIN 2098-2,5x25x50.par"}));
  EXPECT_TRUE(references.application);
  EXPECT_TRUE(references.document);
  EXPECT_TRUE(references.variableTable);
  EXPECT_FALSE(references.edit);
}

TEST_F(ComRun, TheCountWrittenBackArrivesInTheCallersVariableAndChangesNothing) {
  run();

  // The stand-in hands the template's previous count back through the reference, across the
  // process boundary; the saved part and its name carry what was sent.
  EXPECT_EQ(dimensions.n, 8.0);
  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
}

TEST_F(ComRun, EachRunCreatesTheApplicationAfresh) {
  run();
  std::filesystem::remove(resultFile());
  references = AutomationReferences{};
  dimensions.n = 8.5;

  // The first application has quit; a second run that joined it would fail.
  run();

  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
}

TEST_F(ComRun, ARefusedEditEndsTheSequenceThere) {
  // A template without the third variable: its Edit is refused.
  write(templateFile(),
        "druckfeder-part 1\n"
        "L\xC3\xA4nge = 40 mm\n"
        "Drahtdurchmesser = 2 mm\n"
        "Steigung_Haupt_Anzahl = 6\n"
        "end\n");

  try {
    run();
    FAIL() << "the refused Edit did not fail the sequence";
  } catch (const Failure& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("no such variable"));
  }

  EXPECT_EQ(entries(), std::set<std::string>{"Feder_parametrisch_univ.par"});
  EXPECT_TRUE(references.edit);
  // Neither Close nor Quit was sent: the document still saves, with the edits made before the
  // refusal and without the fourth, and the application still answers.
  const auto probe = folder.path() / "probe.par";
  references.document.call("SaveAs", std::array<Argument, 1>{utf8(probe)});
  EXPECT_EQ(contentOf(probe),
            "druckfeder-part 1\n"
            "L\xC3\xA4nge = 50 mm\n"
            "Drahtdurchmesser = 2.5 mm\n"
            "Steigung_Haupt_Anzahl = 6\n"
            "end\n");
  EXPECT_EQ(dimensions.n, 8.5);
  EXPECT_TRUE(references.application.invoke("Documents"));
}

TEST_F(ComRun, AFailingSaveAsEndsTheSequenceThere) {
  // A folder in the result's place: the part file cannot be written.
  std::filesystem::create_directory(resultFile());

  EXPECT_THROW(run(), Failure);

  EXPECT_TRUE(std::filesystem::is_directory(resultFile()));
  EXPECT_EQ(entries(), (std::set<std::string>{"Feder_parametrisch_univ.par",
                                              "Druckfeder DIN 2098-2,5x25x50.par"}));
  EXPECT_FALSE(references.edit);
  // Neither Close nor Quit was sent: both still succeed now.
  references.document.call("Close");
  references.application.call("Quit");
}

// Wine's COM runs a call that the server's filter asks to be sent again later, as if it had
// been handled, and never asks the client's filter about a rejected call; a server that
// refuses outright still makes the call fail with RPC_E_CALL_REJECTED. So only the retrying
// itself is left to Windows.
bool comUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Creates as ComAutomation does, then has the test server turn away the next calls to the new
// application, as Solid Edge does while it starts up: the sequence's first calls meet them.
class BusyAtStart : public Automation {
 public:
  BusyAtStart(unsigned long rejections, bool outright)
      : rejections_(std::to_string(rejections)), outright_(outright) {}

  ObjectRef create(std::string_view programmaticId) override {
    ObjectRef application = com_.create(programmaticId);
    application.call("RejectNextCalls", std::array<Argument, 2>{rejections_, outright_});
    return application;
  }

 private:
  ComAutomation com_;
  std::string rejections_;
  bool outright_;
};

// Under Wine the rejections are not delivered (see comUnderWine): there this shows only that the
// filter and the busy server's own filter let the sequence through.
TEST_F(ComRun, ABusyServersFirstRejectionsAreSentAgainAndTheSequenceStillSaves) {
  const BusyServerRetry retry({.wait = 100ms, .total = 30s});
  BusyAtStart busy(4, false);

  run(busy);

  EXPECT_EQ(contentOf(resultFile()), sampleSpringResult);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
}

TEST_F(ComRun, ABusyServerIsTheFailureWithoutTheRetryAndPastItsBound) {
  if (comUnderWine()) {
    GTEST_SKIP() << "Wine's COM runs calls that a busy server asks to be sent again later";
  }
  struct Case {
    const char* what;
    bool retry;
    unsigned long rejections;
  };
  for (const Case& each : {Case{"no filter, one rejection", false, 1},
                           Case{"a server that stays busy", true, 1'000'000}}) {
    SCOPED_TRACE(each.what);
    std::optional<BusyServerRetry> retry;
    if (each.retry) {
      retry.emplace(BusyServerRetry::Bounds{.wait = 100ms, .total = 300ms});
    }
    BusyAtStart busy(each.rejections, false);
    references = AutomationReferences{};

    try {
      run(busy);
      ADD_FAILURE() << "the rejected call did not fail the sequence";
    } catch (const Failure& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(callRejected));
    }

    EXPECT_EQ(entries(), std::set<std::string>{"Feder_parametrisch_univ.par"});
    EXPECT_TRUE(references.application);
    EXPECT_FALSE(references.document);
  }
}

TEST_F(ComRun, AnOutrightRejectionIsTheFailureWithTheRetryInstalledAndIsNotSentAgain) {
  const BusyServerRetry retry;
  BusyAtStart busy(1, true);

  try {
    run(busy);
    FAIL() << "the rejected call did not fail the sequence";
  } catch (const Failure& failure) {
    EXPECT_THAT(failure.what(), HasSubstr(callRejected));
  }

  EXPECT_EQ(entries(), std::set<std::string>{"Feder_parametrisch_univ.par"});
  // The one rejection is used up: the application answers the next call.
  EXPECT_TRUE(references.application.invoke("Documents"));
}

// The filter registered on this apartment now, as COM finds it; empty when there is none.
class RegisteredFilter {
 public:
  RegisteredFilter() {
    CoRegisterMessageFilter(nullptr, &filter_);
    IMessageFilter* none = nullptr;
    CoRegisterMessageFilter(filter_, &none);
  }
  ~RegisteredFilter() {
    if (filter_ != nullptr) {
      filter_->Release();
    }
  }
  RegisteredFilter(const RegisteredFilter&) = delete;
  RegisteredFilter& operator=(const RegisteredFilter&) = delete;

  IMessageFilter* get() const { return filter_; }

 private:
  IMessageFilter* filter_ = nullptr;
};

TEST(BusyServerRetry, AnswersCOMAsTheBoundsSay) {
  const BusyServerRetry retry({.wait = 150ms, .total = 1000ms});
  const RegisteredFilter filter;
  ASSERT_NE(filter.get(), nullptr);

  struct Case {
    DWORD rejection;
    DWORD elapsed;
    DWORD answer;
  };
  const DWORD cancel = static_cast<DWORD>(-1);
  for (const Case& each :
       {Case{SERVERCALL_RETRYLATER, 0, 150}, Case{SERVERCALL_RETRYLATER, 999, 150},
        Case{SERVERCALL_RETRYLATER, 1000, cancel}, Case{SERVERCALL_RETRYLATER, 0xFFFFFFFF, cancel},
        Case{SERVERCALL_REJECTED, 0, cancel}}) {
    EXPECT_EQ(filter.get()->RetryRejectedCall(nullptr, each.elapsed, each.rejection), each.answer)
        << "rejection " << each.rejection << " after " << each.elapsed << " ms";
  }
  EXPECT_EQ(filter.get()->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr),
            static_cast<DWORD>(SERVERCALL_ISHANDLED));
  EXPECT_EQ(filter.get()->MessagePending(nullptr, 0, PENDINGTYPE_TOPLEVEL),
            static_cast<DWORD>(PENDINGMSG_WAITDEFPROCESS));
}

TEST(BusyServerRetry, EndingRegistersThePreviousFilterAgain) {
  EXPECT_EQ(RegisteredFilter().get(), nullptr);
  {
    const BusyServerRetry outer;
    IMessageFilter* const outerFilter = RegisteredFilter().get();
    EXPECT_NE(outerFilter, nullptr);
    {
      const BusyServerRetry inner;
      EXPECT_NE(RegisteredFilter().get(), outerFilter);
    }
    EXPECT_EQ(RegisteredFilter().get(), outerFilter);
  }
  EXPECT_EQ(RegisteredFilter().get(), nullptr);
}

}  // namespace
}  // namespace druckfeder
