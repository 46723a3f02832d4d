#pragma once
// A file written where only its user chose: the links on the way to it are followed under
// a rule that another user's link does not pass, and the file itself is replaced in one
// step without following any link (a new file beside it, made with O_EXCL, renamed over
// its name), so that a link planted after the check is replaced, never written through.

#include <QFile>
#include <QString>
#include <optional>

namespace profile {

// Which links a write follows.
enum class LinkRule {
    // Only a link that, with the folder it stands in, belongs to the user (--output).
    OwnOnly,
    // As OwnOnly in a sticky folder that anyone may write to (/tmp); elsewhere every
    // link, as the user may keep a profile elsewhere and link it here.
    OwnInSharedFolders,
};

// The file that a write to path changes: the end of its chain of links, each followed
// under the rule. On refusal, the reason (a loop, or whose link it is).
struct WriteTarget {
    QString path;  // absolute; empty when refused
    QString reason;  // why it is refused
    bool isLink = false;  // path was reached through at least one link
};
WriteTarget writeTarget(const QString& path, LinkRule rule);

// Writes a new file beside target (which must be the end of its links, see writeTarget)
// and puts it in target's place on commit(): a crash or a failed write leaves target as
// it was. The new file takes the old one's mode; a new one has 0666 less the umask.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Unbuffered: a failing write (a full disk) is seen by the write itself.
    bool open();
    QFile& device() { return file_; }
    const QFile& device() const { return file_; }
    // Synced, then renamed over the target. False (and the target untouched) on failure.
    bool commit();
    // The new file removed; the target untouched.
    void cancel();
    QString errorString() const { return error_; }

private:
    bool fail(int error);  // with the system's text for errno `error`
    bool refuse(const QString& reason);

    QString target_;
    QByteArray name_;  // the target's name in its folder
    QByteArray temporary_;
    int folder_ = -1;
    QFile file_;
    QString error_;
};

}  // namespace profile
