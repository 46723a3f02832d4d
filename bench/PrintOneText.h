#pragma once
// The least a program does to print one text on the default queue by the same path as
// Brivelo: render a page with QPdfWriter into memory, hand it to the spooler with libcups
// (Create-Job with the destination's options, the document sent with cupsStartDocument),
// check that it was accepted, and watch the job until it ends (at most 3 s), so that a job
// the spooler aborts right away is not taken for a printed page.
#include "Common.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <QThread>
#include <algorithm>

namespace bench {

// Polls the job's state as Brivelo does: soon at first, then less often, for 3 s at most.
inline bool watchToItsEnd(int job)
{
    for (int waited = 0, poll = 10; waited < 3000; waited += poll, poll = std::min(2 * poll, 100)) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        const auto state =
            ipp_jstate_t(ippGetInteger(ippFindAttribute(answer, "job-state", IPP_TAG_ENUM), 0));
        ippDelete(answer);
        if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED)
            return false;
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        QThread::msleep(poll);
    }
    return true;
}

// Creates the job on the destination's queue with its options, as cupsCreateJob does less
// the fetch of the queue's whole description that cupsCreateJob makes first (Brivelo
// leaves that out too: the destination already names the queue's address).
inline int createJob(const cups_dest_t& dest)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!uri)
        return 0;
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB})
        cupsEncodeOptions2(request, dest.num_options, dest.options, group);
    const QByteArray resource = "/printers/" + QByteArray(dest.name);
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource.constData());
    const int job = ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING
                        ? ippGetInteger(ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER), 0)
                        : 0;
    ippDelete(answer);
    return job;
}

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
    const int job = createJob(*dest);
    const bool accepted =
        job > 0 &&
        cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, "", CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data().constData(), size_t(pdf.size())) ==
            HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
    cupsFreeDests(1, dest);
    return accepted && watchToItsEnd(job);
}

}  // namespace bench
