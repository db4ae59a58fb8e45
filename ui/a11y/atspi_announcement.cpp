/*
 * Builds the AT-SPI announcement signal by hand and sends it on the connection Qt's accessibility
 * bridge already holds. The node's unique id gives the signal's object path, and the custom stream
 * operators write the reference that ends its arguments. Nothing is sent while accessibility is
 * inactive or the connection is down.
 */
#include "ui/a11y/atspi_announcement.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// The (so) reference to an accessible object that closes every AT-SPI event.
struct AtspiObjectReference {
  QString service;
  QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const AtspiObjectReference& reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

// Registering the type needs both operators, and both must keep the same field order.
const QDBusArgument& operator>>(const QDBusArgument& argument, AtspiObjectReference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(AtspiObjectReference)

namespace gpa {

namespace {

// Qt's bridge opens its connection to the accessibility bus under this name.
const char* const kBridgeConnection = "a11y";
constexpr int kAssertive = 2;

QString PathOf(QAccessibleInterface* node) {
  return QStringLiteral("/org/a11y/atspi/accessible/") +
         QString::number(QAccessible::uniqueId(node));
}

}  // namespace

void SendAtspiAnnouncement(QAccessibleInterface* node, const QString& text) {
  if (node == nullptr || !QAccessible::isActive()) return;
  QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
  if (!bus.isConnected()) return;
  // QtDBus cannot marshal the struct until its type is registered; the static runs this once,
  // before the first send.
  static const bool registered = [] {
    qDBusRegisterMetaType<AtspiObjectReference>();
    return true;
  }();
  Q_UNUSED(registered);

  QDBusMessage signal = QDBusMessage::createSignal(
      PathOf(node), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("Announcement"));
  const AtspiObjectReference application{
      bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
  // The QDBusVariant wrapper sends the text as type v, not s, giving the signature siiv(so).
  signal << QString() << kAssertive << 0 << QVariant::fromValue(QDBusVariant(text))
         << QVariant::fromValue(application);
  bus.send(signal);
}

}  // namespace gpa
