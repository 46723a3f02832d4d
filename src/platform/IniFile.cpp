#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is handled as bytes: lines are found by their ends (CRLF, LF or a lone CR) and
// only the lines a write touches are changed, so comments, unknown keys, other sections,
// odd line ends and even invalid UTF-8 survive a save exactly as the user left them.
// Names are compared after decoding them as UTF-8; the bytes that give a line its shape
// (blanks, ";", "[", "]", "=") are ASCII and so the same in the bytes as in the text.

namespace platform {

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

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A name as the hash compares it: ASCII is compared regardless of case as it stands,
// other text is case folded first.
QByteArray comparable(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    return isAscii(bytes) ? bytes : name.toCaseFolded().toUtf8();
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

// A name as names are compared: ASCII letters in any case (the hash and the comparison
// ignore it), other text case folded.
struct Name {
    std::size_t section;  // a key's section, by number; NoSection for a section's own name
    QByteArrayView text;
};
constexpr std::size_t NoSection = std::size_t(-1);

bool operator==(const Name& a, const Name& b)
{
    return a.section == b.section && a.text.size() == b.text.size() &&
           std::equal(a.text.begin(), a.text.end(), b.text.begin(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

size_t qHash(const Name& name, size_t seed)
{
    quint64 hash = 0xCBF29CE484222325ull ^ seed ^ (quint64(name.section) * 0x9E3779B97F4A7C15ull);
    for (char c : name.text)
        hash = (hash ^ uchar(asciiLower(c))) * 0x100000001B3ull;
    // The multiplications leave the low bits, which pick the bucket, poorly mixed.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return size_t(hash);
}

// The name's text in the form Name compares: the bytes themselves for ASCII, else the
// case-folded text, kept in the given storage.
QByteArrayView comparable(QByteArrayView name, QByteArray& storage)
{
    if (isAscii(name))
        return name;
    storage = QString::fromUtf8(name).toCaseFolded().toUtf8();
    return storage;
}

// Asks for large pages under a large buffer before it is filled: touching tens of
// megabytes page by page costs more than reading them.
void preferLargePages(QByteArray& buffer)
{
    constexpr qsizetype Large = qsizetype(4) << 20;
    if (buffer.capacity() < Large)
        return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(buffer.data()) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(buffer.data()) + quintptr(buffer.capacity())) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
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
    QByteArray folded;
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
                    Name{NoSection, comparable(c.sliced(nameBegin, nameEnd - nameBegin), folded)});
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
            Name{current, comparable(c.sliced(nameBegin, nameEnd - nameBegin), folded)});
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
    preferLargePages(result);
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

namespace {

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

QByteArray baseNameOf(const QByteArray& path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray absolute(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char* here = ::getcwd(nullptr, 0);
    const QByteArray result = QByteArray(here ? here : "") + '/' + path;
    std::free(here);
    return result;
}

// The folder and the ones above it, as far as they are missing.
bool makeFolders(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.first(slash);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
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

struct FileContent {
    enum Status { Missing, Read, Unreadable } status = Unreadable;
    QByteArray bytes;
    struct stat info {};
};

// Reads a regular file of at most MaxFileSize. The open never waits (a FIFO would wait
// for a writer forever) and anything but a regular file is refused before a byte is read.
FileContent readRegularFile(const QByteArray& path, int extraFlags)
{
    FileContent file;
    const int fd =
        ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extraFlags);
    if (fd < 0) {
        file.status = errno == ENOENT ? FileContent::Missing : FileContent::Unreadable;
        return file;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &file.info) != 0 || !S_ISREG(file.info.st_mode) ||
        file.info.st_size > ini::MaxFileSize)
        return file;

    // The size may change while reading; read to the end, but never past the limit.
    QByteArray bytes(qsizetype(file.info.st_size) + 1, Qt::Uninitialized);
    ini::preferLargePages(bytes);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > ini::MaxFileSize)
                return file;
            bytes.resize(std::min<qsizetype>(2 * total, ini::MaxFileSize + 1));
        }
        const ssize_t got =
            ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return file;
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(total);
    file.bytes = std::move(bytes);
    file.status = FileContent::Read;
    return file;
}

// The file a write changes: the end of the chain of links, so that a profile kept
// elsewhere (a dotfiles folder) and linked here is updated there and every link stays a
// link. Nothing when the chain cannot be followed (a loop, a folder that cannot be read).
struct Target {
    QByteArray path;
    bool exists = false;
    bool throughLink = false;
};

std::optional<Target> writeTarget(const QByteArray& path)
{
    Target target{path};
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(target.path.constData(), &status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.exists = true;
            return target;
        }
        QByteArray link(qsizetype(std::max<off_t>(status.st_size, 255)) + 1, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(target.path.constData(), link.data(), size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return std::nullopt;
        link.truncate(length);
        target.path = link.startsWith('/') ? link : folderOf(target.path) + '/' + link;
        target.throughLink = true;
    }
    return std::nullopt;
}

// Temporary files of this file's saves: "." + name + "." + six letters or digits.
bool isTemporaryOf(QByteArrayView entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix))
        return false;
    return std::all_of(entry.end() - 6, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes what saves killed part way left behind. A running save holds a lock on its
// temporary file for as long as it exists, so a file that can be locked belongs to no one.
// An empty one made a moment ago may be a save that has not locked it yet.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& name)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    const QByteArray prefix = '.' + name + '.';
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(QByteArrayView(entry->d_name), prefix))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd =
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                           (held.st_size > 0 || held.st_mtime < std::time(nullptr) - 10) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0
                           // still the file that was locked, not a new save's under the same name
                           && ::lstat(path.constData(), &named) == 0 &&
                           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (stale)
            ::unlink(path.constData());
        ::close(fd);
    }
}

void syncFolder(const QByteArray& folder)
{
    // Makes a rename last; the file is whole either way, so this is best effort.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces the file with the given bytes so that any failure, a full disk or a crash
// included, leaves either the old file or the new one: the bytes go to a temporary file
// in the same folder, are synced to the disk, and the temporary file is renamed over the
// old one.
bool replaceFile(const QByteArray& target, mode_t mode, QByteArrayView bytes)
{
    const QByteArray folder = folderOf(target);
    QByteArray temporary = folder + "/." + baseNameOf(target) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the file is renamed or removed: it tells later saves this one is running.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool done = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                      ::rename(temporary.constData(), target.constData()) == 0;
    if (!done)
        ::unlink(temporary.constData());
    ::close(fd);
    if (done)
        syncFolder(folder);
    return done;
}

// A file with several hard links cannot be replaced without splitting it from its other
// names, so it is rewritten where it is. The space is claimed first, so that a full disk
// fails before a byte of the file changes; the file is then written, cut to its new
// length and synced.
bool rewriteInPlace(const QByteArray& target, const struct stat& read, QByteArrayView bytes)
{
    const int fd =
        ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_dev != read.st_dev || status.st_ino != read.st_ino)
        return false;
    if (bytes.size() > status.st_size && ::fallocate(fd, 0, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the bytes where the file is: a new file made afresh, a hard-linked one rewritten
// in place so its links stay one file, any other replaced whole with its mode kept.
bool store(const QByteArray& path, const FileContent& current, QByteArrayView bytes)
{
    if (current.status != FileContent::Read)
        return replaceFile(path, newFileMode(), bytes);
    if (current.info.st_nlink > 1)
        return rewriteInPlace(path, current.info, bytes);
    return replaceFile(path, current.info.st_mode & 07777, bytes);
}

}  // namespace

IniFile::IniFile(const QByteArray& nativePath) : path_(absolute(nativePath))
{
}

IniFile::IniFile(const QString& path) : IniFile(QFile::encodeName(path))
{
}

QString IniFile::fileName() const
{
    return QFile::decodeName(path_);
}

const ini::Document& IniFile::document() const
{
    if (!document_) {
        // A file that cannot be read reads as an empty one: every key missing.
        FileContent file = readRegularFile(path_, 0);
        document_.emplace(file.status == FileContent::Read ? std::move(file.bytes) : QByteArray());
    }
    return *document_;
}

QString IniFile::readString(const QString& section, const QString& key) const
{
    return document().value(section, key);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return ini::toInteger(readString(section, key)).value_or(defaultValue);
}

void IniFile::readIntegers(std::span<IniValue> values) const
{
    std::vector<ini::IniKey> keys;
    keys.reserve(values.size());
    for (const IniValue& v : values)
        keys.push_back({v.section, v.key});
    const std::vector<QString> texts = document().values(keys);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i].value = ini::toInteger(texts[i]).value_or(values[i].value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    const IniValue one{section, key, value};
    writeIntegers({&one, 1});
}

void IniFile::writeIntegers(std::span<const IniValue> values)
{
    const std::optional<Target> target = writeTarget(path_);
    if (!target)
        throw IniWriteError(writeErrorText());
    // A link whose file is missing makes it, where the link says; only the program's own
    // folder is made when missing.
    if (!target->exists && !target->throughLink && !makeFolders(folderOf(target->path)))
        throw IniWriteError(writeErrorText());

    // A file that is there but cannot be read, is no regular file, or is too large must
    // not be replaced by one holding only these keys; a read-only one is left alone.
    const FileContent current = readRegularFile(target->path, O_NOFOLLOW);
    if (current.status == FileContent::Unreadable ||
        (current.status == FileContent::Read && ::access(target->path.constData(), W_OK) != 0))
        throw IniWriteError(writeErrorText());
    QByteArray content = ini::Document(current.bytes).withValues(values);

    removeStaleTemporaries(folderOf(target->path), baseNameOf(target->path));
    // A file that already says all this is left as it is: most saves change nothing, and
    // rewriting a large file costs time the user waits for.
    const bool unchanged = current.status == FileContent::Read &&
                           (content.isSharedWith(current.bytes) || content == current.bytes);
    if (!unchanged && !store(target->path, current, content))
        throw IniWriteError(writeErrorText());
    document_.emplace(std::move(content));
}

std::string IniFile::writeErrorText() const
{
    return QStringLiteral("Unable to write to %1").arg(fileName()).toStdString();
}

}  // namespace platform
