#pragma once
// A private-profile (INI) file: integers read and written by section and key, with the
// rules of the classic private-profile service (see IniFile.cpp).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace platform {

class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rules themselves, over the bytes of a file, so they can be checked (and fuzzed)
// without touching the disk.
namespace ini {

// Longest value text a read gives; the rest of a longer value is ignored.
inline constexpr qsizetype MaxValueLength = 2047;

// The text of the first key of that name in the first section of that name; empty when
// the section or the key is missing.
QString readValue(QByteArrayView content, const QString& section, const QString& key);

// The value as a signed 32-bit integer ("0x1F", "$1F", "-12", " +7"); nothing when the
// text is empty, not a number, or out of range.
std::optional<int> toInteger(const QString& text);

// The content with "key=value" written into the section: the key's first line replaced
// where it stands, or a new line at the end of the section, or a new section at the end.
// All other bytes stay as they were.
QByteArray withValue(QByteArrayView content, const QString& section, const QString& key,
                     const QString& value);

} // namespace ini

// One value of a batch write.
struct IniValue {
    QString section;
    QString key;
    int value;
};

// The store lives for one load or one save: the file is read once, at the first read, and
// what it held then serves every later read of the same store.
class IniFile {
public:
    // A bare file name is placed in the user's configuration folder,
    // $XDG_CONFIG_HOME/brivelo/ (by default ~/.config/brivelo/); a path is used as it is.
    explicit IniFile(const QString& fileName);

    QString fileName() const;  // the full path

    // The key's value text; empty when the file, section or key is missing or unreadable.
    QString readString(const QString& section, const QString& key) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Each write replaces the whole file at once (a temporary file in the same folder,
    // synced, then renamed over it), creating the folder if needed. Raises
    // IniWriteError("Unable to write to <full path>") and leaves the file as it was
    // when the value cannot be written.
    void writeInteger(const QString& section, const QString& key, int value);
    // All the values, in order, in one replacement of the file: either all of them reach
    // it or, on the error, none.
    void writeIntegers(std::span<const IniValue> values);

private:
    const QByteArray& content() const;

    std::string writeErrorText() const;

    QString path_;
    mutable std::optional<QByteArray> content_;  // what the first read found
};

} // namespace platform
