// The program's pictures: every bitmap decodes exactly as Qt's own reader decodes it,
// whether it takes the direct path for plain 24-bit bitmaps or falls back to Qt's reader.
#include "support/Windows.h"

#include "desktop/Image.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// A Windows bitmap of `image` with the given bits per pixel (24 or 32, uncompressed), its
// rows bottom-up as usual or top-down (a negative height).
QByteArray bitmapFile(const QImage& image, int bits, bool topDown)
{
    const int width = image.width(), height = image.height();
    const int stride = (width * bits / 8 + 3) & ~3;
    QByteArray file(14 + 40 + qsizetype(stride) * height, '\0');
    auto* out = reinterpret_cast<uchar*>(file.data());
    const auto put16 = [out](int at, quint16 v) { qToLittleEndian(v, out + at); };
    const auto put32 = [out](int at, quint32 v) { qToLittleEndian(v, out + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, quint32(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(topDown ? -height : height));
    put16(26, 1);
    put16(28, quint16(bits));
    for (int y = 0; y < height; ++y) {
        uchar* row = out + 54 + qsizetype(stride) * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            uchar* p = row + x * bits / 8;
            p[0] = uchar(qBlue(pixel));
            p[1] = uchar(qGreen(pixel));
            p[2] = uchar(qRed(pixel));
        }
    }
    return file;
}

// A picture with a different colour in every pixel, so a row or channel out of place shows.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y) & 0xff, (y * 53 + x * 3) & 0xff, (x * y) & 0xff));
    return image;
}

QImage qtDecoded(const QString& path)
{
    QImageReader reader(path, "bmp");
    return reader.read();
}

}  // namespace

class TestImage : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void stepPicturesDecodeAsQtDecodesThem_data()
    {
        QTest::addColumn<QString>("resource");
        for (const char* name : {"step1", "step2", "step3", "step4"})
            QTest::newRow(name) << QStringLiteral(":/images/%1.bmp").arg(QLatin1String(name));
    }

    void stepPicturesDecodeAsQtDecodesThem()
    {
        QFETCH(QString, resource);
        const QImage expected = qtDecoded(resource);
        QVERIFY(!expected.isNull());
        QCOMPARE(platform::resourcePicture(resource).toImage(), expected);
    }

    void bitmapsDecodeAsQtDecodesThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Whether Qt's reader gives a whole picture; where it does not, what it gives (a
        // null image, or one whose missing rows hold whatever memory held) is given
        // all the same.
        QTest::addColumn<bool>("whole");
        // Widths 1 to 4 give every padding a 24-bit row can have.
        for (int width = 1; width <= 4; ++width) {
            const QImage image = pattern(width, 3);
            QTest::addRow("24-bit, %d wide, bottom-up", width)
                << bitmapFile(image, 24, false) << true;
            QTest::addRow("24-bit, %d wide, top-down", width)
                << bitmapFile(image, 24, true) << true;
        }
        const QImage image = pattern(7, 5);
        QTest::newRow("24-bit, as Qt writes it") << [&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
            return buffer.data();
        }() << true;
        QTest::newRow("32-bit: Qt's reader") << bitmapFile(image, 32, false) << true;
        QByteArray truncated = bitmapFile(image, 24, false);
        truncated.chop(10);
        QTest::newRow("24-bit, rows cut short: Qt's reader") << truncated << false;
        QTest::newRow("headers only") << truncated.left(54) << false;
        QTest::newRow("not a bitmap") << QByteArray("BMP? no") << false;
    }

    void bitmapsDecodeAsQtDecodesThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, whole);
        const QString path = write(QStringLiteral("%1.bmp").arg(QTest::currentDataTag()), file);
        const QImage expected = qtDecoded(path);
        const QImage actual = platform::resourcePicture(path).toImage();
        if (whole)
            QCOMPARE(actual, expected);
        else
            QCOMPARE(actual.size(), expected.size());
    }

    void aPictureIsDecodedOnce()
    {
        const QString path =
            write(QStringLiteral("icon.bmp"), bitmapFile(pattern(4, 4), 24, false));
        const QPixmap first = platform::resourcePicture(path);
        QCOMPARE(platform::resourcePicture(path).cacheKey(), first.cacheKey());
    }

    void init() { QPixmapCache::clear(); }
};

BRIVELO_TEST_MAIN(TestImage)
#include "tst_image.moc"
