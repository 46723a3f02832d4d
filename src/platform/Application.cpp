/*
 * Keeps the program's title as Qt's application name and uses it to caption the error box that
 * reports an exception.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

namespace platform {

void setApplicationTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

void showException(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what()).trimmed();
    // "Disk full" becomes "Disk full."; an empty text stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    showMessage({applicationTitle(), text, MessageKind::Error, QMessageBox::Ok});
}

} // namespace platform
