#pragma once
// The register: every document handed to the spooler, in a SQLite file of the user's
// ($XDG_DATA_HOME/brivelo/register.sqlite), so that what was paid outlives any crash.
//
// A document's row is committed as "sending" before its job is created (write ahead),
// its check number allocated in the same commit; once the spooler has the whole document
// it is "handed over" with the job id. A row left "sending" by a killed run is settled
// from the spooler at the next start (ledger/Reconcile.h). The file is in WAL mode and
// synced at every commit; its schema has a version (PRAGMA user_version). One run at a
// time writes it: a run waits up to 5 s for another, then names the process that holds it.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace ledger {

// A register that cannot be opened, read or written, with the text the program shows.
class RegisterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The states of a row: the register's own, then the spooler's for a job it holds.
namespace State {
inline const QString Sending = QStringLiteral("sending");
inline const QString HandedOver = QStringLiteral("handed over");
inline const QString NotPrinted = QStringLiteral("not printed");
inline const QString Unknown = QStringLiteral("unknown to the spooler");
}  // namespace State

// Whether nothing can change the row's state any more.
bool isFinal(const QString& state);

struct Entry {
    qint64 id = 0;
    QString time;  // when the row was written, UTC, ISO 8601
    QString kind;  // "check" or "envelope"
    bool testPage = false;  // a designer's test page or a calibration sheet
    QString source;  // "wizard", "check designer", ..., or the data file's path
    int row = 0;  // the table's row (1 for a data file); 0 for the windows
    QString fingerprint;  // of the row's texts, for resuming a table
    QString payee;
    QString date;
    std::optional<qint64> cents;
    QString amountInWords;
    QString memo;
    QString receiver;
    QString address;  // the receiver's address lines, joined by line breaks
    QString destination;
    int jobId = 0;
    QString state;
    std::optional<qint64> checkNumber;
    QString voidReason;  // set when the check is void
    QString title;  // the job's title in the queue
    QString reference;  // a table's Reference column (an invoice, a supplier): kept, not printed
    bool horizontally = false;  // the document's orientation
    int slot = 1;  // the slot of its sheet; the documents of one sheet share its job
};

class Register {
public:
    // The user's register.
    static QString defaultPath();

    // Opens (creating it and its folder when missing) and checks that it can be written;
    // throws RegisterError naming the file and why. Another run that holds it is waited
    // for `waitMs` at most (the windows, which must not freeze, wait not at all).
    static constexpr int LockWait = 5000;
    explicit Register(const QString& path, int waitMs = LockWait);
    ~Register();
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;

    QString path() const { return path_; }

    // Commits the entry as "sending" with its job's title (jobTitle() of `document`, e.g.
    // "Check 3", and the payee or receiver; a test page's `document` alone) and returns its id. A
    // check without a number takes the next one (setNextCheck) in the same commit; a number already
    // in the register is refused. A later document of a sheet takes the title of the sheet's job
    // (`sheetTitle`, its first document's), so that settling finds that one job for each.
    qint64 addSending(Entry& entry, const QString& document, const QString& sheetTitle = {});
    void setHandedOver(qint64 id, int jobId);
    // Any state (and job id, when known) the spooler reports.
    void setState(qint64 id, const QString& state, int jobId = 0);

    // The number the next check takes; nothing when none was given.
    std::optional<qint64> nextCheck() const;
    void setNextCheck(qint64 number);

    // Marks check `number` void with the reason; throws when there is no such check.
    void voidCheck(qint64 number, const QString& reason);

    QList<Entry> entries() const;
    std::optional<Entry> entry(qint64 id) const;
    std::optional<Entry> check(qint64 number) const;
    // The rows still "sending" and the rows not final.
    QList<Entry> sending() const;
    QList<Entry> unsettled() const;
    // The rows of `source` that were handed over (any state but "sending" and "not
    // printed"), for resuming a table.
    QList<Entry> handedOverFrom(const QString& source) const;

private:
    struct Lock;
    std::unique_ptr<Lock> lock_;
    QString path_;
    QString connection_;
};

// The register this process uses: --register's file, else the user's.
QString registerPath();
void useRegister(const QString& path);

// The job's title in the queue, which carries the row's id so that a run killed before
// it heard back can find its job: "Check 3: Harbour Street Bakery [r412]"; "Check 3
// [r412]" without a name; a name too long for the spooler is cut.
QString jobTitle(const QString& document, const QString& name, qint64 id);
// The row id a job title carries; 0 when it carries none.
qint64 idInTitle(const QString& title);

}  // namespace ledger
