#pragma once
// One copy of Brivelo per user and profile. The profile is written in full whenever the
// wizard closes, so two copies running side by side would lose one copy's positions: a
// second start asks the running copy to come to the front and ends.
//
// The running copy holds a lock file and listens on a local socket, both in the user's
// runtime folder and named after the profile. A copy killed without cleaning up leaves a
// stale lock, which the next start takes over. Either end talks only to a peer of the
// same user.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;
class QWidget;

namespace platform {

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

    QString lockPath() const;
    QString socketPath() const;

private:
    bool askRunningCopy(int timeoutMs) const;
    void listen();
    void serve(QLocalSocket* peer);
    void raise();

    QString base_;  // runtime folder + name, without suffix
    QLockFile lock_;
    QLocalServer server_;
    QWidget* window_ = nullptr;
};

}  // namespace platform
