#include "profile/StockPicture.h"

#include "profile/IniFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace profile {
namespace {

const QString Section = QStringLiteral("Stock");

struct PictureKeys {
    QString picture;
    QString corners;
};

PictureKeys keysOf(printing::DocumentKind kind)
{
    const int first = kind == printing::DocumentKind::Check ? 0 : 2;
    return {QLatin1String(StockPictureKeys[first]), QLatin1String(StockPictureKeys[first + 1])};
}

std::optional<QRectF> cornersOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    std::array<double, 4> at{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        const std::optional<double> number = millimetresOf(parts[qsizetype(i)]);
        if (!number)
            return std::nullopt;
        at[i] = *number;
    }
    if (at[2] <= at[0] || at[3] <= at[1])
        return std::nullopt;
    return QRectF(QPointF(at[0], at[1]), QPointF(at[2], at[3]));
}

QString cornersText(const std::optional<QRectF>& corners)
{
    if (!corners)
        return {};
    const auto number = [](double value) { return QString::number(value, 'f', 1); };
    return QStringList{number(corners->left()), number(corners->top()), number(corners->right()),
                       number(corners->bottom())}
        .join(QLatin1Char(' '));
}

// A read takes blanks around a value and one pair of quotes off: a name that has either
// is quoted, so that it comes back as it went in.
QString valueFor(const QString& name)
{
    const bool blanks = !name.isEmpty() && (name.front().isSpace() || name.back().isSpace());
    const bool quoted = name.size() >= 2 && name.front() == name.back() &&
                        (name.front() == QLatin1Char('"') || name.front() == QLatin1Char('\''));
    return blanks || quoted ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

}  // namespace

StockPicture readStockPicture(const IniFile& file, printing::DocumentKind kind)
{
    const PictureKeys keys = keysOf(kind);
    const std::array<ini::IniKey, 2> asked{{{Section, keys.picture}, {Section, keys.corners}}};
    const std::vector<QString> texts = file.readStrings(asked);
    return {texts[0], cornersOf(texts[1])};
}

void writeStockPicture(IniFile& file, printing::DocumentKind kind, const StockPicture& picture)
{
    const QString value = valueFor(picture.path);
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
        value.size() > ini::MaxValueLength)
        throw IniWriteError(QCoreApplication::translate(
                                "profile",
                                "Unable to write to %1.\nThe picture's name \"%2\" cannot be kept "
                                "in it: it holds a line break or is longer than %3 characters.")
                                .arg(file.fileName(), picture.path)
                                .arg(ini::MaxValueLength)
                                .toStdString());
    const PictureKeys keys = keysOf(kind);
    const std::array<ini::IniValue, 2> values{{
        {Section, keys.picture, 0, value},
        {Section, keys.corners, 0, cornersText(picture.corners)},
    }};
    file.writeIntegers(values);
}

}  // namespace profile
