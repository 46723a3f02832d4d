#pragma once
// The least a plain libcups program does to print one text on the default queue: render a
// page with QPdfWriter into memory, create the job with libcups's own cupsCreateJob (the
// destination's options), send the document with cupsStartDocument/cupsWriteRequestData,
// and check that cupsFinishDocument accepted it. Nothing waits on the job afterwards
// (Brivelo does not either). What Brivelo adds on top is its own: the destination check
// of the orientation, the printer's state asked before the job, the page-keeping job
// options, the talk on a worker thread, and its own Create-Job request in place of
// cupsCreateJob (which fetches the queue's whole description before every job).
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
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, "", dest->num_options, dest->options);
    const bool accepted =
        job > 0 &&
        cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, "", CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data().constData(), size_t(pdf.size())) ==
            HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
    cupsFreeDests(1, dest);
    return accepted;
}

}  // namespace bench
