#pragma once
// One copy of Brivelo per user and profile. The profile is written in full whenever the
// wizard closes, so two copies running side by side would lose one copy's positions: a
// second start asks the running copy to come to the front and ends.
//
// The running copy holds a lock file and listens on a local socket, both named after the
// profile in a folder that is the user's alone: the runtime folder when it is the user's
// own, else ~/.cache/brivelo, which is made the user's alone where it is not. Without
// such a folder the guard is off. A copy killed without cleaning up leaves a stale lock
// (its process gone, or a file cut off before it named one), which the next start takes
// over at once. Either end talks only to a peer of the same user.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;
class QWidget;

namespace desktop {

// Where XDG_RUNTIME_DIR is not set (cron, ssh, su), points it at the guard's own folder,
// which is the user's alone: Qt then makes no stand-in folder in the shared /tmp (where
// another user may have made it first) and says nothing about it, and Wayland's library
// finds a runtime folder. Before the Q(Gui)Application is made.
void useGuardFolderAsRuntimeFolder();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // profile: the profile the copy works on; one running copy per profile.
    explicit SingleInstance(const QString& profile);
    ~SingleInstance() override;

    // True when another copy runs and has taken the request to come to the front: this
    // one then ends without touching anything. False when this copy is to run (it holds
    // the lock, or the running copy could not be reached in time).
    bool handedOverToRunningCopy();

    // While this copy runs, a later start brings `window` (or the modal window over it)
    // to the front.
    void raiseOnRequest(QWidget* window);

    // Empty while the guard is off.
    QString lockPath() const;
    QString socketPath() const;

private:
    // The guard's folder, held open so that a socket path too long for a socket's
    // address can be named through its descriptor.
    struct Folder {
        explicit Folder(const QByteArray& path);
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        QString path;  // empty: none
        int fd = -1;
    };

    bool askRunningCopy(int timeoutMs) const;
    void listen();
    void serve(QLocalSocket* peer);
    void raise();

    const Folder folder_;  // before the lock and the server, which use it to the end
    QString name_;  // the profile's name in the folder, without suffix
    QLockFile lock_;
    QLocalServer server_;
    QWidget* window_ = nullptr;
};

}  // namespace desktop
