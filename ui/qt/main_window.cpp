#include "ui/qt/main_window.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <limits>

#include "ui/qt/qt_text.hpp"
#include "ui/qt/typing_box.hpp"

namespace druckfeder {

namespace {

using layout::Control;
using layout::ControlId;
using layout::ControlKind;
using layout::pixels;

// The technical face is rarely installed on Linux; osifont is drawn after the same standard but
// runs wider, so it is narrowed to about the designed face's width: the hint then takes its two
// designed lines and the colon of "Länge:" stays clear of the box beside it.
constexpr int narrowedSubstitute = 80;

bool substituteTechnicalFace() {
  const QString technical = qText(layout::technicalFont.face);
  if (QFontDatabase::families().contains(technical, Qt::CaseInsensitive))
    return false;
  QFont::insertSubstitution(technical, QStringLiteral("osifont"));
  return true;
}

QFont designedFont(const layout::Font& font) {
  static const bool substituted = substituteTechnicalFace();
  QFont result(qText(font.face));
  if (substituted && font.face == layout::technicalFont.face)
    result.setStretch(narrowedSubstitute);
  result.setPointSizeF(font.points);
  result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
  result.setItalic(false);
  result.setUnderline(false);
  result.setStrikeOut(false);
  return result;
}

// The hint's text takes the scheme's colour for selected text, its single-line border the
// scheme's text colour, as a frame line on the red would otherwise vanish in white.
class HintLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

QWidget* createControl(const Control& designed, QWidget* parent) {
  const Qt::Alignment horizontal =
      designed.alignment == layout::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
  switch (designed.kind) {
    case ControlKind::TextBox: {
      auto* box = new TypingBox(parent);
      box->setAlignment(horizontal | Qt::AlignVCenter);
      box->setMaxLength(std::numeric_limits<int>::max());
      return box;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(qText(designed.text), parent);
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case ControlKind::Label: {
      auto* label = designed.id == ControlId::LblHinweis
                        ? new HintLabel(qText(designed.text), parent)
                        : new QLabel(qText(designed.text), parent);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setIndent(0);
      label->setAlignment(horizontal | Qt::AlignTop);
      return label;
    }
    case ControlKind::PictureBox: {
      auto* picture = new QLabel(parent);
      // A one-pixel sunken edge leaves an inner area of 487 x 423 pixels, so the whole picture
      // shows from its top-left corner.
      picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      picture->setLineWidth(1);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      picture->setPixmap(QPixmap(QStringLiteral(":/hintergrund.bmp")));
      // The picture takes no focus: a tab stop there would show nothing and do nothing, and no
      // rule depends on it, so Tab passes straight from TextMD to TextDd.
      picture->setFocusPolicy(Qt::NoFocus);
      return picture;
    }
  }
  return nullptr;
}

void styleHint(QLabel* hint) {
  QPalette palette = hint->palette();
  palette.setColor(QPalette::Window, QColor(static_cast<int>(layout::hintBackRed),
                                            static_cast<int>(layout::hintBackGreen),
                                            static_cast<int>(layout::hintBackBlue)));
  hint->setPalette(palette);
  hint->setAutoFillBackground(true);
  hint->setForegroundRole(QPalette::HighlightedText);
  hint->setFrameStyle(QFrame::Box | QFrame::Plain);
  hint->setLineWidth(1);
}

}  // namespace

MainWindow::MainWindow() {
  setWindowTitle(qText(layout::caption));
  setWindowIcon(QIcon(QStringLiteral(":/druckfeder.ico")));
  // The designed back colour is the system colour of the active window's border. A Qt colour
  // scheme has no border colour; its Window colour is the surface the frame and every dialog
  // share (in the classic Windows scheme the two are the same grey), and it follows the scheme.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  setFont(designedFont(layout::labelFont));
  resize(pixels(layout::clientWidth), pixels(layout::clientHeight));

  for (const Control& designed : layout::controls) {
    QWidget* widget = createControl(designed, this);
    widget->setObjectName(qText(designed.name));
    widget->setFont(designedFont(designed.font));
    widget->setGeometry(pixels(designed.left), pixels(designed.top), pixels(designed.width),
                        pixels(designed.height));
    controls_[static_cast<std::size_t>(designed.id)] = widget;
  }
  styleHint(hint());

  // The boxes lie above the labels that they overlap.
  for (InputBox input : layout::inputBoxes)
    control(layout::controlOf(input))->raise();

  // Tab follows the tab indexes; the table holds the controls in that order.
  QWidget* previous = nullptr;
  for (const Control& designed : layout::controls) {
    QWidget* widget = control(designed.id);
    if (widget->focusPolicy() == Qt::NoFocus)
      continue;
    if (previous != nullptr)
      setTabOrder(previous, widget);
    previous = widget;
  }

  // The designed texts, which Form_Load empties before the window first shows.
  for (InputBox input : layout::inputBoxes)
    box(input)->setText(qText(layout::control(layout::controlOf(input)).text));
}

MainWindow::~MainWindow() {
  disconnectHandlers();
}

QWidget* MainWindow::control(ControlId id) const {
  return controls_[static_cast<std::size_t>(id)];
}

TypingBox* MainWindow::box(InputBox input) const {
  return static_cast<TypingBox*>(control(layout::controlOf(input)));
}

QLabel* MainWindow::hint() const {
  return static_cast<QLabel*>(control(ControlId::LblHinweis));
}

template <typename Handler>
void MainWindow::guarded(Handler handler) {
  if (fenster_ == nullptr)
    return;
  try {
    handler(*fenster_);
  } catch (...) {
    // The window has no failure handling of its own: a failed step of a handler is dropped.
  }
}

void MainWindow::connectHandlers(Progammfenster& fenster) {
  fenster_ = &fenster;
  auto click = [this](ControlId id, void (Progammfenster::*handler)()) {
    connect(static_cast<QPushButton*>(control(id)), &QPushButton::clicked, this,
            [this, handler] { guarded([handler](Progammfenster& f) { (f.*handler)(); }); });
  };
  click(ControlId::CmdErstellen, &Progammfenster::CmdErstellen_Click);
  click(ControlId::CmdNeu, &Progammfenster::CmdNeu_Click);
  click(ControlId::Cmd_Ende, &Progammfenster::Cmd_Ende_Click);
  for (InputBox input : layout::inputBoxes) {
    TypingBox* typing = box(input);
    connect(typing, &QLineEdit::textChanged, this,
            [this, which = input] { guarded([which](Progammfenster& f) { f.change(which); }); });
    typing->setKeyHook([this, which = input](std::int16_t& KeyAscii) {
      guarded([which, &KeyAscii](Progammfenster& f) { f.keyPress(which, KeyAscii); });
    });
  }
}

void MainWindow::disconnectHandlers() {
  fenster_ = nullptr;
  for (InputBox input : layout::inputBoxes)
    box(input)->setKeyHook({});
}

void MainWindow::loadAndShow() {
  guarded([](Progammfenster& f) { f.Form_Load(); });
  // Centred by the inner area: the frame's size is known only once the window shows, and
  // setGeometry places the inner area where move() would place the frame.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    setGeometry(QRect(available.center() - QPoint(width() / 2, height() / 2), size()));
  }
  setWindowState(Qt::WindowNoState);
  show();
}

}  // namespace druckfeder
