/*
 * Drives the Qt window with simulated keys, clicks and resizing, then compares its widgets,
 * pixels, messages and written files with what the design asks for. SetUp() gives each test a
 * fresh, active window with empty boxes and an empty program folder. A test decides by calling
 * copyTemplate() whether pressing the create button can succeed. Messages that came up are read
 * from closer_ afterwards, so an empty list there is the proof that an action was accepted or
 * ignored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad/server_registry.hpp"
#include "cad/standin/standin_application.hpp"
#include "tests/support/files.hpp"
#include "tests/ui/qt/message_closer.hpp"
#include "ui/qt/linux_platform_facts.hpp"
#include "ui/qt/qt_program.hpp"
#include "ui/qt/typing_box.hpp"
#include "ui/window_layout.hpp"

namespace druckfeder {
namespace {

namespace fs = std::filesystem;
using layout::ControlId;

constexpr const char* templateName = "Feder_parametrisch_univ.par";
constexpr const char* createTitle = "  Erstellung einer Druckfeder mit SolidEdge :";

QRect designedPixels(ControlId id) {
  const layout::Control& c = layout::control(id);
  return {layout::pixels(c.left), layout::pixels(c.top), layout::pixels(c.width),
          layout::pixels(c.height)};
}

// The program as main() puts it together, with the stand-in server and a program folder of
// its own, which is removed afterwards.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerStandIn(registry_);
    // The program folder is handed over as a function, which reads folder_ at each call; folder_
    // therefore has to outlive the program.
    program_ = std::make_unique<QtProgram>(
        registry_,
        PlatformFacts{NumberFormat{","}, "/", [this] { return folder_.path().string(); }});
    program_->start();
    activate();
  }

  // Left to themselves, members are destroyed in reverse order of declaration, closer_ first.
  // Ending the program here closes it down while closer_, registry_ and folder_ still exist.
  void TearDown() override { program_.reset(); }

  MainWindow& window() { return program_->window(); }
  TypingBox* box(InputBox which) { return window().box(which); }
  std::string text(InputBox which) { return box(which)->text().toStdString(); }

  // Offscreen, a window is not activated again after a modal box has closed.
  void activate() {
    window().activateWindow();
    // A failure here leaves activate() but not the test that called it; the test is still marked
    // as failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  void copyTemplate() {
    // The template is expected beside the test executable. copy_file() throws when it is missing
    // there or already in the folder, so one call per test.
    fs::copy_file(fs::path(runningProgramFolder()) / templateName, folder_.path() / templateName);
  }

  void typeInto(InputBox which, const char* keys) {
    activate();
    box(which)->setFocus();
    QTest::keyClicks(box(which), keys);
  }

  void fillIn(const char* length, const char* mean, const char* wire, const char* coils) {
    typeInto(InputBox::TextLänge, length);
    typeInto(InputBox::TextMD, mean);
    typeInto(InputBox::TextDd, wire);
    typeInto(InputBox::TextFW, coils);
  }

  // Clicks the middle of the control, sent straight to it, so a widget lying above does not catch
  // it.
  void click(ControlId id) { QTest::mouseClick(window().control(id), Qt::LeftButton); }

  TemporaryFolder folder_{"druckfeder-window-"};
  ServerRegistry registry_;
  std::unique_ptr<QtProgram> program_;
  MessageCloser closer_;
};

TEST_F(MainWindowTest, StartsCentredAndEmptyWithTheFocusInTheLengthBox) {
  EXPECT_EQ(window().windowTitle().toStdString(), "Quorvane: Druckfeder mit Solid Edge");
  EXPECT_EQ(window().size(), QSize(805, 514));
  const QRect screen = window().screen()->availableGeometry();
  // Whole-pixel centres can be one off in each direction, so a sum of 2 passes.
  EXPECT_LE((window().geometry().center() - screen.center()).manhattanLength(), 2);
  EXPECT_FALSE(window().isMaximized() || window().isMinimized());
  for (InputBox which : {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW})
    EXPECT_EQ(text(which), "");
  EXPECT_TRUE(window().hint()->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), box(InputBox::TextLänge));
  EXPECT_TRUE(closer_.messages.empty());
}

TEST_F(MainWindowTest, PlacesControlsAsDesignedAndKeepsThemWhenEnlarged) {
  const std::vector<ControlId> ids{ControlId::TextLänge, ControlId::Pb_Hinterg,
                                   ControlId::LabelFW,   ControlId::Cmd_Ende,
                                   ControlId::CmdNeu,    ControlId::LblHinweis};
  // These two are written out as numbers, so they also check layout::pixels(), on which
  // designedPixels() rests.
  EXPECT_EQ(window().control(ControlId::TextLänge)->geometry(), QRect(673, 24, 105, 40));
  EXPECT_EQ(window().control(ControlId::Cmd_Ende)->geometry(), QRect(664, 448, 105, 41));
  window().resize(1400, 900);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window().width() == 1400; }));
  for (ControlId id : ids)
    EXPECT_EQ(window().control(id)->geometry(), designedPixels(id));
  // The boxes lie above the labels that they overlap.
  EXPECT_EQ(window().childAt(675, 40), box(InputBox::TextLänge));
  EXPECT_EQ(window().childAt(700, 290), box(InputBox::TextFW));
}

TEST_F(MainWindowTest, UsesTheDesignedFontsAtTheirPixelSizes) {
  struct Expected {
    ControlId id;
    int pixels;
    bool bold;
  };
  for (const Expected& e :
       {Expected{ControlId::TextMD, 27, true}, Expected{ControlId::LabelMD, 19, false},
        Expected{ControlId::LabelLänge, 24, false}, Expected{ControlId::CmdErstellen, 24, false},
        Expected{ControlId::LblHinweis, 29, false}}) {
    // QFontInfo tells which font was really matched, not which was asked for, so the test needs
    // Liberation Sans and osifont to be available.
    const QFontInfo info(window().control(e.id)->font());
    EXPECT_EQ(info.pixelSize(), e.pixels) << layout::control(e.id).name;
    EXPECT_EQ(info.bold(), e.bold) << layout::control(e.id).name;
  }
  EXPECT_EQ(QFontInfo(window().control(ControlId::TextLänge)->font()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(window().control(ControlId::CmdNeu)->font()).family(), "osifont");
}

TEST_F(MainWindowTest, HintIsRedWithSelectedTextColourAndASingleLineBorder) {
  QWidget* hint = window().hint();
  hint->show();
  const QImage shot = hint->grab().toImage();
  EXPECT_EQ(shot.size(), designedPixels(ControlId::LblHinweis).size());
  // (3, 3) is past the border, in the filled area; (0, 0) and the middle of the right edge lie on
  // the border.
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(0, 0), hint->palette().color(QPalette::WindowText));
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() / 2),
            hint->palette().color(QPalette::WindowText));
  EXPECT_EQ(hint->foregroundRole(), QPalette::HighlightedText);
}

TEST_F(MainWindowTest, ShowsThePictureUnscaledAtTheInnerTopLeft) {
  const QImage picture(QStringLiteral(":/hintergrund.bmp"));
  ASSERT_EQ(picture.size(), QSize(layout::pictureWidth, layout::pictureHeight));
  const QImage shot = window().control(ControlId::Pb_Hinterg)->grab().toImage();
  // Starts at (1, 1) to leave out the one-pixel border around the picture.
  const QImage shown = shot.copy(1, 1, picture.width(), picture.height());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainWindowTest, TypedPointEntersAsCommaButPastedPointStays) {
  typeInto(InputBox::TextDd, "2.5");
  EXPECT_EQ(text(InputBox::TextDd), "2,5");
  QApplication::clipboard()->setText(QStringLiteral("1.5"));
  // A platform may not hand back what was put on the clipboard; the paste would then prove
  // nothing.
  if (QApplication::clipboard()->text() != QStringLiteral("1.5"))
    GTEST_SKIP() << "no clipboard";
  typeInto(InputBox::TextFW, "");
  QTest::keyClick(box(InputBox::TextFW), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text(InputBox::TextFW), "1.5");
  EXPECT_TRUE(closer_.messages.empty());
}

TEST_F(MainWindowTest, APasteLongerThanALineEditsDefaultLimitStandsWhole) {
  QString digits;
  // A QLineEdit takes 32,767 characters by default. Ten digits at a time, this stops at exactly
  // 40,000, so a box with that default would cut the text.
  while (digits.size() < 40000)
    digits += QStringLiteral("1234567890");
  for (InputBox which :
       {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW}) {
    // A paste inserts the clipboard's text at the cursor, as insert() does.
    box(which)->insert(digits);
    // The lengths first: a cut text shows as its length, not as 40,000 characters.
    EXPECT_EQ(box(which)->text().size(), digits.size()) << static_cast<int>(which);
    EXPECT_TRUE(box(which)->text() == digits) << static_cast<int>(which);
  }
  EXPECT_TRUE(closer_.messages.empty());
}

TEST_F(MainWindowTest, EnterCyclesTheFourBoxesAndPressesNoButton) {
  const std::vector<InputBox> cycle{InputBox::TextMD, InputBox::TextDd, InputBox::TextFW,
                                    InputBox::TextLänge};
  typeInto(InputBox::TextLänge, "7");
  for (InputBox next : cycle) {
    // Sent to whichever widget has the focus, so each step starts where the last one really ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(next));
  }
  EXPECT_EQ(text(InputBox::TextLänge), "7");
  // With three boxes empty, a pressed "Erstellen" would report missing data.
  window().control(ControlId::CmdErstellen)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(closer_.messages.empty());
}

TEST_F(MainWindowTest, TabFollowsTheDesignedOrder) {
  // The round starts in the length box, which has the focus at the start, and ends there, so the
  // Backtab below must lead from it back to CmdErstellen.
  const std::vector<QWidget*> order{box(InputBox::TextMD),
                                    box(InputBox::TextDd),
                                    box(InputBox::TextFW),
                                    window().control(ControlId::Cmd_Ende),
                                    window().control(ControlId::CmdNeu),
                                    window().control(ControlId::CmdErstellen),
                                    box(InputBox::TextLänge)};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), window().control(ControlId::CmdErstellen));
}

TEST_F(MainWindowTest, NegativeEntryShowsOneCriticalMessageAndEmptiesTheBox) {
  // Emptying the box is a text change too, and the one message shows that it is not refused in
  // turn.
  typeInto(InputBox::TextMD, "-5");
  ASSERT_EQ(closer_.messages.size(), 1u);
  EXPECT_EQ(closer_.messages[0].text, "Positiven Wert eingeben!");
  EXPECT_EQ(closer_.messages[0].title, "Tessmark");
  EXPECT_EQ(closer_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(text(InputBox::TextMD), "");
}

TEST_F(MainWindowTest, PressWritesThePartFileAndKeepsTheTexts) {
  copyTemplate();
  fillIn("20", "10", "2.5", "5");
  click(ControlId::CmdErstellen);
  ASSERT_EQ(closer_.messages.size(), 1u);
  EXPECT_EQ(closer_.messages[0].text, "... und schon fertig!");
  EXPECT_EQ(closer_.messages[0].title, createTitle);
  EXPECT_EQ(closer_.messages[0].icon, QMessageBox::Information);
  // The name is built from wire, mean and length, here 2.5, 10 and 20, with the typed point
  // already a comma; the 5 for the coils does not appear in it.
  EXPECT_TRUE(fs::is_regular_file(folder_.path() / "Druckfeder DIN 2098-2,5x10x20.par"));
  EXPECT_EQ(text(InputBox::TextLänge), "20");
  EXPECT_EQ(text(InputBox::TextMD), "10");
  EXPECT_EQ(text(InputBox::TextDd), "2,5");
  EXPECT_EQ(text(InputBox::TextFW), "5");
  EXPECT_TRUE(window().hint()->isHidden());
}

TEST_F(MainWindowTest, PressWithoutTheTemplateAsksForNewDataAndEmptiesTheBoxes) {
  // The same entries as in the test above, so the absent template is what makes the press fail.
  fillIn("20", "10", "2.5", "5");
  click(ControlId::CmdErstellen);
  ASSERT_EQ(closer_.messages.size(), 1u);
  EXPECT_EQ(closer_.messages[0].text, "Falsche Daten:  Neueingabe erforderlich!");
  EXPECT_EQ(closer_.messages[0].title, createTitle);
  for (InputBox which : {InputBox::TextLänge, InputBox::TextMD, InputBox::TextDd, InputBox::TextFW})
    EXPECT_EQ(text(which), "");
  EXPECT_TRUE(window().hint()->isHidden());
  // Asks the window, not QApplication: after the message the window is not active again, but it
  // still keeps its own record of the focus.
  EXPECT_EQ(window().focusWidget(), box(InputBox::TextLänge));
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(MainWindowTest, ClicksOnLabelsAndThePictureDoNothing) {
  // With full boxes and no template, a click that started the creation would show a message and
  // empty the boxes.
  fillIn("20", "10", "2", "5");
  for (ControlId id : {ControlId::Pb_Hinterg, ControlId::LabelLänge, ControlId::LabelMD,
                       ControlId::LabelDd, ControlId::LabelFW})
    click(id);
  EXPECT_TRUE(closer_.messages.empty());
  EXPECT_EQ(text(InputBox::TextLänge), "20");
  EXPECT_EQ(text(InputBox::TextFW), "5");
}

TEST_F(MainWindowTest, EndeClosesTheWindowAndNoHandlerRunsAfterIt) {
  fillIn("20", "10", "2", "5");
  click(ControlId::Cmd_Ende);
  EXPECT_TRUE(window().isHidden());
  // The window object lives until TearDown(), so its box can still be changed. While the program
  // runs, "-5" brings a message; the empty list shows that the change is no longer handled.
  box(InputBox::TextLänge)->setText(QStringLiteral("-5"));
  EXPECT_TRUE(closer_.messages.empty());
}

}  // namespace
}  // namespace druckfeder
