#pragma once
// One copy of Brivelo per user and profile folder. The profile is written in full
// whenever the wizard closes, so two copies running side by side would lose one copy's
// positions: a second start asks the running copy to come to the front and ends.
//
// The running copy holds a lock file and listens on a local socket, both in the user's
// runtime folder and named after the profile folder. A copy killed without cleaning up
// leaves a stale lock, which the next start takes over. Either end talks only to a peer
// of the same user.
//
// The socket is a plain local stream socket watched by the event loop: the guard needs
// one line of one request, not a networking library loaded at every start.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // profileFolder: the folder the profile lives in; one running copy per folder.
    explicit SingleInstance(const QString& profileFolder);
    ~SingleInstance() override;

    // True when another copy runs and has taken the request to come to the front: this
    // one then ends without touching anything. False when this copy is to run (it holds
    // the lock, or the running copy could not be reached).
    bool handedOverToRunningCopy();

    // While this copy runs, a later start brings `window` (or the modal window over it)
    // to the front.
    void raiseOnRequest(QWidget* window);

    QString lockPath() const;
    QString socketPath() const;

private:
    class Request;

    void listen();
    void accept();
    void raise();

    QString base_;  // runtime folder + name, without suffix
    QLockFile lock_;
    int server_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    QWidget* window_ = nullptr;
};

}  // namespace platform
