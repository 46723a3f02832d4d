#include "cups/Ppd.h"

#include <QRegularExpression>
#include <QSize>
#include <QStringList>

namespace cups {
namespace {

constexpr double PointsPerHundredthMm = 72.0 / 2540.0;
// PPD sizes are whole or rounded points; a PWG size matches within this.
constexpr double SizeTolerancePt = 1.5;

QList<double> numbers(const QByteArray& value)
{
    QList<double> result;
    for (const QByteArray& word : value.simplified().split(' ')) {
        bool ok = false;
        const double number = word.toDouble(&ok);
        if (ok)
            result << number;
    }
    return result;
}

}  // namespace

Ppd::Ppd(const QByteArray& text)
{
    // *Keyword[ Option[/Translation]]: value, the value quoted (over several lines, maybe)
    // or the rest of the line.
    static const QRegularExpression line(
        QStringLiteral(
            R"re(^\*([^\s:/*%][^\s:/]*)(?:[ \t]+([^/:\n]+?))?(?:/[^:\n]*)?:[ \t]*(?:"([^"]*)"|([^\n]*)))re"),
        QRegularExpression::MultilineOption);
    const QString latin = QString::fromLatin1(text);
    for (auto it = line.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        entries_.append({m.captured(1).toLatin1(), m.captured(2).trimmed().toLatin1(),
                         (m.capturedLength(3) || m.capturedStart(4) < 0 ? m.captured(3)
                                                                        : m.captured(4).trimmed())
                             .toLatin1()});
    }
}

const Ppd::Entry* Ppd::find(const QByteArray& keyword, const QByteArray& option) const
{
    for (const Entry& entry : entries_)
        if (entry.keyword == keyword && entry.option == option)
            return &entry;
    return nullptr;
}

bool Ppd::turnsAnticlockwise() const
{
    const Entry* turn = find("LandscapeOrientation");
    return turn && turn->value == "Plus90";
}

std::optional<Ppd::PageSize> Ppd::named(const QByteArray& name) const
{
    const Entry* dimension = find("PaperDimension", name);
    if (!dimension)
        return std::nullopt;
    const QList<double> wh = numbers(dimension->value);
    if (wh.size() != 2 || wh[0] <= 0 || wh[1] <= 0)
        return std::nullopt;
    PageSize page{{wh[0], wh[1]}, {}};
    // ImageableArea: left bottom right top, from the sheet's bottom-left corner.
    if (const Entry* area = find("ImageableArea", name)) {
        const QList<double> a = numbers(area->value);
        if (a.size() == 4)
            page.margins = {a[0], wh[1] - a[3], wh[0] - a[2], a[1]};
    }
    return page;
}

std::optional<Ppd::PageSize> Ppd::pageSize(const QByteArray& media) const
{
    if (media.isEmpty()) {
        const Entry* fallback = find("DefaultPageSize");
        return fallback ? named(fallback->value) : std::nullopt;
    }
    if (auto page = named(media))
        return page;
    pwg_media_t* pwg = pwgMediaForPWG(media.constData());
    if (!pwg)
        pwg = pwgMediaForLegacy(media.constData());
    if (!pwg)
        pwg = pwgMediaForPPD(media.constData());
    if (!pwg)
        return std::nullopt;
    if (pwg->ppd)
        if (auto page = named(pwg->ppd))
            return page;
    // A size the PPD names its own way: the first plain (not borderless or other variant)
    // PageSize of those dimensions.
    const QSizeF wanted(pwg->width * PointsPerHundredthMm, pwg->length * PointsPerHundredthMm);
    for (const Entry& entry : entries_) {
        if (entry.keyword != "PaperDimension" || entry.option.contains('.'))
            continue;
        const auto page = named(entry.option);
        if (page && qAbs(page->size.width() - wanted.width()) <= SizeTolerancePt &&
            qAbs(page->size.height() - wanted.height()) <= SizeTolerancePt)
            return page;
    }
    return std::nullopt;
}

std::optional<QSize> Ppd::chosenHwResolution(int numOptions, cups_option_t* options) const
{
    if (find("OpenUI", "*Resolution") || find("JCLOpenUI", "*Resolution"))
        return std::nullopt;
    static const QRegularExpression hw(
        QStringLiteral(R"(/HWResolution\s*\[\s*(\d+)\s+(\d+)\s*\])"));
    std::optional<QSize> resolution;
    for (const Entry& ui : entries_) {
        if ((ui.keyword != "OpenUI" && ui.keyword != "JCLOpenUI") || !ui.option.startsWith('*'))
            continue;
        const QByteArray key = ui.option.mid(1);
        QByteArray choice = cupsGetOption(key.constData(), numOptions, options);
        if (choice.isEmpty())
            if (const Entry* byDefault = find("Default" + key))
                choice = byDefault->value;
        const Entry* code = choice.isEmpty() ? nullptr : find(key, choice);
        if (!code)
            continue;
        const QRegularExpressionMatch m = hw.match(QString::fromLatin1(code->value));
        if (m.hasMatch() && m.captured(1).toInt() > 0 && m.captured(2).toInt() > 0)
            resolution = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return resolution;
}

}  // namespace cups
