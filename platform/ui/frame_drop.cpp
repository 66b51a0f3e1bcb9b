// Files dropped on the frame.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/ui/app_services.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/local_file_name.h"

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    // The name's bytes as the file manager gave them, UTF-8 or not.
    if (url.isLocalFile()) files.push_back(LocalFileOfUrl(url));
  }
  return files;
}

// Takes the drop as a copy, or as a link when the source offers no copy;
// never as the move it may propose, after which some sources delete the
// file. False (the drop refused) when neither is offered.
bool AcceptAsCopy(QDropEvent* event) {
  const Qt::DropActions offered = event->possibleActions();
  if (offered & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (offered & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  event->accept();
  return true;
}

void AcceptFilesAsCopy(QDropEvent* event) {
  if (LocalFiles(event->mimeData()).empty()) {
    event->ignore();
  } else {
    AcceptAsCopy(event);
  }
}

}  // namespace

void CFrameWnd::DragAcceptFiles(BOOL accept) { setAcceptDrops(accept); }

void CFrameWnd::dragEnterEvent(QDragEnterEvent* event) { AcceptFilesAsCopy(event); }

void CFrameWnd::dragMoveEvent(QDragMoveEvent* event) { AcceptFilesAsCopy(event); }

void CFrameWnd::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = LocalFiles(event->mimeData());
  if (files.empty()) {
    event->ignore();
    return;
  }
  if (AcceptAsCopy(event)) OnDropFiles(files);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& files) {
  ActivateFrame();
  for (const std::string& file : files) {
    if (AppServices* app = AfxGetAppServices()) app->OpenDocumentFile(file.c_str());
  }
}
