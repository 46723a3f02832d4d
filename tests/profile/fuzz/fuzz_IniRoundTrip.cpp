// libFuzzer driver for a load, save and reload of arbitrary bytes as a profile file. It
// stops when a written value does not read back, when a key that was not written reads
// differently afterwards, or when a line the save had no reason to touch does not come
// through byte for byte (its line end included).

#include "profile/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using ini::Document;
using ini::IniValue;

void require(bool holds)
{
    if (!holds)
        std::abort();
}

const QString Sections[] = {QStringLiteral("Check Designer"), QStringLiteral("Envelop Designer"),
                            QStringLiteral("Third")};
const QString Keys[] = {QStringLiteral("Memo_Top"), QStringLiteral("Memo_Left"),
                        QStringLiteral("PayOrderOf_Top"), QStringLiteral("Sender_Name_Top")};

// What a save of this input writes: chosen by the input's own bytes, so every input gives
// one fixed set of writes, some keys written twice.
std::vector<IniValue> valuesFor(QByteArrayView content)
{
    quint32 h = 2166136261u;
    for (char c : content)
        h = (h ^ uchar(c)) * 16777619u;
    std::vector<IniValue> values;
    for (const QString& section : Sections) {
        for (const QString& key : Keys) {
            h = h * 1103515245u + 12345u;
            if ((h >> 16) % 3 != 0)
                values.push_back({section, key, qint32(h) >> (h % 17)});
        }
    }
    if (!values.empty() && (h & 1))
        values.push_back({values.front().section, values.front().key, -7});
    return values;
}

struct Line {
    QByteArrayView text;
    QByteArrayView end;
};

std::vector<Line> linesOf(QByteArrayView content)
{
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype end = pos;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < content.size())
            next += content.sliced(next).startsWith("\r\n") ? 2 : 1;
        lines.push_back({content.sliced(pos, end - pos), content.sliced(end, next - end)});
        pos = next;
    }
    return lines;
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// The name of a "key=value" line, folded, or nothing for any other line.
QString keyName(QByteArrayView text)
{
    text = trimmed(text);
    const qsizetype equals = text.indexOf('=');
    if (text.isEmpty() || text.front() == ';' || text.front() == '[' || equals < 0)
        return QString();
    return QString::fromUtf8(trimmed(text.first(equals))).toCaseFolded();
}

// Lines the save may have made: the written key lines and the headers of their sections.
struct Written {
    std::set<QByteArray> lines;

    bool contains(QByteArrayView text) const { return lines.count(text.toByteArray()) > 0; }
};

// Whether the lines after the save are the lines before it, in order and unchanged, with
// written lines put in between and key lines of written keys replaced by written lines.
class Alignment {
public:
    Alignment(const std::vector<Line>& before, const std::vector<Line>& after,
              const Written& written)
        : before_(before), after_(after), written_(written)
    {
    }

    bool holds() { return from(0, 0); }

private:
    bool sameEnd(std::size_t i, std::size_t j) const
    {
        // The last line may get the line end it lacked, when something follows it now.
        return after_[j].end == before_[i].end ||
               (i + 1 == before_.size() && before_[i].end.isEmpty());
    }

    bool from(std::size_t i, std::size_t j)
    {
        if (i == before_.size()) {
            for (; j < after_.size(); ++j) {
                if (!written_.contains(after_[j].text))
                    return false;
            }
            return true;
        }
        if (j == after_.size() || failed_.count({i, j}))
            return false;
        bool ok = after_[j].text == before_[i].text && sameEnd(i, j) && from(i + 1, j + 1);
        if (!ok && written_.contains(after_[j].text)) {
            ok = from(i, j + 1);  // a line put in
            const QString name = keyName(before_[i].text);
            if (!ok && !name.isEmpty() && name == keyName(after_[j].text) && sameEnd(i, j))
                ok = from(i + 1, j + 1);  // a key's line replaced
        }
        if (!ok)
            failed_.insert({i, j});
        return ok;
    }

    const std::vector<Line>& before_;
    const std::vector<Line>& after_;
    const Written& written_;
    std::set<std::pair<std::size_t, std::size_t>> failed_;
};

QByteArrayView withoutBom(QByteArrayView content)
{
    return content.startsWith("\xEF\xBB\xBF") ? content.sliced(3) : content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<IniValue> values = valuesFor(content);

    const Document loaded(content);
    const QByteArray saved = loaded.withValues(values);
    const Document reloaded(saved);

    // Every value written reads back; the last one where a key was written twice.
    Written written;
    for (const IniValue& v : values) {
        QString last;
        for (const IniValue& w : values) {
            if (w.section == v.section && w.key == v.key)
                last = QString::number(w.value);
        }
        require(reloaded.value(v.section, v.key) == last);
        written.lines.insert((v.key + QLatin1Char('=') + QString::number(v.value)).toUtf8());
        written.lines.insert('[' + v.section.toUtf8() + ']');
    }
    // Every key not written reads as it did.
    for (const QString& section : Sections) {
        for (const QString& key : Keys) {
            const bool wasWritten =
                std::any_of(values.begin(), values.end(), [&](const IniValue& v) {
                    return v.section == section && v.key == key;
                });
            if (!wasWritten)
                require(reloaded.value(section, key) == loaded.value(section, key));
        }
    }
    // Every other line comes through byte for byte, the byte order mark too.
    require(content.startsWith("\xEF\xBB\xBF") == saved.startsWith("\xEF\xBB\xBF"));
    const std::vector<Line> before = linesOf(withoutBom(content));
    const std::vector<Line> after = linesOf(withoutBom(saved));
    require(Alignment(before, after, written).holds());
    // Saving the same values again changes nothing.
    require(reloaded.withValues(values) == saved);
    return 0;
}
