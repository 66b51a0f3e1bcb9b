/*
 * Binds the three strings of the About box to its controls, in whichever direction the exchange
 * asks for.
 */
#include "app/about_dlg.h"

#include "platform/ui/data_exchange.h"
#include "res/resource_ids.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_MEMORY, m_memoryText);
  DDX_Text(dx, IDC_RESOURCES, m_resourceText);
  DDX_Text(dx, IDC_MODE, m_modeText);
}
