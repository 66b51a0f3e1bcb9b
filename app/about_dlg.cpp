#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/core/user_interface.h"
#include "platform/ui/modal_scope.h"
#include "res/images.h"
#include "res/resource_ids.h"

namespace {

constexpr char kCaption[] = "ノミカのバージョン情報";
constexpr char kProgramName[] = "ノミカ (Win16)";
constexpr char kVersion[] = "Version 1.2a";
constexpr char kMemoryLabel[] = "メモリ:";
constexpr char kResourcesLabel[] = "システム リソース: ";
constexpr int kFontPointSize = 10;
constexpr int kIconColumnSpan = 1;
constexpr int kSpacing = 8;

QLabel* AddText(QGridLayout* grid, const char* text, int row, int column, int span = 1) {
  auto* label = new QLabel(QString::fromUtf8(text));
  grid->addWidget(label, row, column, 1, span);
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setModal(true);
  QFont font = this->font();
  font.setPointSize(kFontPointSize);
  setFont(font);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(kSpacing);
  auto* icon = new QLabel;
  if (const ImageResource* image = FindIconResource(IDR_MAINFRAME)) {
    icon->setPixmap(QPixmap(image->xpm));
  }
  grid->addWidget(icon, 0, 0, 2, kIconColumnSpan);
  AddText(grid, kProgramName, 0, 1, 2);
  AddText(grid, kVersion, 1, 1, 2);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 2, 0, 1, 3);
  m_mode = AddText(grid, "", 3, 1, 2);
  AddText(grid, kMemoryLabel, 4, 1);
  m_memory = AddText(grid, "", 4, 2);
  AddText(grid, kResourcesLabel, 5, 1);
  m_resources = AddText(grid, "", 5, 2);
  m_mode->setObjectName(QString::number(IDC_MODE));
  m_memory->setObjectName(QString::number(IDC_MEMORY));
  m_resources->setObjectName(QString::number(IDC_RESOURCES));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  grid->addWidget(buttons, 6, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  setSizeGripEnabled(false);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CAboutDlg::UpdateData() {
  m_mode->setText(QString::fromStdString(m_modeText));
  m_memory->setText(QString::fromStdString(m_memoryText));
  m_resources->setText(QString::fromStdString(m_resourceText));
}

int CAboutDlg::DoModal() {
  UpdateData();
  const ModalScope modal;
  exec();
  return IDOK;
}

QLabel* CAboutDlg::GetDlgItem(int id) const {
  switch (id) {
    case IDC_MODE: return m_mode;
    case IDC_MEMORY: return m_memory;
    case IDC_RESOURCES: return m_resources;
    default: return nullptr;
  }
}
