#include "printing/AmountInWords.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>

#include <memory>
#include <optional>
#include <utility>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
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

// An amount whose signs another language may read: worth a hint.
class Unreadable : public AmountError {
public:
    using AmountError::AmountError;
};

[[noreturn]] void refuseUnreadable(const QString& what)
{
    throw Unreadable(what.toStdString());
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar(0x202F);
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// How the language writes a number, as ICU formats it: its grouping and decimal signs and
// the sizes of its groups (3, or 3 then 2 for lakh and crore).
struct NumberForm {
    QChar group;
    QChar point;
    int primary = 3;
    int secondary = 3;
};

QChar symbolOf(const icu::DecimalFormatSymbols& symbols,
               icu::DecimalFormatSymbols::ENumberFormatSymbol which)
{
    const icu::UnicodeString& text = symbols.getConstSymbol(which);
    return text.length() == 1 ? QChar(text.charAt(0)) : QChar();
}

NumberForm numberFormFromIcu(const QString& language)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(language.toUtf8().constData());
    const icu::DecimalFormatSymbols symbols(locale, status);
    NumberForm form;
    form.group = symbolOf(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    form.point = symbolOf(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(locale, status));
    if (const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
        decimal && U_SUCCESS(status) && decimal->getGroupingSize() > 0) {
        form.primary = decimal->getGroupingSize();
        form.secondary = decimal->getSecondaryGroupingSize() > 0
                             ? decimal->getSecondaryGroupingSize()
                             : form.primary;
    }
    if (form.point.isNull())
        form.point = QLatin1Char('.');
    return form;
}

// A table reads every amount in one language: ICU is asked once for it, not once a row.
NumberForm numberForm(const QString& language)
{
    thread_local QString cachedLanguage;
    thread_local std::optional<NumberForm> cached;
    if (!cached || cachedLanguage != language) {
        cached = numberFormFromIcu(language);
        cachedLanguage = language;
    }
    return *cached;
}

// Whether the character groups digits in the language: its own sign, any space where it
// writes a space, either apostrophe where it writes one (people type the straight one).
bool separatesGroups(QChar c, QChar group)
{
    if (group.isNull())
        return false;
    return c == group || (isSpace(group) && isSpace(c)) || (isApostrophe(group) && isApostrophe(c));
}

// The whole part's digits, with the separators where the language puts them: the last
// group `primary` digits long, those before it `secondary`, the first at most that.
QString wholeDigits(const QString& text, const NumberForm& form, const QString& amount)
{
    QString digits;
    QList<int> groups{0};
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
            ++groups.back();
        } else if (separatesGroups(c, form.group)) {
            groups.append(0);
        } else {
            refuseUnreadable(
                QCoreApplication::translate("printing", "\"%1\" is not an amount").arg(amount));
        }
    }
    if (groups.size() == 1)
        return digits;
    const auto outOfPlace = [&] {
        refuseUnreadable(QCoreApplication::translate(
                             "printing", "\"%1\" has its thousands separators out of place")
                             .arg(amount));
    };
    if (groups.back() != form.primary || groups.front() == 0 || groups.front() > form.secondary)
        outOfPlace();
    for (qsizetype i = 1; i + 1 < groups.size(); ++i)
        if (groups[i] != form.secondary)
            outOfPlace();
    return digits;
}

std::int64_t centsIn(const QString& amount, const QString& language);

// A language people often keep their books in, for the hint of a refused amount.
const char* const OtherLanguages[] = {"en", "de", "fr", "de_CH", "en_IN"};

// The language among the others that reads the amount, and what it reads.
std::optional<std::pair<QString, std::int64_t>> readerOf(const QString& amount,
                                                         const QString& language)
{
    for (const char* other : OtherLanguages) {
        const QString name = QLatin1String(other);
        if (name.compare(language, Qt::CaseInsensitive) == 0)
            continue;
        try {
            return std::pair{name, centsIn(amount, name)};
        } catch (const AmountError&) {
        }
    }
    return std::nullopt;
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
        refuse(QCoreApplication::translate(
                   "printing", "there is no spell-out of amounts for the language \"%1\"")
                   .arg(language));
    icu::UnicodeString words;
    format.format(static_cast<int64_t>(number), words);
    return QString(reinterpret_cast<const QChar*>(words.getBuffer()), words.length());
}

std::int64_t centsIn(const QString& amount, const QString& language)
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
        refuse(QCoreApplication::translate("printing", "\"%1\" is negative").arg(amount));
    if (text.isEmpty())
        refuse(QCoreApplication::translate("printing", "\"%1\" is not an amount").arg(amount));

    const NumberForm form = numberForm(language);
    const qsizetype at = text.indexOf(form.point);
    const QString whole = wholeDigits(at < 0 ? text : text.left(at), form, amount);
    const QString fraction = at < 0 ? QString() : text.mid(at + 1);
    for (QChar c : fraction)
        if (!c.isDigit())
            refuseUnreadable(
                QCoreApplication::translate("printing", "\"%1\" is not an amount").arg(amount));
    if (fraction.size() > 2)
        refuse(QCoreApplication::translate("printing", "\"%1\" has more than two decimals")
                   .arg(amount));
    if (whole.isEmpty() && fraction.isEmpty())
        refuse(QCoreApplication::translate("printing", "\"%1\" is not an amount").arg(amount));
    if (whole.size() > MaxWholeDigits)
        refuse(QCoreApplication::translate("printing", "\"%1\" is too large").arg(amount));

    std::int64_t cents = 0;
    for (QChar c : whole)
        cents = cents * 10 + c.digitValue();
    for (QChar c : fraction.leftJustified(2, QLatin1Char('0')))
        cents = cents * 10 + c.digitValue();
    return cents;
}

}  // namespace

std::int64_t centsOf(const QString& amount, const QString& language)
{
    try {
        return centsIn(amount, language);
    } catch (const Unreadable&) {
        const auto reader = readerOf(amount, language);
        if (!reader)
            throw;
        refuse(QCoreApplication::translate(
                   "printing", "\"%1\" is not an amount in %2; it reads as %3 in %4: set "
                               "[Amount In Words] Language=%4")
                   .arg(amount, language, plainAmount(reader->second), reader->first));
    }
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
