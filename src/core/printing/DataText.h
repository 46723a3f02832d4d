#pragma once
// What the data file, the table and the stock formats read alike from their bytes: a
// text that must be UTF-8, and an orientation's word.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace printing {

// The text, when the bytes are valid UTF-8; nothing when they are not.
std::optional<QString> utf8Text(QByteArrayView bytes);

// "horizontal" (true) or "vertical" (false), in any case; nothing for any other word.
std::optional<bool> horizontallyNamed(const QString& word);

}  // namespace printing
