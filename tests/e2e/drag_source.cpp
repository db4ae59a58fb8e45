// A window to drag from, for the drop tests on a real X server: a press in it
// starts a drag of one file (text/uri-list) or of plain text, as a file
// manager or an editor would. It reports on stdout, one line each, what a test
// waits for: "started" when the drag is under way, "status accept|refuse"
// for each answer of a drop target (XdndStatus), and
// "finished copy|move|link|ignore" once the drop is over.
// Usage: drag_source --file <path> | --text <text>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

void Report(const QByteArray& line) {
  std::fputs((line + '\n').constData(), stdout);
  std::fflush(stdout);
}

// The target's answers arrive as XdndStatus client messages, which Qt takes
// for itself; this reads them on the way.
class StatusReader : public QAbstractNativeEventFilter {
 public:
  explicit StatusReader(xcb_connection_t* connection) {
    const char name[] = "XdndStatus";
    const auto cookie = xcb_intern_atom(connection, 0, sizeof name - 1, name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    if (reply) status_ = reply->atom;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != status_) return false;
    const bool accepted = (client->data.data32[1] & 1U) != 0;
    Report(accepted ? "status accept" : "status refuse");
    return false;
  }

 private:
  xcb_atom_t status_ = XCB_ATOM_NONE;
};

class DragSource : public QWidget {
 public:
  explicit DragSource(QMimeData* (*make)(const QString&), QString what)
      : make_(make), what_(std::move(what)) {
    setWindowTitle(QStringLiteral("drag source"));
    resize(120, 120);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(make_(what_));
    Report("started");
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    const char* name = action == Qt::CopyAction   ? "copy"
                       : action == Qt::MoveAction ? "move"
                       : action == Qt::LinkAction ? "link"
                                                  : "ignore";
    Report(QByteArray("finished ") + name);
  }

 private:
  QMimeData* (*make_)(const QString&);
  QString what_;
};

QMimeData* FileData(const QString& path) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path)});
  return data;
}

QMimeData* TextData(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3 || (arguments[1] != "--file" && arguments[1] != "--text")) {
    std::fputs("usage: drag_source --file <path> | --text <text>\n", stderr);
    return 2;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    std::fputs("drag_source: needs an X server (QT_QPA_PLATFORM=xcb)\n", stderr);
    return 2;
  }
  StatusReader statusReader(x11->connection());
  application.installNativeEventFilter(&statusReader);
  DragSource source(arguments[1] == "--file" ? FileData : TextData, arguments[2]);
  source.show();
  return QApplication::exec();
}
