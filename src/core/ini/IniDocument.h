#pragma once
// The rules of the classic private-profile (INI) service over the bytes of a file, so they
// can be checked (and fuzzed) without touching the disk.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace ini {

// One value of a batch write: a number, or a text where one is given (one line, written
// as it stands).
struct IniValue {
    QString section;
    QString key;
    int value;
    std::optional<QString> text{};
};

// The rules themselves, over the bytes of a file, so they can be checked (and fuzzed)
// without touching the disk.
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
// for.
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
    // The same change made to the document's own bytes, in their memory when no other
    // copy shares them; whether anything changed.
    bool setValues(std::span<const IniValue> values);

    const QByteArray& content() const { return content_; }

private:
    QByteArray content_;
};

// One line of a file as the rules see it, for readers that take every line in turn.
struct Entry {
    enum Kind { Section, Key, Other };
    int number = 0;  // counted from 1; CRLF, LF and a lone CR each end a line
    Kind kind = Other;  // Other: neither a section's header nor key=value
    QByteArray name;  // a section's or key's name, without the blanks around it
    QByteArray value;  // a key's value as it stands after "=" (valueText() cleans it)
};

// The file's lines that are neither blank nor comments, in order.
std::vector<Entry> entries(QByteArrayView content);
// A value's text as a read gives it: blanks around it and one pair of quotes taken off,
// at most MaxValueLength characters.
QString valueText(QStringView raw);

// Single reads and writes, each a pass of its own.
QString readValue(QByteArrayView content, const QString& section, const QString& key);
QByteArray withValue(QByteArrayView content, const QString& section, const QString& key, int value);

// The value as a signed 32-bit integer ("0x1F", "$1F", "-12", " +7"); nothing when the
// text is empty, not a number, or out of range.
std::optional<int> toInteger(const QString& text);

}  // namespace ini
