#include "ini/IniDocument.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <map>

// The file is handled as bytes: lines are found by their ends (CRLF, LF or a lone CR) and
// only the lines a write touches are changed, so comments, unknown keys, other sections,
// odd line ends and even invalid UTF-8 survive a save exactly as the user left them.
// Names are compared after decoding them as UTF-8; the bytes that give a line its shape
// (blanks, ";", "[", "]", "=") are ASCII and so the same in the bytes as in the text.

namespace ini {

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF");
constexpr QByteArrayView Crlf("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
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

// A name as names are compared: decoded as UTF-8 and case folded.
QString folded(QByteArrayView name)
{
    return QString::fromUtf8(name).toCaseFolded();
}

// One line of the content as the rules see it.
struct Line {
    int number;  // counted from 1
    qsizetype begin;
    qsizetype end;  // where its text ends, before the line end
    qsizetype next;  // where the next line begins
    Entry::Kind kind;
    QByteArrayView name;  // a section's or key's name without the blanks around it;
                          // an Other line's whole text
    QByteArrayView value;  // a key's value as it stands after "="
};

// Calls visit(line) for each line that is neither blank nor a comment, in order.
template <typename Visit>
void forEachLine(QByteArrayView content, Visit visit)
{
    // The next LF from where the line starts, or the content's end: kept from line to line,
    // so that a file of lone CRs is searched for it once, not once a line.
    qsizetype lf = -1;
    qsizetype pos = content.startsWith(Bom) ? Bom.size() : 0;
    for (int number = 1; pos < content.size(); ++number) {
        if (lf < pos) {
            lf = content.indexOf('\n', pos);
            lf = lf < 0 ? content.size() : lf;
        }
        const qsizetype cr = content.first(lf).indexOf('\r', pos);
        const qsizetype end = cr < 0 ? lf : cr;
        qsizetype next = end;
        if (next < content.size())
            next += content.sliced(next).startsWith(Crlf) ? 2 : 1;
        Line line{number, pos, end, next, Entry::Other, {}, {}};
        pos = next;
        const QByteArrayView text = trimBlanks(content.sliced(line.begin, line.end - line.begin));
        if (text.isEmpty() || text.front() == ';')
            continue;
        const qsizetype close = text.front() == '[' ? text.indexOf(']') : -1;
        const qsizetype equals = text.front() == '[' ? -1 : text.indexOf('=');
        if (close > 0) {
            line.kind = Entry::Section;
            line.name = trimBlanks(text.sliced(1, close - 1));
        } else if (equals >= 0) {
            line.kind = Entry::Key;
            line.name = trimBlanks(text.first(equals));
            line.value = text.sliced(equals + 1);
        } else
            line.name = text;
        visit(line);
    }
}

// The number the name has, or `number` as its new one.
std::size_t numberOf(QHash<QString, std::size_t>& numbers, const QString& name, std::size_t number)
{
    const auto it = numbers.constFind(name);
    if (it != numbers.cend())
        return *it;
    numbers.insert(name, number);
    return number;
}

// Where the keys asked for are, from one pass over the content.
struct Places {
    std::vector<std::size_t> sectionOf;  // by key: its section's number
    std::vector<std::size_t> firstAsked;  // by key: the first key asked of that name
    std::vector<std::optional<Line>> lastInSection;  // by section: its last line that is
                                                     // neither blank nor comment, or its header
    std::vector<std::optional<Line>> keyLine;  // by first key asked: its first line in its section
};

Places locate(QByteArrayView content, std::span<const IniKey> keys)
{
    // The names asked for, numbered: the sections, and the keys of each section.
    QHash<QString, std::size_t> sections;
    std::vector<QHash<QString, std::size_t>> keysOf;  // by section
    Places places;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::size_t section =
            numberOf(sections, folded(keys[i].section.toUtf8()), sections.size());
        keysOf.resize(sections.size());
        places.sectionOf.push_back(section);
        places.firstAsked.push_back(numberOf(keysOf[section], folded(keys[i].key.toUtf8()), i));
    }
    places.lastInSection.resize(sections.size());
    places.keyLine.resize(keys.size());

    constexpr std::size_t NoSection = std::size_t(-1);
    std::size_t current = NoSection;  // the section asked for that the last header began
    forEachLine(content, [&](const Line& line) {
        if (line.kind == Entry::Section) {
            // Only the first section of a name counts; keys under a later one are not read.
            const auto it = sections.constFind(folded(line.name));
            current = it != sections.cend() && !places.lastInSection[*it] ? *it : NoSection;
        }
        if (current == NoSection)
            return;
        places.lastInSection[current] = line;
        if (line.kind != Entry::Key)
            return;
        const auto it = keysOf[current].constFind(folded(line.name));
        if (it != keysOf[current].cend() && !places.keyLine[*it])
            places.keyLine[*it] = line;
    });
    return places;
}

// The lines headed for one section, each key once (the last value given wins), in the
// order their keys first came.
struct NewLines {
    QString section;  // as the first value for it names it
    std::vector<std::pair<std::size_t, QByteArray>> lines;  // by the key's number

    void add(std::size_t key, QByteArray line)
    {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const auto& added) { return added.first == key; });
        if (it != lines.end())
            it->second = std::move(line);
        else
            lines.emplace_back(key, std::move(line));
    }
};

}  // namespace

Document::Document(QByteArray content) : content_(std::move(content))
{
}

std::vector<QString> Document::values(std::span<const IniKey> keys) const
{
    const Places places = locate(content_, keys);
    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<Line>& line = places.keyLine[places.firstAsked[i]];
        texts.push_back(line ? cleanValue(QString::fromUtf8(line->value)) : QString());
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
    Document changed(*this);
    changed.setValues(values);
    return changed.content_;
}

bool Document::setValues(std::span<const IniValue> values)
{
    std::vector<IniKey> keys;
    keys.reserve(values.size());
    for (const IniValue& v : values)
        keys.push_back({v.section, v.key});
    const Places places = locate(content_, keys);

    // Each change replaces the bytes from `where` to `end` by `text`; new lines at the end
    // of a section that exists replace nothing.
    struct Change {
        qsizetype end;
        QByteArray text;
    };
    std::map<qsizetype, Change> changes;  // by where
    std::map<std::size_t, NewLines> added;  // by section
    for (std::size_t i = 0; i < values.size(); ++i) {
        const IniValue& v = values[i];
        const QByteArray keyLine =
            (v.key + QLatin1Char('=') + v.text.value_or(QString::number(v.value))).toUtf8();
        const std::size_t key = places.firstAsked[i];
        if (const std::optional<Line>& line = places.keyLine[key]) {
            if (QByteArrayView(content_).sliced(line->begin, line->end - line->begin) == keyLine)
                changes.erase(line->begin);  // the line says this already
            else
                changes[line->begin] = {line->end, keyLine};
        } else {
            NewLines& lines = added[places.sectionOf[i]];
            if (lines.lines.empty())
                lines.section = v.section;
            lines.add(key, keyLine);
        }
    }
    if (changes.empty() && added.empty())
        return false;

    // New lines take the file's first line end; the last line gets one when something
    // comes after it.
    const QByteArrayView c(content_);
    const qsizetype start = c.startsWith(Bom) ? Bom.size() : 0;
    const auto firstEnd = std::find_if(c.begin() + start, c.end(), isLineEnd);
    const QByteArray lineEnd =
        firstEnd == c.end() || c.sliced(firstEnd - c.begin()).startsWith(Crlf)
            ? Crlf.toByteArray()
            : QByteArray(1, *firstEnd);
    bool endsOpen = c.size() > start && !isLineEnd(c.back());
    QByteArray newSections;
    for (const auto& [section, lines] : added) {
        const std::optional<Line>& last = places.lastInSection[section];
        QByteArray text;
        if (!last) {
            text += '[' + lines.section.toUtf8() + ']' + lineEnd;
            for (const auto& [key, line] : lines.lines)
                text += line + lineEnd;
            newSections += text;
            continue;
        }
        if (last->next == last->end) {  // the file's last line, without a line end
            text += lineEnd;
            endsOpen = false;
        }
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            text += lines.lines[i].second;
            // A lone CR just before a LF would make one line end of the two and swallow
            // the line that follows.
            const bool joinsNext = i + 1 == lines.lines.size() && lineEnd == "\r" &&
                                   last->next < c.size() && c[last->next] == '\n';
            text += joinsNext ? Crlf : lineEnd;
        }
        changes[last->next] = {last->next, text};
    }
    if (endsOpen && !newSections.isEmpty())
        newSections.prepend(lineEnd);

    // From the last change to the first, so that each leaves the places of those before it
    // as they were; in room made once, so that the bytes are copied at most once (none
    // when the document alone holds them and has room).
    qsizetype size = content_.size();
    qsizetype room = size;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        size += it->second.text.size() - (it->second.end - it->first);
        room = std::max(room, size);
    }
    content_.reserve(std::max(room, size + newSections.size()));
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        content_.replace(it->first, it->second.end - it->first, it->second.text);
    content_ += newSections;
    return true;
}

std::vector<Entry> entries(QByteArrayView content)
{
    std::vector<Entry> found;
    forEachLine(content, [&](const Line& line) {
        found.push_back(
            {line.number, line.kind, line.name.toByteArray(), line.value.toByteArray()});
    });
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
