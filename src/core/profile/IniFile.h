#pragma once
// A private-profile (INI) file: integers read and written by section and key, with the
// rules of the classic private-profile service (see IniFile.cpp).

#include "ini/IniDocument.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace profile {

// The keys of one section, in the order of `names`.
template <std::size_t N>
std::array<ini::IniKey, N> keysOf(const char* section, const char* const (&names)[N])
{
    std::array<ini::IniKey, N> keys;
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = {QLatin1String(section), QLatin1String(names[i])};
    return keys;
}

// A length in millimetres as people write one in an INI file: "12", "-2.5", "+0.25",
// ".5", decimal with a point; nothing for anything else.
std::optional<double> millimetresOf(const QString& text);

class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store lives for one load or one save: the file is read once, at the first read,
// and what it held then serves every later read of the same store.
class IniFile {
public:
    // The file at that path (a relative one is taken from the current folder). The path
    // as bytes is the file's name exactly as the system spells it, whatever its encoding.
    explicit IniFile(const QByteArray& nativePath);
    explicit IniFile(const QString& path);

    QString fileName() const;  // the full path, for people to read
    // The bytes the first read found (none where the file cannot be read).
    QByteArray content() const;
    QByteArray nativePath() const { return path_; }

    // The key's value text; empty when the file, section or key is missing, or the file
    // cannot be read (no regular file, or larger than ini::MaxFileSize).
    QString readString(const QString& section, const QString& key) const;
    // Several keys' texts in one pass over the file.
    std::vector<QString> readStrings(std::span<const ini::IniKey> keys) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // All the values in one pass over the file: each value's default going in, and what
    // the file says, where it says a number, coming out.
    void readIntegers(std::span<ini::IniValue> values) const;

    // Each write replaces the whole file at once (ReplacingFile: a new file synced, then
    // renamed over the old one), creating the program's folder if needed; a file that
    // already holds the values is left untouched. A link is followed to the file at the
    // end of its chain, which is the one replaced, unless another user's link in a sticky
    // folder open to all stands on the way; a hard-linked file is split from its other
    // names. Throws IniWriteError("Unable to write to <full path>.\n<why>") and
    // leaves the file as it was when the value cannot be written.
    void writeInteger(const QString& section, const QString& key, int value);
    // All the values, in order, in one replacement of the file: either all of them reach
    // it or, on the error, none. A file that is not there yet is created with `firstValues`
    // after them (what only a new file records).
    void writeIntegers(std::span<const ini::IniValue> values,
                       std::span<const ini::IniValue> firstValues = {});

private:
    // The file's path as Qt can open it.
    struct QtPath {
        explicit QtPath(const QByteArray& native);
        ~QtPath();
        QtPath(const QtPath&) = delete;
        QtPath& operator=(const QtPath&) = delete;
        QString path;
        int folderFd = -1;
    };

    const ini::Document& document() const;

    void store(const QString& target, bool makeFolder, const QByteArray& content) const;
    std::string writeErrorText(const QString& reason) const;

    QByteArray path_;
    mutable std::optional<ini::Document> document_;  // what the first read found
};

}  // namespace profile
