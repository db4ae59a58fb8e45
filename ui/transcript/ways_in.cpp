/*
 * Turns drops and two shortcuts on a window into calls that open transcripts. One event filter
 * answers drags that carry local files and hands each dropped file to OpenTranscriptFile; the
 * shortcuts feed it a picked file or go to the clipboard instead. The filter and both shortcuts
 * are children of the window, so they live as long as it does.
 */
#include "ui/transcript/ways_in.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QShortcut>

#include "ui/transcript/transcript_windows.h"

namespace gpa {
namespace {

// Takes drops of local files on the window it watches.
class FileDropFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      // Drag-enter and drag-move events both derive from QDropEvent, so one cast reaches the data
      // of either.
      auto* drag = static_cast<QDropEvent*>(event);
      if (!LocalFiles(*drag->mimeData()).isEmpty()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = LocalFiles(*drop->mimeData());
      if (!files.isEmpty()) {
        drop->acceptProposedAction();
        for (const QString& file : files) OpenTranscriptFile(file);
        return true;
      }
    }
    // A drag or drop without local files ends up here unaccepted, and the window treats it as if
    // no filter were installed.
    return QObject::eventFilter(watched, event);
  }

 private:
  static QStringList LocalFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
      // A mixed drop keeps just its local files; an empty list tells the filter to stay out.
      if (url.isLocalFile()) files << url.toLocalFile();
    }
    return files;
  }
};

}  // namespace

void InstallTranscriptWaysIn(QWidget* window) {
  window->setAcceptDrops(true);
  window->installEventFilter(new FileDropFilter(window));
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), window);
  open->setObjectName(QStringLiteral("openTranscript"));
  QObject::connect(open, &QShortcut::activated, window, [window] {
    const QString file = QFileDialog::getOpenFileName(window);
    if (!file.isEmpty()) OpenTranscriptFile(file);
  });
  auto* paste = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), window);
  paste->setObjectName(QStringLiteral("pasteTranscript"));
  QObject::connect(paste, &QShortcut::activated, window, [] { OpenTranscriptFromClipboard(); });
}

}  // namespace gpa
