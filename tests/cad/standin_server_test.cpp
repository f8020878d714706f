#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cad/standin/standin_application.hpp"
#include "spring/failure.hpp"
#include "tests/cad/standin_fixture.hpp"
#include "tests/support/files.hpp"

namespace druckfeder {
namespace {

class StandIn : public StandInFolder {
 protected:
  // Each call replaces the same probe.par, so a returned path holds its content only until the
  // next call.
  std::filesystem::path part(const std::string& content) const {
    const std::filesystem::path path = folder.path() / "probe.par";
    write(path, content);
    return path;
  }

  void saveAs(const ObjectRef& document, const std::filesystem::path& target) const {
    const std::array<Argument, 1> name{utf8(target)};
    document.call("SaveAs", name);
  }
};

TEST_F(StandIn, OpenRefusesAnythingButAWholePartFile) {
  // Besides empty, binary and oversized input, each text breaks one rule of the format: its
  // version, line ends, duplicate names, units, finite decimal numbers, the space before the unit,
  // valid UTF-8, a name that is not empty, and nothing blank or trailing around the end line. The
  // PNG text has an explicit length because it contains zeros.
  const std::vector<std::string> contents = {
      "",
      "garbage\n",
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18),
      std::string(1000, '\0'),
      "druckfeder-part 2\nL\xC3\xA4nge = 50 mm\nend\n",
      "druckfeder-part 1\r\nL\xC3\xA4nge = 50 mm\r\nend\r\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 50 mm\nL\xC3\xA4nge = 60 mm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 50 cm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = fifty mm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 1e999 mm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = nan mm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 50mm\nend\n",
      "druckfeder-part 1\nL\xC3nge = 50 mm\nend\n",
      "druckfeder-part 1\n = 50 mm\nend\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 50 mm\nend\nmore\n",
      "druckfeder-part 1\nL\xC3\xA4nge = 50 mm\n\nend\n",
      std::string(2 << 20, 'a'),
  };
  for (const std::string& content : contents) {
    // Only the first 60 bytes go into the trace, as the last content is 2 MiB long.
    SCOPED_TRACE(testing::PrintToString(content.substr(0, 60)));
    EXPECT_THROW(open(part(content)), Failure);
  }
}

TEST_F(StandIn, OpenRefusesEveryCutOffTemplate) {
  // The lengths run from 0 to one byte short of the whole, so even a template that lacks just its
  // last byte must be refused.
  for (std::size_t length = 0; length < templateBytes.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(open(part(templateBytes.substr(0, length))), Failure);
  }
}

TEST_F(StandIn, OpenRefusesAMissingFileAndAFolder) {
  EXPECT_THROW(open(folder.path() / "missing.par"), Failure);
  EXPECT_THROW(open(folder.path()), Failure);
}

TEST_F(StandIn, OpenReadsAPathWithNonAsciiLettersAsUtf8) {
  // The name is given as UTF-8 and goes to Open as UTF-8, whatever the system's narrow encoding
  // is.
  const std::filesystem::path inner = folder.path() / std::filesystem::path(u8"Federn für Müller");
  std::filesystem::create_directories(inner);
  std::filesystem::copy_file(templateFile(), inner / "Feder_parametrisch_univ.par");

  EXPECT_NO_THROW(open(inner / "Feder_parametrisch_univ.par"));
}

// One call of Edit: the variable's name, a maker for its value, and the line the saved part must
// then contain.
struct Edit {
  std::string name;
  // The double belongs to the test loop. A value by reference is stored in it and refers to it;
  // the other makers ignore it.
  std::function<Argument(double&)> value;
  std::string savedLine;  // empty when Edit must fail
};

Argument text(const char* value) {
  return std::string(value);
}
std::function<Argument(double&)> asText(const char* value) {
  return [value](double&) { return text(value); };
}
// The returned argument refers to the variable passed in, which therefore has to outlive the call
// to Edit.
std::function<Argument(double&)> byReference(double value) {
  return [value](double& variable) {
    variable = value;
    return Argument(std::ref(variable));
  };
}

TEST_F(StandIn, EditTakesLengthsInMillimetresAndTheCountByReference) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Lengths are text with a comma or a point, at most one of them, and a lower-case mm directly
  // after the number: "12,5mm" is saved as 12.5 mm, while "50 mm" and "1.000,5mm" fail. The count
  // is a finite double by reference, and neither variable takes the other's form. Names must match
  // byte for byte.
  const std::vector<Edit> edits = {
      {"L\xC3\xA4nge", asText("12,5mm"), "L\xC3\xA4nge = 12.5 mm"},
      {"L\xC3\xA4nge", asText("12.5mm"), "L\xC3\xA4nge = 12.5 mm"},
      {"L\xC3\xA4nge", asText("1e3mm"), "L\xC3\xA4nge = 1000 mm"},
      {"mittlerer_Radius", asText("0,25mm"), "mittlerer_Radius = 0.25 mm"},
      {"Steigung_Haupt_Anzahl", byReference(7.25), "Steigung_Haupt_Anzahl = 7.25"},
      {"L\xC3\xA4nge", asText("50"), ""},
      {"L\xC3\xA4nge", asText("50 mm"), ""},
      {"L\xC3\xA4nge", asText("50MM"), ""},
      {"L\xC3\xA4nge", asText("mm"), ""},
      {"L\xC3\xA4nge", asText(",mm"), ""},
      {"L\xC3\xA4nge", asText("1,2,3mm"), ""},
      {"L\xC3\xA4nge", asText("1.000,5mm"), ""},
      {"L\xC3\xA4nge", asText("+5mm"), ""},
      {"L\xC3\xA4nge", asText("infmm"), ""},
      {"L\xC3\xA4nge", asText("1e999mm"), ""},
      {"L\xC3\xA4nge", byReference(50.0), ""},
      {"L\xC3\xA4nge", [](double&) { return Argument(true); }, ""},
      {"Steigung_Haupt_Anzahl", asText("8"), ""},
      {"Steigung_Haupt_Anzahl", byReference(nan), ""},
      {"Steigung_Haupt_Anzahl", byReference(inf), ""},
      {"Laenge", asText("50mm"), ""},
      {"La\xCC\x88nge", asText("50mm"), ""},  // a decomposed ä is another name
      {"", asText("50mm"), ""},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(testing::PrintToString(edit.name + " " + edit.savedLine));
    Opened opened = open(templateFile());
    const ObjectRef variables = opened.document.invoke("Variables");
    // Declared before the arguments, which may hold a reference to it.
    double coils = 0.0;
    const std::array<Argument, 2> arguments{Argument(edit.name), edit.value(coils)};
    const std::filesystem::path saved = folder.path() / "saved.par";
    // Without this, a file from an earlier case could satisfy the search below.
    std::filesystem::remove(saved);

    if (edit.savedLine.empty()) {
      EXPECT_THROW(variables.call("Edit", arguments), Failure);
      continue;
    }
    variables.call("Edit", arguments);
    saveAs(opened.document, saved);
    // The line breaks on both sides make the search match a whole line, so a longer number or name
    // does not pass.
    EXPECT_NE(contentOf(saved).find("\n" + edit.savedLine + "\n"), std::string::npos)
        << contentOf(saved);
    EXPECT_EQ(contentOf(templateFile()), templateBytes);
  }
}

TEST_F(StandIn, EditTakesExactlyANameAndAValue) {
  Opened opened = open(templateFile());
  const ObjectRef variables = opened.document.invoke("Variables");
  // One argument too few, one too many, and a name of the wrong type, each with otherwise valid
  // values.
  const std::array<Argument, 1> one{text("L\xC3\xA4nge")};
  const std::array<Argument, 3> three{text("L\xC3\xA4nge"), text("50mm"), text("mm")};
  const std::array<Argument, 2> nameNotText{Argument(false), text("50mm")};

  EXPECT_THROW(variables.call("Edit", one), Failure);
  EXPECT_THROW(variables.call("Edit", three), Failure);
  EXPECT_THROW(variables.call("Edit", nameNotText), Failure);
  // The arguments are right here, but invoke expects an object back and Edit gives none.
  EXPECT_THROW(
      variables.invoke("Edit", std::array<Argument, 2>{text("L\xC3\xA4nge"), text("50mm")}),
      Failure);
}

TEST_F(StandIn, SaveAsThatCannotWriteFailsAndLeavesNoTemporaryFile) {
  Opened opened = open(templateFile());
  // A folder already has the target's name, so the save fails at a path whose parent exists; the
  // second attempt fails because the parent is missing.
  std::filesystem::create_directory(folder.path() / "taken.par");
  write(folder.path() / "taken.par" / "inside", "kept");

  EXPECT_THROW(saveAs(opened.document, folder.path() / "taken.par"), Failure);
  EXPECT_THROW(saveAs(opened.document, folder.path() / "no such folder" / "result.par"), Failure);

  EXPECT_EQ(contentOf(folder.path() / "taken.par" / "inside"), "kept");
  // The exact listing would also show a temporary file under any name.
  EXPECT_EQ(entries(), (std::set<std::string>{"Feder_parametrisch_univ.par", "taken.par"}));
}

TEST_F(StandIn, SaveAsNeverWritesTheOpenedTemplate) {
  Opened opened = open(templateFile());
  const ObjectRef variables = opened.document.invoke("Variables");
  // The document is edited first, so that a save which got through would show in the template's
  // bytes.
  variables.call("Edit", std::array<Argument, 2>{text("L\xC3\xA4nge"), text("99mm")});

  EXPECT_THROW(saveAs(opened.document, templateFile()), Failure);
  // This path differs as text but names the same file, so comparing the strings alone would not
  // protect the template.
  EXPECT_THROW(saveAs(opened.document, folder.path() / "." / "Feder_parametrisch_univ.par"),
               Failure);
  EXPECT_EQ(contentOf(templateFile()), templateBytes);
}

TEST_F(StandIn, UnknownMembersAndWrongArgumentsFail) {
  Opened opened = open(templateFile());
  const ObjectRef variables = opened.document.invoke("Variables");
  const std::array<Argument, 1> aText{text("x")};

  // The handles tell apart invoke, which returns an object, call, which returns none, and
  // setProperty. The cases cover unknown names, known members used in the wrong form, and wrong
  // argument counts or types. They run one after another on the same objects.
  const std::vector<std::function<void()>> refused = {
      [&] { opened.application.invoke("Document"); },
      [&] { opened.application.invoke("Documents", aText); },
      [&] { opened.application.call("Documents"); },
      [&] { opened.application.invoke("Visible"); },
      [&] { opened.application.setProperty("Visible", text("false")); },
      [&] { opened.application.setProperty("Visibel", false); },
      [&] { opened.application.call("Quit", aText); },
      [&] { opened.application.invoke("Quit"); },
      [&] { opened.documents.invoke("Open"); },
      [&] { opened.documents.invoke("Open", std::array<Argument, 1>{Argument(true)}); },
      [&] { opened.documents.call("Open", aText); },
      [&] { opened.documents.invoke("Add"); },
      [&] { opened.document.invoke("Variables", aText); },
      [&] { opened.document.call("SaveAs"); },
      [&] { opened.document.call("SaveAs", std::array<Argument, 1>{Argument(false)}); },
      [&] { opened.document.call("Close", aText); },
      [&] { opened.document.call("Save"); },
      [&] { variables.call("Add", aText); },
      [&] { variables.setProperty("Edit", text("x")); },
  };
  for (std::size_t index = 0; index < refused.size(); ++index) {
    // The lambdas cannot be printed, so the trace gives the position of the failing one, counted
    // from 0.
    SCOPED_TRACE(index);
    EXPECT_THROW(refused[index](), Failure);
  }
  // None of the refusals harmed the objects.
  EXPECT_NO_THROW(opened.application.setProperty("Visible", false));
  EXPECT_NO_THROW(
      variables.call("Edit", std::array<Argument, 2>{text("L\xC3\xA4nge"), text("50mm")}));
}

TEST_F(StandIn, ACloseOrQuitEndsEveryFurtherCall) {
  Opened opened = open(templateFile());
  // Fetched while the document is open, to show that closing it also ends the handles obtained
  // from it.
  const ObjectRef variables = opened.document.invoke("Variables");
  const std::array<Argument, 2> edit{text("L\xC3\xA4nge"), text("50mm")};
  const std::array<Argument, 1> templatePath{utf8(templateFile())};

  opened.document.call("Close");
  EXPECT_THROW(opened.document.invoke("Variables"), Failure);
  EXPECT_THROW(saveAs(opened.document, folder.path() / "after close.par"), Failure);
  EXPECT_THROW(opened.document.call("Close"), Failure);
  EXPECT_THROW(variables.call("Edit", edit), Failure);
  // Closing a document leaves its application running, so the same template can be opened again.
  EXPECT_NO_THROW(opened.documents.invoke("Open", templatePath));

  opened.application.call("Quit");
  EXPECT_THROW(opened.application.invoke("Documents"), Failure);
  EXPECT_THROW(opened.application.setProperty("Visible", false), Failure);
  EXPECT_THROW(opened.application.call("Quit"), Failure);
  // Quit also reaches the documents collection, although that handle was obtained long before.
  EXPECT_THROW(opened.documents.invoke("Open", templatePath), Failure);

  // A new creation is a fresh application.
  EXPECT_NO_THROW(open(templateFile()));
}

TEST_F(StandIn, ADuplicateIsASecondHandleOnTheSameObject) {
  Opened opened = open(templateFile());
  ObjectRef variables = opened.document.invoke("Variables");
  ObjectRef second = variables.duplicate();
  // The edit goes through the second handle and the save through the document, so 75 mm in the
  // file shows that both lead to the same variables.
  second.call("Edit", std::array<Argument, 2>{text("L\xC3\xA4nge"), text("75mm")});
  second.release();
  saveAs(opened.document, folder.path() / "saved.par");

  EXPECT_NE(contentOf(folder.path() / "saved.par").find("\nL\xC3\xA4nge = 75 mm\n"),
            std::string::npos);

  // The same holds for the application: Quit through the duplicate ends the original handle too.
  ObjectRef application = opened.application.duplicate();
  application.call("Quit");
  EXPECT_THROW(opened.application.invoke("Documents"), Failure);
}

}  // namespace
}  // namespace druckfeder
