#pragma once

#include <QString>

class QAccessibleInterface;

namespace gpa {

// Sends an AT-SPI "object:announcement" for the node, assertively, with the
// text a screen reader should speak, over the accessibility bus that Qt's
// bridge is connected to. Qt 6.4 has no announcement event of its own and
// drops the alert event; without a bridge on the bus this does nothing.
void SendAtspiAnnouncement(QAccessibleInterface* node, const QString& text);

}  // namespace gpa
