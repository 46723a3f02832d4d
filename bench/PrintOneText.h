#pragma once
// The least a program does to print one text on the default queue by the same path as
// Brivelo: render a page with QPdfWriter into memory and hand it to the spooler with
// libcups, checking that it was accepted.
#include "Common.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

namespace bench {

inline bool printOneText()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return false;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        painter.drawText(QPoint(220, 236), QString::fromLatin1(Payee));
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, "", dest->num_options, dest->options);
    const bool accepted =
        job > 0 &&
        cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, "", CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data().constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
    cupsFreeDests(1, dest);
    return accepted;
}

} // namespace bench
