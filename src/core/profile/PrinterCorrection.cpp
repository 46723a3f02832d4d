#include "profile/PrinterCorrection.h"

#include "profile/IniFile.h"

#include <cerrno>

#include <sys/stat.h>

namespace profile {
namespace {

// The section's keys as one read; the offsets in this order.
enum Key { CheckX, CheckY, EnvelopeX, EnvelopeY, ScaleKey, KeyCount };
static_assert(std::size(CorrectionKeys) == KeyCount);

const std::array<ini::IniKey, KeyCount> Keys = keysOf(CorrectionSection, CorrectionKeys);

const QString TrueSize = QStringLiteral("true-size");

// No file at its name, nor at the end of its links: a new user's first run.
bool noProfile(const IniFile& file)
{
    struct stat info {};
    return ::stat(file.nativePath().constData(), &info) != 0 && errno == ENOENT;
}

printing::Scale scaleOf(const QString& text)
{
    if (text.compare(TrueSize, Qt::CaseInsensitive) == 0)
        return printing::Scale::TrueSize;
    return printing::Scale::Printer;
}

double offsetOf(const QString& text)
{
    return millimetresOf(text).value_or(0.0);
}

}  // namespace

PrinterCorrection readPrinterCorrection(const IniFile& file)
{
    const std::vector<QString> texts = file.readStrings(Keys);
    const printing::Scale scale =
        noProfile(file) ? printing::Scale::TrueSize : scaleOf(texts[ScaleKey]);
    PrinterCorrection correction;
    correction.check = {scale, QPointF(offsetOf(texts[CheckX]), offsetOf(texts[CheckY]))};
    correction.envelope = {scale, QPointF(offsetOf(texts[EnvelopeX]), offsetOf(texts[EnvelopeY]))};
    return correction;
}

std::vector<ini::IniValue> newProfileCorrection()
{
    return {{Keys[ScaleKey].section, Keys[ScaleKey].key, 0, TrueSize}};
}

}  // namespace profile
