#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/automation.hpp"

namespace druckfeder {

// A fake automation server that writes down every operation and every release, one readable
// line each, in the order they happen, and that fails whatever operation it is told to.
//
// Use (link the CMake target druckfeder_test_support):
//
//   RecordingAutomation cad;
//   cad.failOn("Edit", 3);          // the 3rd Edit throws Failure
//   cad.failOn(RecordingAutomation::creation);  // or: creating any object throws
//   cad.writeBack(99.0);            // every by-reference double is overwritten after the call
//   ... hand `cad` to the code under test as its Automation& ...
//   EXPECT_EQ(cad.log(), (std::vector<std::string>{"create SolidEdge.Application", ...}));
//   EXPECT_EQ(cad.alive(), (std::vector<std::string>{"application", "document"}));
//
// The lines of the log:
//   create SolidEdge.Application                      creation; the object is "application"
//   application.Documents -> documents                invoke; "-> x" names the object returned
//   documents.Open("/p/Feder_parametrisch_univ.par") -> document
//   application.Visible=false                         setProperty
//   variables.duplicate -> variables#2                duplicate; a second handle on one object
//   variables#2.Edit("Länge", "50mm")                 call
//   variables#2.Edit("Steigung_Haupt_Anzahl", &8.5)   call with a double by reference
//   document.Close()                                  call without arguments
//   release documents                                 a handle was released (or destroyed)
// An operation that was told to fail is logged as made, with " -> Failure" at its end in place
// of a result name ("application.Documents -> Failure", "document.Close() -> Failure"), and
// then throws Failure; it returns nothing and its by-reference doubles are left alone.
//
// Arguments show their kind: a text in double quotes (raw UTF-8, nothing escaped), a boolean as
// true or false, a double by reference as & and the value it holds when the call is made
// (shortest round-trip form, "." as decimal point).
//
// Objects are named after the member that returned them: "application" (creation of
// "SolidEdge.Application"; any other identifier names the object after itself), "documents"
// (Documents), "document" (Open), "variables" (Variables); any other member names its object
// after the member itself. The n-th handle on one object gets "#n" appended, n >= 2.
//
// Failures count occurrences by member name across all objects and all kinds of operation,
// from 1; creation counts under RecordingAutomation::creation and duplicate under "duplicate".
// The log and the counters live as long as the longest of the automation and its objects, so
// handles may outlive the RecordingAutomation.
class RecordingAutomation : public Automation {
 public:
  static constexpr std::string_view creation = "create";

  RecordingAutomation();

  ObjectRef create(std::string_view programmaticId) override;

  // The occurrence-th operation on `member` (counted from 1) throws Failure.
  void failOn(std::string member, std::size_t occurrence = 1);
  // After each call or invoke, every double passed by reference is set to `value`, as a COM
  // server may do.
  void writeBack(double value);

  const std::vector<std::string>& log() const;
  // The log as one text, a line each, each line ended by "\n"; handy in failure messages.
  std::string logText() const;
  void clearLog();
  // The names of the handles not released yet, in the order they were made.
  std::vector<std::string> alive() const;

  struct Recording;

 private:
  std::shared_ptr<Recording> recording_;
};

}  // namespace druckfeder
