#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringView>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is handled as bytes: lines are found by their ends (CRLF, LF or a lone CR) and
// only the lines a write touches are changed, so comments, unknown keys, other sections,
// odd line ends and even invalid UTF-8 survive a save exactly as the user left them.
// Names are compared after decoding each line as UTF-8.

namespace platform {

namespace ini {

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF");
constexpr QByteArrayView Crlf("\r\n");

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

bool sameName(QStringView written, const QString& wanted)
{
    return written.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where one line sits in the content: its text, then its line end (possibly none).
struct LineSpan {
    qsizetype begin;
    qsizetype end;   // end of the text
    qsizetype next;  // after the line end
};

std::vector<LineSpan> splitLines(QByteArrayView content)
{
    std::vector<LineSpan> lines;
    qsizetype pos = content.startsWith(Bom) ? Bom.size() : 0;
    while (pos < content.size()) {
        qsizetype end = pos;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < content.size())
            next += content.sliced(next).startsWith(Crlf) ? 2 : 1;
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct Line {
    LineSpan span;
    LineKind kind = LineKind::Other;
    QString name;      // section or key name
    QString rawValue;  // what follows the first "=" of a key
};

Line parseLine(QByteArrayView content, LineSpan span)
{
    Line line;
    line.span = span;
    const QString decoded = QString::fromUtf8(content.sliced(span.begin, span.end - span.begin));
    const QStringView text = trimBlanks(decoded);
    if (text.isEmpty()) {
        line.kind = LineKind::Blank;
    } else if (text.startsWith(QLatin1Char(';'))) {
        line.kind = LineKind::Comment;
    } else if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.sliced(1, close - 1)).toString();
        }
    } else if (const qsizetype equals = text.indexOf(QLatin1Char('=')); equals >= 0) {
        line.kind = LineKind::Key;
        line.name = trimBlanks(text.first(equals)).toString();
        line.rawValue = text.sliced(equals + 1).toString();
    }
    return line;
}

// Where a key is, or where it would go, in the content.
struct Place {
    std::vector<LineSpan> lines;
    std::optional<std::size_t> section;  // the first section of that name
    std::optional<std::size_t> key;      // the first line of that key within it
    std::size_t lastInSection = 0;       // its last line that is neither blank nor comment
    QString value;                       // the key's raw value text, when found
};

Place locate(QByteArrayView content, const QString& section, const QString& key)
{
    Place place;
    place.lines = splitLines(content);
    for (std::size_t i = 0; i < place.lines.size(); ++i) {
        const Line line = parseLine(content, place.lines[i]);
        if (line.kind == LineKind::Section) {
            if (place.section)
                break;  // the first section of a name is the one that counts
            if (sameName(line.name, section)) {
                place.section = i;
                place.lastInSection = i;
            }
            continue;
        }
        if (!place.section || line.kind == LineKind::Blank || line.kind == LineKind::Comment)
            continue;
        place.lastInSection = i;
        if (line.kind == LineKind::Key && !place.key && sameName(line.name, key)) {
            place.key = i;
            place.value = line.rawValue;
        }
    }
    return place;
}

QString cleanValue(QStringView raw)
{
    QStringView value = trimBlanks(raw);
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), MaxValueLength)).toString();
}

// The line end new lines get: the file's own, or CRLF for a file that has none yet.
QByteArray lineEndOf(QByteArrayView content, const std::vector<LineSpan>& lines)
{
    for (const LineSpan& line : lines) {
        if (line.next > line.end)
            return content.sliced(line.end, line.next - line.end).toByteArray();
    }
    return Crlf.toByteArray();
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

} // namespace

QString readValue(QByteArrayView content, const QString& section, const QString& key)
{
    const Place place = locate(content, section, key);
    return place.key ? cleanValue(place.value) : QString();
}

std::optional<int> toInteger(const QString& input)
{
    QString text = input;
    if (text.size() > 2 && text[0] == QLatin1Char('0')
        && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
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

QByteArray withValue(QByteArrayView content, const QString& section, const QString& key,
                     const QString& value)
{
    const Place place = locate(content, section, key);
    const QByteArray lineEnd = lineEndOf(content, place.lines);
    const QByteArray keyLine = (key + QLatin1Char('=') + value).toUtf8();
    QByteArray result = content.toByteArray();

    if (place.key) {
        const LineSpan& line = place.lines[*place.key];
        return result.replace(line.begin, line.end - line.begin, keyLine);
    }
    if (place.section) {
        const LineSpan& last = place.lines[place.lastInSection];
        const QByteArray missingEnd = last.next == last.end ? lineEnd : QByteArray();
        return result.insert(last.next, missingEnd + keyLine + lineEnd);
    }
    if (!place.lines.empty() && place.lines.back().next == place.lines.back().end)
        result += lineEnd;
    result += '[' + section.toUtf8() + ']' + lineEnd + keyLine + lineEnd;
    return result;
}

} // namespace ini

namespace {

QString placeFile(const QString& fileName)
{
    if (fileName.contains(QLatin1Char('/')))
        return QFileInfo(fileName).absoluteFilePath();
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir(config).absoluteFilePath(QStringLiteral("brivelo/") + fileName);
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// The target of a link, so that a profile kept elsewhere and linked here stays a link.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// Replaces the file with the given bytes so that any failure, a full disk or a crash
// included, leaves either the old file or the new one: the bytes go to a temporary file
// in the same folder, are synced to the disk, and the temporary file is renamed over the
// old one. A file that exists and is not writable, or is no file, is refused.
bool replaceFile(const QString& path, QByteArrayView bytes)
{
    const QString target = resolvedTarget(path);
    const QFileInfo info(target);
    const QByteArray targetName = QFile::encodeName(target);
    mode_t mode = 0666;
    if (info.exists()) {
        struct stat status {};
        if (::stat(targetName.constData(), &status) != 0 || !S_ISREG(status.st_mode)
            || ::access(targetName.constData(), W_OK) != 0)
            return false;
        mode = status.st_mode & 07777;
    } else {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.")
                                             + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), targetName.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // Make the rename itself last; the file is whole either way, so this is best effort.
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : path_(placeFile(fileName))
{
}

QString IniFile::fileName() const
{
    return path_;
}

const QByteArray& IniFile::content() const
{
    if (!content_) {
        QFile file(path_);
        content_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return *content_;
}

QString IniFile::readString(const QString& section, const QString& key) const
{
    return ini::readValue(content(), section, key);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return ini::toInteger(readString(section, key)).value_or(defaultValue);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    const IniValue one{section, key, value};
    writeIntegers({&one, 1});
}

void IniFile::writeIntegers(std::span<const IniValue> values)
{
    // A file that is there but cannot be read must not be replaced by one holding only
    // these keys.
    QByteArray content;
    if (QFileInfo::exists(path_)) {
        QFile current(path_);
        if (!current.open(QIODevice::ReadOnly))
            throw IniWriteError(writeErrorText());
        content = current.readAll();
        if (current.error() != QFileDevice::NoError)
            throw IniWriteError(writeErrorText());
    }
    for (const IniValue& v : values)
        content = ini::withValue(content, v.section, v.key, QString::number(v.value));
    if (!replaceFile(path_, content))
        throw IniWriteError(writeErrorText());
    content_ = std::move(content);
}

std::string IniFile::writeErrorText() const
{
    return QStringLiteral("Unable to write to %1").arg(path_).toStdString();
}

} // namespace platform
