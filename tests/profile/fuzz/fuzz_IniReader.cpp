// libFuzzer driver for the INI reader and writer: arbitrary bytes as a profile file. Besides
// crashes and sanitizer reports, it stops on any broken promise of the rules.

#include "ini/IniDocument.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ini;
    static const QString check = QStringLiteral("Check Designer");
    static const QString envelop = QStringLiteral("Envelop Designer");
    static const QString top = QStringLiteral("Memo_Top");
    static const QString left = QStringLiteral("Memo_Left");
    constexpr int written = -123;

    const QByteArrayView content(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString value = readValue(content, check, top);
    require(value.size() <= MaxValueLength);
    (void)toInteger(value);
    (void)toInteger(QString::fromUtf8(content.first(std::min<qsizetype>(content.size(), 40))));

    // A number always reads back as itself, in decimal and as a "$" bit pattern.
    if (size >= 4) {
        qint32 n;
        std::memcpy(&n, data, sizeof n);
        require(toInteger(QString::number(n)) == n);
        require(toInteger(QLatin1Char('$') + QString::number(quint32(n), 16)) == n);
    }

    // Writing one key makes it read back, touches no other key, and writing it again with
    // the same value changes nothing.
    const QString otherSection = readValue(content, envelop, top);
    const QString otherKey = readValue(content, check, left);
    const QByteArray after = withValue(content, check, top, written);
    require(readValue(after, check, top) == QString::number(written));
    require(readValue(after, envelop, top) == otherSection);
    require(readValue(after, check, left) == otherKey);
    require(withValue(after, check, top, written) == after);
    return 0;
}
