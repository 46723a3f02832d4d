/*
 * Reads the two designer .ui files as XML and gathers the place of each layout label into one map,
 * keyed by its name. Both files fill the same map, so for a name found in both the later file's
 * place stays. If either file cannot be opened or parsed, the whole result is empty, so a caller
 * never gets half the positions.
 */
#include "support/WindowDefinitions.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Adds the place of every TLayoutLabel in one .ui file: the x and y of its geometry.
bool readLayoutItems(const QString& uiFile, QMap<QString, QPoint>& positions)
{
    QFile file(uiFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read %s", qPrintable(uiFile));
        return false;
    }
    QXmlStreamReader xml(&file);
    QString item;  // the layout item whose geometry comes next
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("widget")) {
            // A widget of another class clears the name, so that its geometry is not stored for
            // the label before it.
            item = a.value(QLatin1String("class")) == QLatin1String("TLayoutLabel")
                       ? a.value(QLatin1String("name")).toString()
                       : QString();
        } else if (!item.isEmpty() && xml.name() == QLatin1String("property") &&
                   a.value(QLatin1String("name")) == QLatin1String("geometry")) {
            // <property name="geometry"><rect><x/><y/><width/><height/></rect></property>
            QPoint at;
            // Runs to the rect's end tag, passing over width and height; the atEnd() test ends it
            // on broken XML.
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                                     xml.name() == QLatin1String("rect"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("x"))
                    at.setX(xml.readElementText().toInt());
                else if (xml.isStartElement() && xml.name() == QLatin1String("y"))
                    at.setY(xml.readElementText().toInt());
            }
            positions.insert(item, at);
            item.clear();
        }
    }
    // atEnd() is also true after a parse error, so only this tells a broken file from a finished
    // one.
    if (xml.hasError()) {
        qWarning("Cannot parse %s: %s", qPrintable(uiFile), qPrintable(xml.errorString()));
        return false;
    }
    return true;
}

}  // namespace

QMap<QString, QPoint> designPositions()
{
    QMap<QString, QPoint> positions;
    for (const char* ui : {"uChkDsgn.ui", "uEvnDsgn.ui"})
        if (!readLayoutItems(QStringLiteral(BRIVELO_SOURCE_DIR "/src/designers/") +
                                 QLatin1String(ui),
                             positions))
            return {};
    return positions;
}
