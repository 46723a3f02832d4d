#include "printing/AmountInWords.h"

#include <QLocale>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

namespace printing {
namespace {

// More than a check ever carries, and well inside 64 bits of cents.
constexpr int MaxWholeDigits = 13;

[[noreturn]] void refuse(const QString& what)
{
    throw AmountError(what.toStdString());
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar(0x202F);
}

// Whether the character separates thousands in the language: its own sign, and for a
// language that writes a space there, any space.
bool separatesThousands(QChar c, const QString& separator)
{
    if (separator.size() == 1 && c == separator.front())
        return true;
    return separator.size() == 1 && isSpace(separator.front()) && isSpace(c);
}

// The whole part's digits, with the separators where the language puts them: every group
// after the first of three digits.
QString wholeDigits(const QString& text, const QString& separator, const QString& amount)
{
    QString digits;
    int group = 0;
    bool grouped = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
            ++group;
        } else if (separatesThousands(c, separator)) {
            if (group == 0 || group > 3 || (grouped && group != 3))
                refuse(
                    QStringLiteral("\"%1\" has its thousands separators out of place").arg(amount));
            grouped = true;
            group = 0;
        } else {
            refuse(QStringLiteral("\"%1\" is not an amount").arg(amount));
        }
    }
    if (grouped && group != 3)
        refuse(QStringLiteral("\"%1\" has its thousands separators out of place").arg(amount));
    return digits;
}

// ICU's spell-out of a whole number in the language.
QString spelledOut(std::int64_t number, const QString& language)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(language.toUtf8().constData());
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, locale, status);
    // A language ICU has no rules for gets the root's, which are not its words.
    const icu::Locale actual = format.getLocale(ULOC_ACTUAL_LOCALE, status);
    if (U_FAILURE(status) || locale.isBogus() ||
        qstrcmp(actual.getLanguage(), locale.getLanguage()) != 0)
        refuse(QStringLiteral("there is no spell-out of amounts for the language \"%1\"")
                   .arg(language));
    icu::UnicodeString words;
    format.format(static_cast<int64_t>(number), words);
    return QString(reinterpret_cast<const QChar*>(words.getBuffer()), words.length());
}

}  // namespace

std::int64_t centsOf(const QString& amount, const QString& language)
{
    QString text = amount.trimmed();
    while (text.startsWith(QLatin1Char('*')))
        text.remove(0, 1);
    text = text.trimmed();
    // A currency sign before or after the figures, as it is written.
    while (!text.isEmpty() && text.front().category() == QChar::Symbol_Currency)
        text = text.mid(1).trimmed();
    while (!text.isEmpty() && text.back().category() == QChar::Symbol_Currency)
        text = text.chopped(1).trimmed();
    if (text.contains(QLatin1Char('-')) || text.contains(QChar(0x2212)))
        refuse(QStringLiteral("\"%1\" is negative").arg(amount));
    if (text.isEmpty())
        refuse(QStringLiteral("\"%1\" is not an amount").arg(amount));

    const QLocale locale(language);
    const QString point = locale.decimalPoint();
    const qsizetype at = text.indexOf(point);
    const QString whole =
        wholeDigits(at < 0 ? text : text.left(at), locale.groupSeparator(), amount);
    const QString fraction = at < 0 ? QString() : text.mid(at + point.size());
    for (QChar c : fraction)
        if (!c.isDigit())
            refuse(QStringLiteral("\"%1\" is not an amount").arg(amount));
    if (fraction.size() > 2)
        refuse(QStringLiteral("\"%1\" has more than two decimals").arg(amount));
    if (whole.isEmpty() && fraction.isEmpty())
        refuse(QStringLiteral("\"%1\" is not an amount").arg(amount));
    if (whole.size() > MaxWholeDigits)
        refuse(QStringLiteral("\"%1\" is too large").arg(amount));

    std::int64_t cents = 0;
    for (QChar c : whole)
        cents = cents * 10 + c.digitValue();
    for (QChar c : fraction.leftJustified(2, QLatin1Char('0')))
        cents = cents * 10 + c.digitValue();
    return cents;
}

QString plainAmount(std::int64_t cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString amountInWords(const QString& amount, const AmountWords& words)
{
    const std::int64_t cents = centsOf(amount, words.language);
    QString spelled = spelledOut(cents / 100, words.language);
    if (!spelled.isEmpty())
        spelled.replace(0, 1, QLocale(words.language).toUpper(spelled.left(1)));
    const QString hundredths = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // One pass over the pattern: the words are never searched for placeholders.
    const QString wordsKey = QStringLiteral("{words}");
    const QString centsKey = QStringLiteral("{cents}");
    QString result;
    for (qsizetype i = 0; i < words.pattern.size();) {
        if (QStringView(words.pattern).sliced(i).startsWith(wordsKey)) {
            result += spelled;
            i += wordsKey.size();
        } else if (QStringView(words.pattern).sliced(i).startsWith(centsKey)) {
            result += hundredths;
            i += centsKey.size();
        } else {
            result += words.pattern.at(i++);
        }
    }
    return result;
}

}  // namespace printing
