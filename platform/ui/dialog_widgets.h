#pragma once
// The plain Qt widgets a dialog template makes, and their texts and checks
// in the dialog's terms.
//
// Push button (QPushButton), check box (QCheckBox), radio button
// (QRadioButton, grouped by the dialog), label and icon (QLabel), group box
// (QGroupBox, beneath its sibling controls), horizontal line (QFrame), edit
// (QLineEdit, or with ES_MULTILINE a QPlainTextEdit), list box (QListWidget,
// one selection) and drop-down list (QComboBox, choosing only). Each widget
// is named by its id (objectName) and keeps its template style in the
// property kStyleProperty.
//
// Notifications: a button's click BN_CLICKED (a check box or radio button
// after it changed); an edit's every change, by the user or by code,
// EN_CHANGE; a selection the user makes in a list LBN_SELCHANGE once it is
// made, a double click on an item LBN_DBLCLK; the user's choice in a
// drop-down list CBN_SELCHANGE. Selections made by code send nothing.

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

// Makes the widget of `item` as a child of `parent`, with its name, style
// and text; the caller places it. `notify` gets the notification codes.
QWidget* CreateDialogWidget(const DialogItemTemplate& item, QWidget* parent,
                            std::function<void(WORD)> notify);

// The text as the dialog's callers see it (UTF-8): a button's, label's or
// group box's in the resource's mnemonic form, an edit's (a multi-line one
// with CR LF line ends), the chosen item's of a list or drop-down list.
std::string DialogWidgetText(const QWidget* widget);
// Shows `text` in the widget's way; a drop-down list selects the item with
// exactly that text. An edit keeps a text set so whole, whatever its limit.
void SetDialogWidgetText(QWidget* widget, const std::string& text);

// BST_UNCHECKED or BST_CHECKED; push buttons unchecked.
int GetButtonCheck(const QAbstractButton* button);
void SetButtonCheck(QAbstractButton* button, int check);

// The most code page 932 bytes the user can type or paste into `edit`; more
// is cut off, while a text set by code is kept whole. 0 for no limit.
void LimitEditBytes(QLineEdit* edit, size_t bytes);
// Selects all of an edit's text; other widgets stay as they are.
void SelectAllText(QWidget* widget);
