// The program's pictures: each decodes in the format its name gives, as Qt's reader
// decodes it when left to guess, and a picture several windows show is decoded once.
#include "support/Windows.h"

#include "desktop/Image.h"

#include <QImageReader>
#include <QPixmapCache>
#include <QTemporaryDir>

class TestImage : public QObject {
    Q_OBJECT

private slots:
    void init() { QPixmapCache::clear(); }

    void picturesDecodeInTheFormatTheirNameGives_data()
    {
        QTest::addColumn<QString>("resource");
        for (const char* name :
             {":/images/step1.png", ":/images/step2.png", ":/images/step3.png",
              ":/images/step4.png", ":/icons/brivelo.png", ":/icons/designer.png"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void picturesDecodeInTheFormatTheirNameGives()
    {
        QFETCH(QString, resource);
        const QImage guessed = QImageReader(resource).read();
        QVERIFY(!guessed.isNull());
        QCOMPARE(desktop::resourcePicture(resource).toImage(),
                 guessed.convertToFormat(desktop::resourcePicture(resource).toImage().format()));
    }

    void aPictureIsDecodedOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("icon.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(path));
        const QPixmap first = desktop::resourcePicture(path);
        QVERIFY(!first.isNull());
        QCOMPARE(desktop::resourcePicture(path).cacheKey(), first.cacheKey());
    }
};

BRIVELO_TEST_MAIN(TestImage)
#include "tst_image.moc"
