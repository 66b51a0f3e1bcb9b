#pragma once
// The plain Qt widgets a dialog template makes (QPushButton, QCheckBox,
// QRadioButton, QLabel, QGroupBox beneath its siblings, QFrame as a line,
// QLineEdit or with ES_MULTILINE QPlainTextEdit, QComboBox for choosing
// only), named by their id, their template style in kStyleProperty.
//
// Notifications: BN_CLICKED for a click (after a check changed); EN_CHANGE
// for every change of an edit; CBN_SELCHANGE for the user's choice in a
// drop-down list. Selections made by code send nothing.

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/ui/control_constants.h"

class QAbstractButton;
class QLineEdit;
class QWidget;
struct DialogItemTemplate;

inline constexpr char kStyleProperty[] = "dialogStyle";

// The widget of `item`, unplaced; `notify` gets its notification codes.
QWidget* CreateDialogWidget(const DialogItemTemplate& item, QWidget* parent,
                            std::function<void(WORD)> notify);

// The text as the dialog's callers see it (UTF-8): a button's, label's or
// group box's in the resource's mnemonic form, an edit's (a multi-line one
// with CR LF line ends), the chosen item's of a drop-down list.
std::string DialogWidgetText(const QWidget* widget);
// Shows `text` in the widget's way; a drop-down list selects the item with
// exactly that text. An edit keeps a text set so whole, whatever its limit.
void SetDialogWidgetText(QWidget* widget, const std::string& text);

// BST_UNCHECKED or BST_CHECKED; push buttons unchecked.
int GetButtonCheck(const QAbstractButton* button);
void SetButtonCheck(QAbstractButton* button, int check);

// The most code page 932 bytes the user can type or paste into `edit`; more
// is cut off, while a text set by code is kept whole.
void LimitEditBytes(QLineEdit* edit, size_t bytes);
// Selects all of an edit's text; other widgets stay as they are.
void SelectAllText(QWidget* widget);
