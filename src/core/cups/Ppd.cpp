/*
 * Splits a PPD's text into a flat list of entries once, on construction; the queries afterwards
 * only search that list. Its file order matters: a lookup takes the first matching entry, while
 * the resolution comes from the last setting that gives one.
 */
#include "cups/Ppd.h"

#include <QRegularExpression>
#include <QSize>
#include <QStringList>

namespace cups {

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
        // An empty quoted value captures no text either, so the start of group 4 decides: below 0
        // means the quotes matched and the value stays empty.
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

std::optional<QSize> Ppd::chosenHwResolution(int numOptions, cups_option_t* options) const
{
    // On nothing, resolutionOf goes on to the job's own Resolution option.
    if (find("OpenUI", "*Resolution") || find("JCLOpenUI", "*Resolution"))
        return std::nullopt;
    static const QRegularExpression hw(
        QStringLiteral(R"(/HWResolution\s*\[\s*(\d+)\s+(\d+)\s*\])"));
    std::optional<QSize> resolution;
    for (const Entry& ui : entries_) {
        if ((ui.keyword != "OpenUI" && ui.keyword != "JCLOpenUI") || !ui.option.startsWith('*'))
            continue;
        const QByteArray key = ui.option.mid(1);
        // For "*OpenUI *OutputMode" the key is "OutputMode"; a job without that option takes
        // DefaultOutputMode, say "Normal", and an entry "*OutputMode Normal" holding
        // "/HWResolution[600 600]" then gives 600 x 600.
        QByteArray choice = cupsGetOption(key.constData(), numOptions, options);
        if (choice.isEmpty())
            if (const Entry* byDefault = find("Default" + key))
                choice = byDefault->value;
        const Entry* code = choice.isEmpty() ? nullptr : find(key, choice);
        // A choice the PPD does not list is skipped, not replaced by the default.
        if (!code)
            continue;
        const QRegularExpressionMatch m = hw.match(QString::fromLatin1(code->value));
        if (m.hasMatch() && m.captured(1).toInt() > 0 && m.captured(2).toInt() > 0)
            resolution = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return resolution;
}

}  // namespace cups
