#pragma once
// A private-profile (INI) file: integers read and written by section and key, with the
// rules of the classic private-profile service (see IniFile.cpp).

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a batch write.
struct IniValue {
    QString section;
    QString key;
    int value;
};

// The rules themselves, over the bytes of a file, so they can be checked (and fuzzed)
// without touching the disk.
namespace ini {

// Longest value text a read gives; the rest of a longer value is ignored.
inline constexpr qsizetype MaxValueLength = 2047;

// Largest file read or rewritten: far above any real profile, small enough that a file
// that never ends (a link to a device) cannot exhaust memory.
inline constexpr qint64 MaxFileSize = qint64(64) << 20;

// A key by its section.
struct IniKey {
    QString section;
    QString key;
};

// A file's bytes and the rules over them. Every read of a batch of keys, and every write
// of a batch of values, is one pass over the bytes that looks only for the keys asked
// for, so its cost grows with the file's size and nothing else.
class Document {
public:
    explicit Document(QByteArray content);

    // The text of the first key of that name in the first section of that name, for each
    // key; empty when the section or the key is missing.
    std::vector<QString> values(std::span<const IniKey> keys) const;
    QString value(const QString& section, const QString& key) const;

    // The content with each "key=value" written into its section, in order: a key's first
    // line replaced where it stands, or a new line at the end of its section, or a new
    // section at the end. All other bytes stay as they were.
    QByteArray withValues(std::span<const IniValue> values) const;

private:
    struct Line {
        qsizetype begin;
        qsizetype end;  // end of the text
        qsizetype next;  // after the line end
    };
    // Where the keys asked for are.
    struct Places {
        std::vector<std::size_t> sectionOf;  // by key: its section's number
        std::vector<std::size_t> firstAsked;  // by key: the first key asked of that name
        std::vector<std::optional<Line>> lastInSection;  // by section: its last line that is
                                                         // neither blank nor comment, or its header
        std::vector<std::optional<Line>> keyLine;  // by key: its first line in its section
        std::vector<qsizetype> valueBegin;  // by key, where found
        std::vector<qsizetype> valueEnd;
    };

    Places locate(std::span<const IniKey> keys) const;

    QByteArray content_;
    qsizetype start_ = 0;  // after a byte order mark
    QByteArray lineEnd_;  // the file's first line end, given to new lines
    bool endsOpen_ = false;  // the last line has no line end
};

// Single reads and writes, each a pass of its own.
QString readValue(QByteArrayView content, const QString& section, const QString& key);
QByteArray withValue(QByteArrayView content, const QString& section, const QString& key, int value);

// The value as a signed 32-bit integer ("0x1F", "$1F", "-12", " +7"); nothing when the
// text is empty, not a number, or out of range.
std::optional<int> toInteger(const QString& text);

}  // namespace ini

// The store lives for one load or one save: the file is read once, at the first read,
// and what it held then serves every later read of the same store.
class IniFile {
public:
    // The file at that path (a relative one is taken from the current folder). The path
    // as bytes is the file's name exactly as the system spells it, whatever its encoding.
    explicit IniFile(const QByteArray& nativePath);
    explicit IniFile(const QString& path);

    QString fileName() const;  // the full path, for people to read
    QByteArray nativePath() const { return path_; }

    // The key's value text; empty when the file, section or key is missing, or the file
    // cannot be read (no regular file, or larger than ini::MaxFileSize).
    QString readString(const QString& section, const QString& key) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // All the values in one pass over the file: each value's default going in, and what
    // the file says, where it says a number, coming out.
    void readIntegers(std::span<IniValue> values) const;

    // Each write replaces the whole file at once (a temporary file in the same folder,
    // synced, then renamed over it), creating the folder if needed; a file that already
    // holds the values is left untouched. Temporary files that killed writes left beside
    // the file are removed. A link is followed to
    // the file at the end of its chain, which is the one replaced; a file with several
    // hard links is rewritten in place so that it stays one file. Raises
    // IniWriteError("Unable to write to <full path>") and leaves the file as it was when
    // the value cannot be written.
    void writeInteger(const QString& section, const QString& key, int value);
    // All the values, in order, in one replacement of the file: either all of them reach
    // it or, on the error, none.
    void writeIntegers(std::span<const IniValue> values);

private:
    const ini::Document& document() const;

    std::string writeErrorText() const;

    QByteArray path_;
    mutable std::optional<ini::Document> document_;  // what the first read found
};

}  // namespace platform
