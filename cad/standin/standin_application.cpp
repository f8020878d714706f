/*
 * Answers automation calls within the process through a chain of small objects: the application
 * gives its documents, opening a file gives a document, and that gives its variable table. The
 * public entry points in StandInObject check that the object may still answer, then pass the call
 * to the protected read, write or run of the derived class. The objects are thin handles on shared
 * state, so a Quit or Close through one of them is seen by the others. Edits stay in memory until
 * SaveAs writes them.
 */
#include "cad/standin/standin_application.hpp"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "cad/automation_sequence.hpp"
#include "cad/standin/number_text.hpp"
#include "cad/standin/part_file.hpp"
#include "cad/standin/part_format.hpp"
#include "spring/failure.hpp"

namespace druckfeder {

namespace {

// Shared by the application object and everything reached from it.
struct ApplicationState {
  bool visible = true;
  bool quit = false;
};

// One opened file, shared by its document and variable table handles. It lives until the last
// handle is gone; closing merely sets the flag.
struct DocumentState {
  // Lets a Quit reach documents that are already open.
  std::shared_ptr<ApplicationState> application;
  std::filesystem::path source;
  PartDocument part;
  bool closed = false;
};

// Builds messages such as "Variables.Edit: not a length in mm". It never returns, so code after a
// failed check can rely on the check having held.
[[noreturn]] void refuse(std::string_view object, std::string_view member, std::string_view why) {
  throw Failure(std::string(object) + "." + std::string(member) + ": " + std::string(why));
}

// The checks that every object of the server makes before it answers.
class StandInObject : public AutomationObject {
 public:
  std::unique_ptr<AutomationObject> invoke(std::string_view member,
                                           std::span<const Argument> arguments) override {
    checkAlive(member);
    return read(member, arguments);
  }

  void setProperty(std::string_view member, const Argument& value) override {
    checkAlive(member);
    write(member, value);
  }

  void call(std::string_view member, std::span<const Argument> arguments) override {
    checkAlive(member);
    run(member, arguments);
  }

 protected:
  StandInObject(std::string_view kind, std::shared_ptr<ApplicationState> application)
      : kind_(kind), application_(std::move(application)) {}

  // The defaults of read, write and run refuse everything. Derived classes handle the members they
  // know and hand the rest back here, so unknown members fail with the same wording.
  virtual std::unique_ptr<AutomationObject> read(std::string_view member,
                                                 std::span<const Argument> arguments) {
    (void)arguments;
    refuse(kind_, member, "no such member to read");
  }
  virtual void write(std::string_view member, const Argument& value) {
    (void)value;
    refuse(kind_, member, "no such property to set");
  }
  virtual void run(std::string_view member, std::span<const Argument> arguments) {
    (void)arguments;
    refuse(kind_, member, "no such method");
  }
  // Overridden by the objects that belong to a document; the others have nothing to close.
  virtual bool closed() const { return false; }

  void expectCount(std::string_view member, std::span<const Argument> arguments,
                   std::size_t count) const {
    if (arguments.size() != count) {
      refuse(kind_, member, "wrong number of arguments");
    }
  }

  // The result refers into the argument and must not outlive it.
  const std::string& text(std::string_view member, const Argument& argument) const {
    const auto* value = std::get_if<std::string>(&argument);
    if (value == nullptr) {
      refuse(kind_, member, "a text was expected");
    }
    return *value;
  }

  // A view, not a copy: the classes here pass string literals, which outlive every object.
  std::string_view kind_;
  std::shared_ptr<ApplicationState> application_;

 private:
  void checkAlive(std::string_view member) const {
    // Tested first, so a closed document of an application that has quit reports the quit.
    if (application_->quit) {
      refuse(kind_, member, "the application has quit");
    }
    if (closed()) {
      refuse(kind_, member, "the document is closed");
    }
  }
};

class VariableTable : public StandInObject {
 public:
  // The base is initialised before document_, so the application is read from the pointer before
  // it is moved away.
  explicit VariableTable(std::shared_ptr<DocumentState> document)
      : StandInObject("Variables", document->application), document_(std::move(document)) {}

  // The copy shares the document's state, so an edit through either handle shows in both. No check
  // is made here, so duplicating works even after Close or Quit.
  std::unique_ptr<AutomationObject> duplicate() override {
    return std::make_unique<VariableTable>(document_);
  }

 protected:
  bool closed() const override { return document_->closed; }

  // A length takes a text such as "12,5mm" or "12.5mm"; a plain number takes a finite double
  // by reference only, and the variable's previous value is written back through it.
  void run(std::string_view member, std::span<const Argument> arguments) override {
    if (member != "Edit") {
      // This call always throws, so the code below runs for "Edit" alone.
      StandInObject::run(member, arguments);
    }
    expectCount(member, arguments, 2);
    PartVariable* variable = document_->part.find(text(member, arguments[0]));
    if (variable == nullptr) {
      refuse(kind_, member, "the document has no such variable");
    }
    // The variable's own unit decides which kind of argument is accepted. "12,5mm" sets 12.5, and
    // the previous length is not reported back.
    if (variable->unit == "mm") {
      const std::optional<double> length = readLengthText(text(member, arguments[1]));
      if (!length) {
        refuse(kind_, member, "not a length in mm");
      }
      variable->value = *length;
      return;
    }
    const auto* number = std::get_if<std::reference_wrapper<double>>(&arguments[1]);
    if (number == nullptr) {
      refuse(kind_, member, "a number by reference was expected");
    }
    // Checked before the exchange, so a refused number leaves both the variable and the caller's
    // double as they were.
    if (!std::isfinite(number->get())) {
      refuse(kind_, member, "not a finite number");
    }
    // With 8 in the variable and 10 in the caller's double, the variable ends with 10 and the
    // double with 8.
    const double previous = std::exchange(variable->value, number->get());
    number->get() = previous;
  }

 private:
  std::shared_ptr<DocumentState> document_;
};

class Document : public StandInObject {
 public:
  explicit Document(std::shared_ptr<DocumentState> document)
      : StandInObject("Document", document->application), document_(std::move(document)) {}

  std::unique_ptr<AutomationObject> duplicate() override {
    return std::make_unique<Document>(document_);
  }

 protected:
  bool closed() const override { return document_->closed; }

  std::unique_ptr<AutomationObject> read(std::string_view member,
                                         std::span<const Argument> arguments) override {
    if (member != "Variables") {
      return StandInObject::read(member, arguments);
    }
    expectCount(member, arguments, 0);
    // Every read makes a new table object on the same document state.
    return std::make_unique<VariableTable>(document_);
  }

  void run(std::string_view member, std::span<const Argument> arguments) override {
    if (member == "SaveAs") {
      expectCount(member, arguments, 1);
      saveAs(pathFromUtf8(text(member, arguments[0])));
    } else if (member == "Close") {
      expectCount(member, arguments, 0);
      // Nothing is written, so edits not saved before are lost. A second Close is refused by
      // checkAlive.
      document_->closed = true;
    } else {
      StandInObject::run(member, arguments);
    }
  }

 private:
  void saveAs(const std::filesystem::path& target) {
    std::error_code error;
    // Compares the files themselves rather than the spelling of the paths, so another path to the
    // template is caught too. A target that does not exist yet is not equivalent, and the save
    // goes on.
    if (std::filesystem::equivalent(target, document_->source, error)) {
      refuse(kind_, "SaveAs", "the template is never written");
    }
    // The text is built completely before any file is touched.
    writeFileAtomically(target, writePart(document_->part));
  }

  std::shared_ptr<DocumentState> document_;
};

class Documents : public StandInObject {
 public:
  explicit Documents(std::shared_ptr<ApplicationState> application)
      : StandInObject("Documents", std::move(application)) {}

  std::unique_ptr<AutomationObject> duplicate() override {
    return std::make_unique<Documents>(application_);
  }

 protected:
  std::unique_ptr<AutomationObject> read(std::string_view member,
                                         std::span<const Argument> arguments) override {
    if (member != "Open") {
      return StandInObject::read(member, arguments);
    }
    expectCount(member, arguments, 1);
    // Every Open builds a state of its own, so opening one file twice gives two independent
    // documents. If reading or parsing throws, the half-filled state is dropped and no document
    // object appears.
    auto document = std::make_shared<DocumentState>();
    document->application = application_;
    document->source = pathFromUtf8(text(member, arguments[0]));
    document->part = readPart(readWholeFile(document->source));
    return std::make_unique<Document>(std::move(document));
  }
};

class Application : public StandInObject {
 public:
  explicit Application(std::shared_ptr<ApplicationState> application)
      : StandInObject("Application", std::move(application)) {}

  std::unique_ptr<AutomationObject> duplicate() override {
    return std::make_unique<Application>(application_);
  }

 protected:
  std::unique_ptr<AutomationObject> read(std::string_view member,
                                         std::span<const Argument> arguments) override {
    if (member != "Documents") {
      return StandInObject::read(member, arguments);
    }
    expectCount(member, arguments, 0);
    return std::make_unique<Documents>(application_);
  }

  void write(std::string_view member, const Argument& value) override {
    const auto* visible = std::get_if<bool>(&value);
    if (member != "Visible") {
      // Throws for any other property, so an unknown name is reported before a wrong value type.
      StandInObject::write(member, value);
    }
    if (visible == nullptr) {
      refuse(kind_, member, "a boolean was expected");
    }
    application_->visible = *visible;
  }

  void run(std::string_view member, std::span<const Argument> arguments) override {
    if (member != "Quit") {
      StandInObject::run(member, arguments);
    }
    expectCount(member, arguments, 0);
    // Destroys nothing: handles that still exist stay valid objects, but their later reads,
    // settings and calls are refused.
    application_->quit = true;
  }
};

}  // namespace

// Each call makes a separate state, so quitting one application leaves the others running.
ObjectRef createStandInApplication() {
  return ObjectRef(std::make_unique<Application>(std::make_shared<ApplicationState>()));
}

void registerStandIn(ServerRegistry& registry) {
  // Adds a factory, not an object: no application exists until the factory is called.
  registry.add(cadProgrammaticId, [] { return createStandInApplication(); });
}

}  // namespace druckfeder
