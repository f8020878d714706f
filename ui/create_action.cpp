#include <string>
#include <string_view>

#include "cad/automation_sequence.hpp"
#include "spring/failure.hpp"
#include "spring/spring_check.hpp"
#include "ui/progammfenster.hpp"

namespace druckfeder {
namespace {

constexpr std::string_view actionTitle = "  Erstellung einer Druckfeder mit SolidEdge :";
constexpr std::string_view missingDataText = "Es fehlen notwendige Daten...";
constexpr std::string_view impossibleText = "Erstellung nicht möglich. Daten überprüfen!";
constexpr std::string_view failureText = "Falsche Daten:  Neueingabe erforderlich!";
constexpr std::string_view successText = "... und schon fertig!";

void showActionMessage(WindowPlatform& platform, std::string_view text) {
  platform.showMessage(text, MessageIcon::Information, actionTitle);
}

// In this order, whichever of them still holds an object; releasing never fails.
void releaseInOrder(AutomationReferences& references) {
  references.edit.release();
  references.application.release();
  references.document.release();
  references.variableTable.release();
}

}  // namespace

void Progammfenster::CmdErstellen_Click() {
  // The references of this press alone; the window keeps none of them.
  AutomationReferences references;
  try {
    // The one failure block covers every step below, the resets and messages included, but
    // not its own steps.
    try {
      const TextSource boxes = [this](InputBox box) { return platform_.readBoxText(box); };
      CheckOutcome outcome = checkSpring(boxes, facts_.numberFormat);
      switch (outcome.kind) {
        case CheckOutcome::Kind::MissingData:
          showActionMessage(platform_, missingDataText);
          Form_Load();
          platform_.focusBox(InputBox::TextLänge);
          break;
        case CheckOutcome::Kind::Impossible:
          showActionMessage(platform_, impossibleText);
          CmdNeu_Click();
          break;
        case CheckOutcome::Kind::Feasible:
          platform_.showHint();
          runAutomationSequence(automation_, outcome.dimensions, facts_, references);
          platform_.hideHint();
          showActionMessage(platform_, successText);
          break;
        case CheckOutcome::Kind::Failure:
          throw Failure("the spring check failed");
      }
    } catch (...) {
      // Every failure of the body lands here, whatever its kind. No Close and no Quit: a CAD
      // application left behind only loses its references below.
      showActionMessage(platform_, failureText);
      CmdNeu_Click();
    }
  } catch (...) {
    // A failure of the failure block's own steps has no message of its own: the press ends
    // quietly, and nothing may reach the view, which called this handler.
  }
  releaseInOrder(references);
}

}  // namespace druckfeder
