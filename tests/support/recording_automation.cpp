/*
 * Stands in for the CAD server in tests: the automation and the objects it hands out share one
 * Recording, kept alive by shared pointers. An operation on an object first builds its line from
 * the arguments as passed, then counts itself and throws if told to fail, then overwrites doubles
 * passed by reference, and last logs the line. Making and destroying a handle object opens and
 * closes its entry in the same Recording, so releases stand in the log in their true place among
 * the operations.
 */
#include "tests/support/recording_automation.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <set>
#include <type_traits>
#include <utility>
#include <variant>

#include "spring/failure.hpp"

namespace druckfeder {

struct RecordingAutomation::Recording {
  std::vector<std::string> log;
  // For a member, the occurrences that shall fail. std::less<> lets failsNow look up a string_view
  // without building a string first.
  std::map<std::string, std::set<std::size_t>, std::less<>> failures;
  std::map<std::string, std::size_t, std::less<>> occurrences;
  std::optional<double> writeBack;
  std::map<std::size_t, std::string> alive;  // by the order the handles were made
  std::size_t handlesMade = 0;

  // Counts this occurrence of `member` and tells whether it is one told to fail.
  bool failsNow(std::string_view member) {
    auto counted = occurrences.find(member);
    if (counted == occurrences.end()) {
      counted = occurrences.emplace(std::string(member), 0).first;
    }
    // Counts up even where no rule exists, so operations made before failOn count too: after two
    // Edits, a rule for the 3rd hits the very next one.
    const std::size_t occurrence = ++counted->second;
    const auto rule = failures.find(member);
    return rule != failures.end() && rule->second.contains(occurrence);
  }

  std::size_t open(std::string label) {
    // Numbers are not reused after a release; that keeps `alive` in the order of making.
    const std::size_t handle = handlesMade++;
    alive.emplace(handle, std::move(label));
    return handle;
  }

  void close(std::size_t handle) {
    // The handle must come from open and be closed once, as its entry is used without a test.
    const auto found = alive.find(handle);
    log.push_back(std::string("release ").append(found->second));
    alive.erase(found);
  }
};

namespace {

// Joins the parts into one text. (Also keeps clear of GCC 12's false -Wrestrict on a literal
// plus a std::string.)
std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text.append(part);
  }
  return text;
}

// One object of the fake server; every handle on it shares this.
struct Identity {
  std::string name;
  // Handles made so far, not handles held: after variables#2 is released, the next duplicate is
  // variables#3.
  std::size_t handles = 0;

  std::string nextLabel() {
    ++handles;
    return handles == 1 ? name : join({name, "#", std::to_string(handles)});
  }
};

std::string describe(const Argument& argument) {
  return std::visit(
      [](const auto& value) -> std::string {
        using Kind = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Kind, std::string>) {
          return join({"\"", value, "\""});
        } else if constexpr (std::is_same_v<Kind, bool>) {
          return value ? "true" : "false";
        } else {
          // The shortest form of a double takes at most 24 characters, so the buffer suffices. It
          // drops a needless fraction: 5.0 is written as &5, 8.5 as &8.5.
          std::array<char, 64> text{};
          const auto written = std::to_chars(text.data(), text.data() + text.size(), value.get());
          return join({"&", std::string_view(text.data(), written.ptr)});
        }
      },
      argument);
}

std::string describe(std::span<const Argument> arguments) {
  std::string text;
  for (const Argument& argument : arguments) {
    // An empty text means that no argument has been written yet; even an empty string argument
    // leaves its two quotes.
    if (!text.empty()) {
      text += ", ";
    }
    text += describe(argument);
  }
  return text;
}

// The names below are fixed cases, not a general change to lower case: a member Foo names its
// result Foo.
std::string nameOfResult(std::string_view member) {
  if (member == "Documents") {
    return "documents";
  }
  if (member == "Open") {
    return "document";
  }
  if (member == "Variables") {
    return "variables";
  }
  return std::string(member);
}

class RecordedObject : public AutomationObject {
 public:
  RecordedObject(std::shared_ptr<RecordingAutomation::Recording> recording,
                 std::shared_ptr<Identity> identity)
      : recording_(std::move(recording)),
        identity_(std::move(identity)),
        label_(identity_->nextLabel()),
        handle_(recording_->open(label_)) {}

  ~RecordedObject() override { recording_->close(handle_); }

  std::unique_ptr<AutomationObject> invoke(std::string_view member,
                                           std::span<const Argument> arguments) override {
    std::string line = join({label_, ".", member});
    if (!arguments.empty()) {
      line = join({line, "(", describe(arguments), ")"});
    }
    // Throws before the result exists, so a failed invoke opens no handle and logs no release.
    fail(line, member);
    writeBack(arguments);
    auto result = std::make_unique<RecordedObject>(
        recording_, std::make_shared<Identity>(Identity{nameOfResult(member)}));
    // The result's handle is made before the line is logged, so that its name is known.
    recording_->log.push_back(join({line, " -> ", result->label_}));
    return result;
  }

  void setProperty(std::string_view member, const Argument& value) override {
    const std::string line = join({label_, ".", member, "=", describe(value)});
    fail(line, member);
    // A span of one over the value, so that a property set by reference is overwritten just as an
    // argument is.
    writeBack(std::span<const Argument>(&value, 1));
    recording_->log.push_back(line);
  }

  void call(std::string_view member, std::span<const Argument> arguments) override {
    const std::string line = join({label_, ".", member, "(", describe(arguments), ")"});
    fail(line, member);
    writeBack(arguments);
    recording_->log.push_back(line);
  }

  std::unique_ptr<AutomationObject> duplicate() override {
    const std::string line = join({label_, ".duplicate"});
    // Fails before the second object is made, so a failed duplicate uses up no number of the
    // shared Identity.
    fail(line, "duplicate");
    auto second = std::make_unique<RecordedObject>(recording_, identity_);
    recording_->log.push_back(join({line, " -> ", second->label_}));
    return second;
  }

 private:
  void fail(const std::string& line, std::string_view member) {
    if (recording_->failsNow(member)) {
      recording_->log.push_back(join({line, " -> Failure"}));
      throw Failure(join({"injected failure: ", line}));
    }
  }

  void writeBack(std::span<const Argument> arguments) {
    if (!recording_->writeBack) {
      return;
    }
    for (const Argument& argument : arguments) {
      // The const covers the argument, not the double its reference_wrapper refers to, so this
      // changes the caller's own variable.
      if (const auto* reference = std::get_if<std::reference_wrapper<double>>(&argument)) {
        reference->get() = *recording_->writeBack;
      }
    }
  }

  // The order of these members matters, as they are initialised in it: the label needs the
  // identity, and the handle needs the recording and the label.
  std::shared_ptr<RecordingAutomation::Recording> recording_;
  std::shared_ptr<Identity> identity_;
  std::string label_;
  std::size_t handle_;
};

}  // namespace

RecordingAutomation::RecordingAutomation() : recording_(std::make_shared<Recording>()) {}

ObjectRef RecordingAutomation::create(std::string_view programmaticId) {
  const std::string line = join({"create ", programmaticId});
  if (recording_->failsNow(creation)) {
    recording_->log.push_back(join({line, " -> Failure"}));
    throw Failure(join({"injected failure: ", line}));
  }
  recording_->log.push_back(line);
  const std::string name = programmaticId == "SolidEdge.Application" ? std::string("application")
                                                                     : std::string(programmaticId);
  return ObjectRef(
      std::make_unique<RecordedObject>(recording_, std::make_shared<Identity>(Identity{name})));
}

void RecordingAutomation::failOn(std::string member, std::size_t occurrence) {
  // One member can have several failing occurrences; naming the same one twice changes nothing,
  // and 0 never matches because counting starts at 1.
  recording_->failures[std::move(member)].insert(occurrence);
}

void RecordingAutomation::writeBack(double value) {
  recording_->writeBack = value;
}

// Refers to the live log: later operations add to what the caller sees, and clearLog empties it.
const std::vector<std::string>& RecordingAutomation::log() const {
  return recording_->log;
}

std::string RecordingAutomation::logText() const {
  std::string text;
  for (const std::string& line : recording_->log) {
    text.append(line).append("\n");
  }
  return text;
}

void RecordingAutomation::clearLog() {
  // Drops the lines alone: occurrence counts, failure rules and open handles stay, so a later
  // operation goes on counting where the last one stopped.
  recording_->log.clear();
}

std::vector<std::string> RecordingAutomation::alive() const {
  std::vector<std::string> names;
  for (const auto& [handle, label] : recording_->alive) {
    names.push_back(label);
  }
  return names;
}

}  // namespace druckfeder
