// Every text of every dialog template fits its control in the dialog's font:
// the resources' templates and the choosers' own, built as the program
// builds them. A label's text within its contents (wrapped where the label
// wraps), a push button's within its frame and margin, a check box's or
// radio button's beside the style's indicator, a group box's title within
// its frame. Labels that show data as it is (no mnemonic processing: a
// face name, a folder, the font sample) are the program's to fill, not the
// template's.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/open_file_dialog.h"
#include "dialogs/save_file_dialog.h"
#include "platform/core/recording_user_interface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_widgets.h"
#include "res/dialog_templates.h"
#include "tests/platform/ui/file_chooser.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

// The width the style gives a line of `text` (mnemonic marks not shown).
int TextWidth(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

int Metric(const QWidget& widget, QStyle::PixelMetric metric) {
  return widget.style()->pixelMetric(metric, nullptr, &widget);
}

// The pixels `widget`'s text needs, and those it has, across.
struct Room {
  QString text;
  int needed = 0, has = 0;
};

Room LabelRoom(const QLabel& label) {
  const QRect contents = label.contentsRect();
  Room room{label.text(), TextWidth(label, label.text()), contents.width()};
  if (label.wordWrap() && room.needed > room.has) {
    // Wrapped, the lines must fit below each other.
    const QRect wrapped =
        label.fontMetrics().boundingRect(QRect(0, 0, contents.width(), 1 << 20),
                                         Qt::TextWordWrap | Qt::TextShowMnemonic, label.text());
    if (wrapped.width() <= contents.width() && wrapped.height() <= contents.height()) {
      room.needed = room.has;
    }
  }
  return room;
}

Room GroupBoxRoom(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  return {box.title(), label.right() + 1, box.width()};
}

Room ButtonRoom(const QWidget& widget) {
  if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
    return {radio->text(),
            Metric(widget, QStyle::PM_ExclusiveIndicatorWidth) +
                Metric(widget, QStyle::PM_RadioButtonLabelSpacing) +
                TextWidth(widget, radio->text()),
            widget.width()};
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
    return {box->text(),
            Metric(widget, QStyle::PM_IndicatorWidth) +
                Metric(widget, QStyle::PM_CheckBoxLabelSpacing) + TextWidth(widget, box->text()),
            widget.width()};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    return {button->text(),
            2 * Metric(widget, QStyle::PM_DefaultFrameWidth) +
                Metric(widget, QStyle::PM_ButtonMargin) + TextWidth(widget, button->text()),
            widget.width()};
  }
  return {};
}

// The texts of a dialog's controls that were measured, and those of them
// that do not fit, as "id text: needed > has px".
struct Fit {
  int measured = 0;
  std::vector<std::string> clipped;
};

Fit Measure(const CDialog& dialog) {
  Fit fit;
  for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant style = widget->property(kStyleProperty);
    if (!style.isValid()) continue;
    Room room;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (!(style.toUInt() & SS_NOPREFIX)) room = LabelRoom(*label);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
      room = GroupBoxRoom(*box);
    } else {
      room = ButtonRoom(*widget);
    }
    if (room.text.isEmpty()) continue;
    ++fit.measured;
    if (room.needed > room.has) {
      fit.clipped.push_back(widget->objectName().toStdString() + " " + room.text.toStdString() +
                            ": " + std::to_string(room.needed) + " > " + std::to_string(room.has) +
                            " px");
    }
  }
  return fit;
}

void ExpectAllFit(const Fit& fit) {
  EXPECT_GT(fit.measured, 0);
  std::string lines;
  for (const std::string& line : fit.clipped) lines += line + "\n";
  EXPECT_TRUE(fit.clipped.empty()) << lines;
}

class TextFitFixture : public testing::Test {
 protected:
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

// A template of the resources.
struct Resource {
  const DialogTemplate* dialogTemplate;
};

void PrintTo(const Resource& resource, std::ostream* os) {
  *os << "template " << resource.dialogTemplate->id;
}

std::vector<Resource> Resources() {
  std::vector<Resource> resources;
  for (const DialogTemplate& t : DialogTemplates()) resources.push_back({&t});
  return resources;
}

class TemplateTextFit : public TextFitFixture, public testing::WithParamInterface<Resource> {};

TEST_P(TemplateTextFit, EveryTextFits) {
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(GetParam().dialogTemplate));
  ExpectAllFit(Measure(dialog));
  dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Resources, TemplateTextFit, testing::ValuesIn(Resources()),
                         [](const testing::TestParamInfo<Resource>& info) {
                           return "Template" + std::to_string(info.param.dialogTemplate->id);
                         });

// The choosers' panels of the derived dialogs' controls.
template <class Dialog>
Fit MeasureChooser() {
  Fit fit;
  WhenChooser<Dialog>([&](Dialog& d) {
    fit = Measure(d);
    ClickCancel(d);
  });
  Dialog dialog;
  dialog.DoModal();
  return fit;
}

struct Chooser {
  const char* name;
  Fit (*measure)();
};

const Chooser kChoosers[] = {
    {"Open", &MeasureChooser<COpenFileDialog>},
    {"Save", &MeasureChooser<CSaveFileDialog>},
};

void PrintTo(const Chooser& chooser, std::ostream* os) { *os << chooser.name; }

class ChooserTextFit : public TextFitFixture, public testing::WithParamInterface<Chooser> {};

TEST_P(ChooserTextFit, EveryTextFits) { ExpectAllFit(GetParam().measure()); }

INSTANTIATE_TEST_SUITE_P(Choosers, ChooserTextFit, testing::ValuesIn(kChoosers),
                         [](const testing::TestParamInfo<Chooser>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
