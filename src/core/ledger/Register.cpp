#include "ledger/Register.h"

#include "cups/KillPoint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace ledger {
namespace {

constexpr int SchemaVersion = 2;

// The schema of version 1. A later version migrates from here, step by step.
constexpr const char* Schema[] = {
    "CREATE TABLE documents ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"  // never reused: job titles carry it
    " time TEXT NOT NULL, kind TEXT NOT NULL, test_page INTEGER NOT NULL DEFAULT 0,"
    " source TEXT NOT NULL, source_row INTEGER NOT NULL DEFAULT 0, fingerprint TEXT,"
    " payee TEXT, date TEXT, cents INTEGER, amount_words TEXT, memo TEXT,"
    " receiver TEXT, address TEXT, destination TEXT NOT NULL, job_id INTEGER NOT NULL DEFAULT 0,"
    " state TEXT NOT NULL, check_number INTEGER UNIQUE, void_reason TEXT, job_title TEXT,"
    " horizontally INTEGER NOT NULL DEFAULT 0, reference TEXT)",
    "CREATE INDEX documents_source ON documents (source, fingerprint)",
    "CREATE INDEX documents_state ON documents (state)",
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)",
};

// Each version's steps from the one before: Migrations[0] makes version 2 of version 1.
constexpr const char* Migrations[] = {
    "ALTER TABLE documents ADD COLUMN sheet_slot INTEGER NOT NULL DEFAULT 1",
};
static_assert(std::size(Migrations) == SchemaVersion - 1);

const QStringList FinalStates{State::NotPrinted, State::Unknown, QStringLiteral("completed"),
                              QStringLiteral("canceled"), QStringLiteral("aborted")};

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString processName(pid_t pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

}  // namespace

// One run at a time: a write lock on a file beside the register, which the system lets go
// of when the process ends, however it ends.
struct Register::Lock {
    int fd = -1;
    ~Lock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool isFinal(const QString& state)
{
    return FinalStates.contains(state);
}

QString Register::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/brivelo/register.sqlite");
}

namespace {

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw RegisterError(QCoreApplication::translate("ledger", "The register %1 cannot be used: %2")
                            .arg(path, why)
                            .toStdString());
}

QString sqlReason(const QSqlError& error)
{
    const QString text = error.driverText().isEmpty() ? error.databaseText() : error.driverText();
    return error.databaseText().isEmpty() ? text : error.databaseText();
}

QSqlQuery run(QSqlDatabase db, const QString& path, const QString& sql,
              const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        refuse(path, sqlReason(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        refuse(path, sqlReason(query.lastError()));
    return query;
}

// The first value of the statement's answer; the statement is done with at once.
QVariant firstValue(QSqlDatabase db, const QString& path, const QString& sql)
{
    QSqlQuery query = run(db, path, sql);
    return query.next() ? query.value(0) : QVariant();
}

QVariant orNull(const std::optional<qint64>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

constexpr const char* Columns =
    "id, time, kind, test_page, source, source_row, fingerprint, payee, date, cents,"
    " amount_words, memo, receiver, address, destination, job_id, state, check_number,"
    " void_reason, job_title, horizontally, reference, sheet_slot";

Entry entryOf(const QSqlQuery& query)
{
    Entry e;
    e.id = query.value(0).toLongLong();
    e.time = query.value(1).toString();
    e.kind = query.value(2).toString();
    e.testPage = query.value(3).toInt() != 0;
    e.source = query.value(4).toString();
    e.row = query.value(5).toInt();
    e.fingerprint = query.value(6).toString();
    e.payee = query.value(7).toString();
    e.date = query.value(8).toString();
    if (!query.value(9).isNull())
        e.cents = query.value(9).toLongLong();
    e.amountInWords = query.value(10).toString();
    e.memo = query.value(11).toString();
    e.receiver = query.value(12).toString();
    e.address = query.value(13).toString();
    e.destination = query.value(14).toString();
    e.jobId = query.value(15).toInt();
    e.state = query.value(16).toString();
    if (!query.value(17).isNull())
        e.checkNumber = query.value(17).toLongLong();
    e.voidReason = query.value(18).toString();
    e.title = query.value(19).toString();
    e.horizontally = query.value(20).toInt() != 0;
    e.reference = query.value(21).toString();
    e.slot = query.value(22).toInt();
    return e;
}

// The process that holds the lock, as it wrote itself into the lock file.
QString holderOf(int fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const qint64 pid = n > 0 ? QByteArray(text, int(n)).trimmed().toLongLong() : 0;
    if (pid <= 0)
        return QCoreApplication::translate("ledger", "another process");
    const QString name = processName(pid_t(pid));
    return name.isEmpty()
               ? QCoreApplication::translate("ledger", "process %1").arg(pid)
               : QCoreApplication::translate("ledger", "process %1 (%2)").arg(pid).arg(name);
}

// Takes the lock, waiting up to `waitMs` for the run that holds it, then names that run.
// The lock belongs to the open file, not the process: the wizard's job and its settling
// thread keep each other out too, and one letting go leaves the other's lock alone.
int takeLock(const QString& path, int waitMs)
{
    const QString lockPath = path + QStringLiteral(".lock");
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        refuse(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct flock want {};
    want.l_type = F_WRLCK;
    want.l_whence = SEEK_SET;
    const QDeadlineTimer deadline(waitMs);
    while (::fcntl(fd, F_OFD_SETLK, &want) != 0) {
        if (errno != EACCES && errno != EAGAIN) {
            const int error = errno;
            ::close(fd);
            refuse(path, QString::fromLocal8Bit(std::strerror(error)));
        }
        if (deadline.hasExpired()) {
            const QString who = holderOf(fd);
            ::close(fd);
            refuse(path,
                   QCoreApplication::translate("ledger", "it is in use by %1; waited %2 seconds")
                       .arg(who, QString::number(waitMs / 1000)));
        }
        QThread::msleep(50);
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) < 0) {
        const int error = errno;
        ::close(fd);
        refuse(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    return fd;
}

}  // namespace

Register::Register(const QString& path, int waitMs) : lock_(std::make_unique<Lock>()), path_(path)
{
    static std::atomic<int> opened{0};
    connection_ = QStringLiteral("brivelo-register-%1").arg(++opened);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        refuse(path, QCoreApplication::translate("ledger", "its folder cannot be made"));
    if (info.exists() && !info.isFile())
        refuse(path, QCoreApplication::translate("ledger", "it is not a regular file"));
    lock_->fd = takeLock(path, waitMs);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid())
        refuse(path, QCoreApplication::translate("ledger",
                                                 "Qt's SQLite driver is missing (Debian package "
                                                 "\"libqt6sql6-sqlite\")"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        refuse(path, sqlReason(db.lastError()));
    if (firstValue(db, path, QStringLiteral("PRAGMA journal_mode=WAL")).toString() !=
        QLatin1String("wal"))
        refuse(path, QCoreApplication::translate("ledger", "it cannot be put in WAL mode"));
    run(db, path, QStringLiteral("PRAGMA synchronous=FULL"));
    const int found = firstValue(db, path, QStringLiteral("PRAGMA user_version")).toInt();
    if (found > SchemaVersion)
        refuse(path, QCoreApplication::translate(
                         "ledger", "it was written by a later version of Brivelo (schema %1)")
                         .arg(found));
    if (!db.transaction())
        refuse(path, sqlReason(db.lastError()));
    if (found == 0)
        for (const char* statement : Schema)
            run(db, path, QLatin1String(statement));
    for (int version = std::max(found, 1); version < SchemaVersion; ++version)
        run(db, path, QLatin1String(Migrations[version - 1]));
    if (found < SchemaVersion)
        run(db, path, QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion));
    // Written at every start: a register that cannot take a row is refused here, before
    // any job.
    run(db, path, QStringLiteral("INSERT OR REPLACE INTO settings VALUES ('opened', ?)"), {now()});
    if (!db.commit())
        refuse(path, sqlReason(db.lastError()));
}

Register::~Register()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

qint64 Register::addSending(Entry& entry, const QString& document, const QString& sheetTitle)
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (!db.transaction())
        refuse(path_, sqlReason(db.lastError()));
    try {
        if (entry.kind == QLatin1String("check") && !entry.testPage) {
            const std::optional<qint64> next = nextCheck();
            if (!entry.checkNumber)
                entry.checkNumber = next;
            if (entry.checkNumber && check(*entry.checkNumber))
                refuse(path_,
                       QCoreApplication::translate("ledger", "check number %1 is already in it")
                           .arg(*entry.checkNumber));
            if (entry.checkNumber && (!next || *entry.checkNumber >= *next))
                run(db, path_,
                    QStringLiteral("INSERT OR REPLACE INTO settings VALUES ('next_check', ?)"),
                    {*entry.checkNumber + 1});
        }
        entry.time = now();
        entry.state = State::Sending;
        const QSqlQuery inserted = run(
            db, path_,
            QStringLiteral("INSERT INTO documents (time, kind, test_page, source, source_row,"
                           " fingerprint, payee, date, cents, amount_words, memo, receiver,"
                           " address, destination, state, check_number, horizontally,"
                           " reference, sheet_slot)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {entry.time, entry.kind, int(entry.testPage), entry.source, entry.row,
             entry.fingerprint, entry.payee, entry.date, orNull(entry.cents), entry.amountInWords,
             entry.memo, entry.receiver, entry.address, entry.destination, entry.state,
             orNull(entry.checkNumber), int(entry.horizontally), entry.reference, entry.slot});
        entry.id = inserted.lastInsertId().toLongLong();
        const QString name = entry.testPage                         ? QString()
                             : entry.kind == QLatin1String("check") ? entry.payee
                                                                    : entry.receiver;
        entry.title = sheetTitle.isEmpty() ? jobTitle(document, name, entry.id) : sheetTitle;
        run(db, path_, QStringLiteral("UPDATE documents SET job_title = ? WHERE id = ?"),
            {entry.title, entry.id});
    } catch (...) {
        db.rollback();
        throw;
    }
    cups::killPoint("before-sending");
    if (!db.commit())
        refuse(path_, sqlReason(db.lastError()));
    cups::killPoint("after-sending");
    return entry.id;
}

void Register::setHandedOver(qint64 id, int jobId)
{
    setState(id, State::HandedOver, jobId);
}

void Register::setState(qint64 id, const QString& state, int jobId)
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (jobId > 0)
        run(db, path_, QStringLiteral("UPDATE documents SET state = ?, job_id = ? WHERE id = ?"),
            {state, jobId, id});
    else
        run(db, path_, QStringLiteral("UPDATE documents SET state = ? WHERE id = ?"), {state, id});
}

std::optional<qint64> Register::nextCheck() const
{
    const QVariant value =
        firstValue(QSqlDatabase::database(connection_), path_,
                   QStringLiteral("SELECT value FROM settings WHERE key = 'next_check'"));
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

void Register::setNextCheck(qint64 number)
{
    run(QSqlDatabase::database(connection_), path_,
        QStringLiteral("INSERT OR REPLACE INTO settings VALUES ('next_check', ?)"), {number});
}

void Register::voidCheck(qint64 number, const QString& reason)
{
    const std::optional<Entry> voided = check(number);
    if (!voided)
        throw RegisterError(
            QCoreApplication::translate("ledger", "There is no check %1 in the register %2")
                .arg(number)
                .arg(path_)
                .toStdString());
    // A void check's reason is its history ("reprinted as 1048"): never written over.
    if (!voided->voidReason.isEmpty())
        throw RegisterError(QCoreApplication::translate("ledger", "Check %1 is already void (%2)")
                                .arg(QString::number(number), voided->voidReason)
                                .toStdString());
    run(QSqlDatabase::database(connection_), path_,
        QStringLiteral("UPDATE documents SET void_reason = ? WHERE check_number = ?"),
        {reason.isEmpty() ? QStringLiteral("void") : reason, number});
}

namespace {

QList<Entry> select(QSqlDatabase db, const QString& path, const QString& where,
                    const QVariantList& values = {})
{
    QSqlQuery query = run(db, path,
                          QStringLiteral("SELECT %1 FROM documents %2 ORDER BY id")
                              .arg(QLatin1String(Columns), where),
                          values);
    QList<Entry> entries;
    while (query.next())
        entries.append(entryOf(query));
    return entries;
}

}  // namespace

QList<Entry> Register::entries() const
{
    return select(QSqlDatabase::database(connection_), path_, {});
}

std::optional<Entry> Register::entry(qint64 id) const
{
    const QList<Entry> found =
        select(QSqlDatabase::database(connection_), path_, QStringLiteral("WHERE id = ?"), {id});
    return found.isEmpty() ? std::nullopt : std::optional<Entry>(found.front());
}

std::optional<Entry> Register::check(qint64 number) const
{
    const QList<Entry> found = select(QSqlDatabase::database(connection_), path_,
                                      QStringLiteral("WHERE check_number = ?"), {number});
    return found.isEmpty() ? std::nullopt : std::optional<Entry>(found.front());
}

QList<Entry> Register::sending() const
{
    return select(QSqlDatabase::database(connection_), path_, QStringLiteral("WHERE state = ?"),
                  {State::Sending});
}

QList<Entry> Register::unsettled() const
{
    QList<Entry> open;
    for (const Entry& e : entries())
        if (!isFinal(e.state))
            open.append(e);
    return open;
}

QList<Entry> Register::handedOverFrom(const QString& source) const
{
    return select(QSqlDatabase::database(connection_), path_,
                  QStringLiteral("WHERE source = ? AND test_page = 0 AND state NOT IN (?, ?)"),
                  {source, State::Sending, State::NotPrinted});
}

namespace {
QString& chosenPath()
{
    static QString path;
    return path;
}
}  // namespace

QString registerPath()
{
    return chosenPath().isEmpty() ? Register::defaultPath() : chosenPath();
}

void useRegister(const QString& path)
{
    chosenPath() = path;
}

QString jobTitle(const QString& document, const QString& name, qint64 id)
{
    // IPP names hold 255 bytes at most: a long name is cut, and the row's tag stays.
    constexpr qsizetype NameBytes = 160;
    QString shortName = name;
    while (shortName.toUtf8().size() > NameBytes)
        shortName.chop(std::max<qsizetype>(1, (shortName.toUtf8().size() - NameBytes) / 4));
    const QString tag = QStringLiteral(" [r%1]").arg(id);
    return (name.isEmpty() ? document : QStringLiteral("%1: %2").arg(document, shortName)) + tag;
}

qint64 idInTitle(const QString& title)
{
    static const QRegularExpression Tag(QStringLiteral(" \\[r(\\d+)\\]$"));
    const QRegularExpressionMatch match = Tag.match(title);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

}  // namespace ledger
