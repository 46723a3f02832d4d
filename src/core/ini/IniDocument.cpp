#include "ini/IniDocument.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#include <map>

// The file is handled as bytes: lines are found by their ends (CRLF, LF or a lone CR) and
// only the lines a write touches are changed, so comments, unknown keys, other sections,
// odd line ends and even invalid UTF-8 survive a save exactly as the user left them.
// Names are compared after decoding them as UTF-8; the bytes that give a line its shape
// (blanks, ";", "[", "]", "=") are ASCII and so the same in the bytes as in the text.

namespace ini {

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF");
const QByteArray Crlf("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The same trimming on a stretch of the bytes.
void trimBlanks(QByteArrayView content, qsizetype& begin, qsizetype& end)
{
    while (begin < end && isBlank(content[begin]))
        ++begin;
    while (end > begin && isBlank(content[end - 1]))
        --end;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

QString cleanValue(QStringView raw)
{
    QStringView value = trimBlanks(raw);
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), MaxValueLength)).toString();
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Puts the value under the key unless the key is there already; the value under the key,
// and whether it was put there.
template <typename K, typename T>
std::pair<T, bool> insertFirst(QHash<K, T>& hash, const K& key, T value)
{
    auto it = hash.find(key);
    const bool added = it == hash.end();
    if (added)
        it = hash.insert(key, std::move(value));
    return {*it, added};
}

// A name as names are compared: its case-folded text (held elsewhere), and for a key its
// section's number.
struct Name {
    std::size_t section;  // a key's section, by number; NoSection for a section's own name
    QByteArrayView text;

    friend bool operator==(const Name& a, const Name& b)
    {
        return a.section == b.section && a.text == b.text;
    }
};
constexpr std::size_t NoSection = std::size_t(-1);

size_t qHash(const Name& name, size_t seed)
{
    return qHashMulti(seed, name.section, name.text);
}

// The name's text in the form Name compares: ASCII letters lowered, other text case
// folded. A name that is already so (most are) is taken as it stands; otherwise the
// folded text goes into `buffer`, whose room is reused line after line, so a pass over a
// large file allocates next to nothing.
QByteArrayView folded(QByteArrayView name, QByteArray& buffer)
{
    if (!isAscii(name)) {
        buffer = QString::fromUtf8(name).toCaseFolded().toUtf8();
        return buffer;
    }
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (std::none_of(name.begin(), name.end(), isUpper))
        return name;
    buffer.resize(name.size());
    std::transform(name.begin(), name.end(), buffer.begin(),
                   [&](char c) { return isUpper(c) ? char(c - 'A' + 'a') : c; });
    return buffer;
}

// A name asked for, folded into storage of its own.
QByteArray comparable(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    QByteArray buffer;
    return folded(bytes, buffer).toByteArray();
}

// The values headed for one section, each key once (the last value given wins), in the
// order their keys first came.
struct NewLines {
    QHash<std::size_t, std::size_t> byKey;  // key number -> line
    std::vector<QByteArray> lines;

    void add(std::size_t key, QByteArray line)
    {
        const auto [at, added] = insertFirst(byKey, key, lines.size());
        if (added)
            lines.push_back(std::move(line));
        else
            lines[at] = std::move(line);
    }
};

}  // namespace

Document::Document(QByteArray content) : content_(std::move(content))
{
    const QByteArrayView c(content_);
    start_ = c.startsWith(Bom) ? Bom.size() : 0;
    const auto isLineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
    const auto end = std::find_if(c.begin() + start_, c.end(), isLineEnd);
    if (end == c.end())
        lineEnd_ = Crlf;
    else if (*end == '\r' && end + 1 != c.end() && end[1] == '\n')
        lineEnd_ = Crlf;
    else
        lineEnd_ = QByteArray(1, *end);
    endsOpen_ = c.size() > start_ && c.back() != '\r' && c.back() != '\n';
}

Document::Places Document::locate(std::span<const IniKey> keys) const
{
    // The names asked for, numbered: sections, and keys by their section's number.
    std::vector<QByteArray> storage(2 * keys.size());  // the names' texts, never moved
    QHash<Name, std::size_t> sections;
    QHash<Name, std::size_t> asked;
    Places places;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        storage[2 * i] = comparable(keys[i].section);
        storage[2 * i + 1] = comparable(keys[i].key);
        const std::size_t number =
            insertFirst(sections, Name{NoSection, storage[2 * i]}, std::size_t(sections.size()))
                .first;
        places.sectionOf.push_back(number);
        places.firstAsked.push_back(insertFirst(asked, Name{number, storage[2 * i + 1]}, i).first);
    }
    places.lastInSection.resize(sections.size());
    places.keyLine.resize(keys.size());
    places.valueBegin.resize(keys.size());
    places.valueEnd.resize(keys.size());

    const QByteArrayView c(content_);
    const qsizetype size = c.size();
    std::size_t current = NoSection;  // the section asked for that the last header began
    QByteArray buffer;
    // Where the next CR and the next LF are, found with memchr: a long line costs little.
    qsizetype cr = -1;
    qsizetype lf = -1;
    const auto find = [&](char wanted, qsizetype from) {
        const void* at = std::memchr(c.data() + from, wanted, size_t(size - from));
        return at ? static_cast<const char*>(at) - c.data() : size;
    };
    for (qsizetype pos = start_; pos < size;) {
        if (cr < pos)
            cr = find('\r', pos);
        if (lf < pos)
            lf = find('\n', pos);
        const qsizetype end = std::min(cr, lf);
        qsizetype next = end;
        if (next < size)
            next += (c[next] == '\r' && next + 1 < size && c[next + 1] == '\n') ? 2 : 1;
        const Line line{pos, end, next};
        pos = next;

        qsizetype begin = line.begin;
        qsizetype textEnd = line.end;
        trimBlanks(c, begin, textEnd);
        if (begin == textEnd || c[begin] == ';')
            continue;  // blank lines and comments belong to no section
        if (c[begin] == '[') {
            const qsizetype close = c.sliced(begin, textEnd - begin).indexOf(']');
            if (close > 0) {
                qsizetype nameBegin = begin + 1;
                qsizetype nameEnd = begin + close;
                trimBlanks(c, nameBegin, nameEnd);
                // Only the first section of a name counts; keys under a later one are not read.
                const auto it = sections.constFind(
                    Name{NoSection, folded(c.sliced(nameBegin, nameEnd - nameBegin), buffer)});
                current = it != sections.cend() && !places.lastInSection[*it] ? *it : NoSection;
                if (current != NoSection)
                    places.lastInSection[current] = line;
                continue;
            }
        }
        if (current == NoSection)
            continue;
        places.lastInSection[current] = line;
        if (c[begin] == '[')
            continue;  // a "[" without "]" is no key, whatever follows
        const qsizetype equals = c.sliced(begin, textEnd - begin).indexOf('=');
        if (equals < 0)
            continue;
        qsizetype nameBegin = begin;
        qsizetype nameEnd = begin + equals;
        trimBlanks(c, nameBegin, nameEnd);
        const auto it = asked.constFind(
            Name{current, folded(c.sliced(nameBegin, nameEnd - nameBegin), buffer)});
        if (it != asked.cend() && !places.keyLine[*it]) {
            places.keyLine[*it] = line;
            places.valueBegin[*it] = begin + equals + 1;
            places.valueEnd[*it] = textEnd;
        }
    }
    return places;
}

std::vector<QString> Document::values(std::span<const IniKey> keys) const
{
    const Places places = locate(keys);
    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::size_t first = places.firstAsked[i];
        if (!places.keyLine[first]) {
            texts.emplace_back();
            continue;
        }
        const QByteArrayView raw = QByteArrayView(content_).sliced(
            places.valueBegin[first], places.valueEnd[first] - places.valueBegin[first]);
        texts.push_back(cleanValue(QString::fromUtf8(raw)));
    }
    return texts;
}

QString Document::value(const QString& section, const QString& key) const
{
    const IniKey one{section, key};
    return values({&one, 1}).front();
}

QByteArray Document::withValues(std::span<const IniValue> values) const
{
    // Sort the values into replaced lines, lines added to sections that exist, and new
    // sections; then copy the content once, making the changes on the way.
    std::vector<IniKey> keys;
    keys.reserve(values.size());
    for (const IniValue& v : values)
        keys.push_back({v.section, v.key});
    const Places places = locate(keys);

    std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced;  // text begin -> (end, text)
    std::map<std::size_t, NewLines> added;  // by section number
    std::vector<std::pair<QString, NewLines>> newSections;
    QHash<std::size_t, std::size_t> newSectionIndex;  // by section number
    for (std::size_t i = 0; i < values.size(); ++i) {
        const IniValue& v = values[i];
        const QByteArray keyLine = (v.key + QLatin1Char('=') + QString::number(v.value)).toUtf8();
        const std::size_t key = places.firstAsked[i];
        const std::size_t section = places.sectionOf[i];
        if (const std::optional<Line>& line = places.keyLine[key]) {
            if (QByteArrayView(content_).sliced(line->begin, line->end - line->begin) == keyLine)
                replaced.erase(line->begin);  // the line says this already
            else
                replaced[line->begin] = {line->end, keyLine};
        } else if (places.lastInSection[section])
            added[section].add(key, keyLine);
        else {
            const auto [at, isNew] = insertFirst(newSectionIndex, section, newSections.size());
            if (isNew)
                newSections.emplace_back(v.section, NewLines{});
            newSections[at].second.add(key, keyLine);
        }
    }

    struct Edit {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };
    if (replaced.empty() && added.empty() && newSections.empty())
        return content_;  // nothing to change: the same bytes, not a copy
    std::vector<Edit> edits;
    for (auto& [begin, change] : replaced)
        edits.push_back({begin, change.first, std::move(change.second)});
    const QByteArrayView c(content_);
    bool endsOpen = endsOpen_;
    for (const auto& [index, lines] : added) {
        const Line& last = *places.lastInSection[index];
        QByteArray text;
        if (last.next == last.end) {  // the file's last line, without a line end
            text += lineEnd_;
            endsOpen = false;
        }
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            text += lines.lines[i];
            // A lone CR just before a LF would make one line end of the two and swallow
            // the line that follows.
            const bool joinsNext = i + 1 == lines.lines.size() && lineEnd_ == "\r" &&
                                   last.next < c.size() && c[last.next] == '\n';
            text += joinsNext ? Crlf : lineEnd_;
        }
        edits.push_back({last.next, last.next, std::move(text)});
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.begin < b.begin; });

    QByteArray result;
    result.reserve(content_.size() + 64 * qsizetype(values.size()));
    qsizetype pos = 0;
    for (const Edit& edit : edits) {
        result += c.sliced(pos, edit.begin - pos);
        result += edit.text;
        pos = edit.end;
    }
    result += c.sliced(pos);
    if (endsOpen && !newSections.empty())
        result += lineEnd_;
    for (const auto& [name, lines] : newSections) {
        result += '[' + name.toUtf8() + ']' + lineEnd_;
        for (const QByteArray& line : lines.lines)
            result += line + lineEnd_;
    }
    return result;
}

std::vector<Entry> entries(QByteArrayView content)
{
    std::vector<Entry> found;
    qsizetype pos = content.startsWith(Bom) ? Bom.size() : 0;
    for (int number = 1; pos < content.size(); ++number) {
        qsizetype end = pos;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < content.size())
            next +=
                (content[next] == '\r' && next + 1 < content.size() && content[next + 1] == '\n')
                    ? 2
                    : 1;
        qsizetype begin = pos;
        qsizetype textEnd = end;
        pos = next;
        trimBlanks(content, begin, textEnd);
        if (begin == textEnd || content[begin] == ';')
            continue;
        const QByteArrayView text = content.sliced(begin, textEnd - begin);
        Entry entry;
        entry.number = number;
        const qsizetype close = text.indexOf(']');
        const qsizetype equals = text.indexOf('=');
        if (text.front() == '[' && close > 0) {
            qsizetype nameBegin = 1;
            qsizetype nameEnd = close;
            trimBlanks(text, nameBegin, nameEnd);
            entry.kind = Entry::Section;
            entry.name = text.sliced(nameBegin, nameEnd - nameBegin).toByteArray();
        } else if (text.front() != '[' && equals >= 0) {
            qsizetype nameEnd = equals;
            qsizetype nameBegin = 0;
            trimBlanks(text, nameBegin, nameEnd);
            entry.kind = Entry::Key;
            entry.name = text.first(nameEnd).toByteArray();
            entry.value = text.sliced(equals + 1).toByteArray();
        } else
            entry.name = text.toByteArray();
        found.push_back(std::move(entry));
    }
    return found;
}

QString valueText(QStringView raw)
{
    return cleanValue(raw);
}

QString readValue(QByteArrayView content, const QString& section, const QString& key)
{
    return Document(content.toByteArray()).value(section, key);
}

QByteArray withValue(QByteArrayView content, const QString& section, const QString& key, int value)
{
    const IniValue one{section, key, value};
    return Document(content.toByteArray()).withValues({&one, 1});
}

std::optional<int> toInteger(const QString& input)
{
    QString text = input;
    if (text.size() > 2 && text[0] == QLatin1Char('0') &&
        (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
        text = QLatin1Char('$') + text.sliced(2);

    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    const bool hex = i < text.size() && text[i] == QLatin1Char('$');
    if (hex)
        ++i;
    if (i == text.size())
        return std::nullopt;

    // Hexadecimal numbers are bit patterns up to 32 bits; decimal ones must fit the range.
    const int base = hex ? 16 : 10;
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    quint32 bits = static_cast<quint32>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<qint32>(bits);
}

}  // namespace ini
