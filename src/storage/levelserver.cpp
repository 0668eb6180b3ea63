#include "storage/levelserver.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "core/texts.h"
#include "platform/developer.h"
#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/relay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/timer.h"
#include "storage/leveldb.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace levelserver {

namespace {

constexpr qsizetype kSecretLength = 17;
constexpr qsizetype kPositionCount = 24;

// The build settings are checked when the game is compiled, so a wrong
// PURROW_LEVEL_SERVER_SECRET or _POSITIONS never reaches a player.
constexpr bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
           || c == '/' || c == '=';
}
constexpr bool secretIsBase64()
{
    for (char c : std::string_view(settings::kLevelServerSecret))
        if (!isBase64Character(c))
            return false;
    return true;
}
constexpr bool positionsInSecret()
{
    for (int position : settings::kLevelServerPositions)
        if (position < 0 || position >= kSecretLength)
            return false;
    return true;
}
static_assert(std::string_view(settings::kLevelServerSecret).size() == kSecretLength,
              "PURROW_LEVEL_SERVER_SECRET must have 17 characters");
static_assert(secretIsBase64(), "PURROW_LEVEL_SERVER_SECRET may hold only Base64 characters");
static_assert(std::size(settings::kLevelServerPositions) == kPositionCount,
              "PURROW_LEVEL_SERVER_POSITIONS must list 24 positions");
static_assert(positionsInSecret(), "PURROW_LEVEL_SERVER_POSITIONS must lie between 0 and 16");

const QString kDatabaseErrorPrefix = QStringLiteral("Database Error: ");
const QString kTookTooLong = QStringLiteral("The level server took too long; the remaining levels are left for "
                                            "another start.");
const QString kSentTooMuch = QStringLiteral("The level server sent more than the game takes in at a time; the "
                                            "remaining levels are left for another start.");

// The levels are asked for kPageRows at a time. The largest level the game
// plays, 255 x 255 cells in characters of up to three bytes, with its author
// and date, is under 200,000 bytes: a page of them fits kPageBytes, which is
// all the server may send for one page. kStepBytes is all it may send at one
// start, so that a start adds a bounded amount to the working copy.
constexpr int kPageRows = 8;
constexpr qint64 kPageBytes = 2 * 1024 * 1024;
constexpr qint64 kStepBytes = 32 * 1024 * 1024;

// The longest author and date the game takes in.
constexpr qsizetype kLongestText = 255;

// An integer as the server sent it: a number, or a text that is a whole
// number. Nothing (NULL) is 0, the period in force.
std::optional<qint64> integerOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool isNumber = false;
    const qint64 number = value.toString().toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(number) : std::nullopt;
}

// Reads the current row as level number `idLevel`, checked with the rules
// play applies when it opens the level. Throws DatabaseError that names the
// level when it is not one the game can play.
levelschema::Row readServerLevel(const QSqlQuery &query, qint64 idLevel)
{
    const auto refuse = [idLevel](const QString &why) {
        return DatabaseError(
            QStringLiteral("The level server sent level %1, which is not a level: %2").arg(idLevel).arg(why));
    };
    levelschema::Row level;
    level.level = query.value(1).toString();
    const QString problem = globals::newLevelTextProblem(platform::toPlatformLineEnds(level.level), idLevel);
    if (!problem.isEmpty())
        throw refuse(problem);
    const std::optional<qint64> hunterSpeed = integerOf(query.value(4));
    if (!hunterSpeed)
        throw refuse(QStringLiteral("its hunterSpeed is not a whole number."));
    // The cat's period in milliseconds, which its timer must be able to run
    // (0 keeps the period in force).
    if (*hunterSpeed < 0 || *hunterSpeed > platform::GameTimer::kLongestPeriod)
        throw refuse(QStringLiteral("its hunterSpeed of %1 ms lies outside 0 to %2.")
                         .arg(*hunterSpeed)
                         .arg(platform::GameTimer::kLongestPeriod));
    level.hunterSpeed = *hunterSpeed;
    level.author = query.value(5).toString();
    level.created = query.value(6).toString();
    for (const auto &[name, text] : {std::pair{"author", &level.author}, std::pair{"created", &level.created}}) {
        if (text->size() > kLongestText)
            throw refuse(QStringLiteral("its %1 is %2 characters long; at most %3 are taken.")
                             .arg(QLatin1String(name))
                             .arg(text->size())
                             .arg(kLongestText));
    }
    // The sizes are stored as sent: play reads the text.
    level.mazeColumns = query.value(2).toLongLong();
    level.mazeRows = query.value(3).toLongLong();
    return level;
}

// Writes the levels of one page into the working copy as one transaction,
// and holds every wait for the file (another program writing it) to the
// deadline of the step.
class PageWriter {
public:
    PageWriter(TrevioModules::DatabaseConnection &local, QDeadlineTimer deadline) : m_local(local), m_deadline(deadline)
    {
    }
    ~PageWriter()
    {
        if (m_open)
            m_local.database().rollback();
    }

    // Throws DatabaseError when the row cannot be added (the deadline
    // passed while waiting for the file, or the database refused it).
    void add(const levelschema::Row &level)
    {
        if (!m_open) {
            waitNoLongerThanTheDeadline();
            m_open = m_local.database().transaction();
        }
        try {
            globals::InsertLevel_LOCAL(m_local, level.level, 0, level.created, level.author, level.mazeColumns,
                                       level.mazeRows, level.hunterSpeed.value_or(0));
        } catch (const DatabaseError &) {
            if (m_deadline.hasExpired())
                throw DatabaseError(kTookTooLong);
            throw;
        }
    }

    // Keeps what was added. Throws DatabaseError when that fails (the
    // page's rows are then not kept).
    void commit()
    {
        if (!m_open)
            return;
        m_open = false;
        QSqlDatabase db = m_local.database();
        waitNoLongerThanTheDeadline();
        if (db.commit())
            return;
        const QSqlError error = db.lastError();
        db.rollback();
        throw DatabaseError(m_deadline.hasExpired() ? kTookTooLong : TrevioModules::databaseMessage(error));
    }

private:
    // SQLite waits for a file that another connection holds as long as its
    // busy time-out: no longer than what is left of the step.
    void waitNoLongerThanTheDeadline()
    {
        if (m_deadline.isForever())
            return;
        QSqlQuery pragma(m_local.database());
        const qint64 left = std::max<qint64>(1, m_deadline.remainingTime());
        pragma.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(left));
    }

    TrevioModules::DatabaseConnection &m_local;
    QDeadlineTimer m_deadline;
    bool m_open = false;
};

} // namespace

LevelServerSettings::LevelServerSettings()
    : host(QString::fromUtf8(settings::kLevelServerHost)),
      port(settings::kLevelServerPort),
      databaseName(QStringLiteral("trevio_purrow")),
      userName(QStringLiteral("trevio_purrow")),
      password(builtInPassword())
{
}

QString LevelServerSettings::connectOptions() const
{
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
        .arg(connectTimeoutSeconds)
        .arg(readTimeoutSeconds);
}

QString buildPassword(QStringView secret, std::span<const int> positions)
{
    if (secret.size() != kSecretLength)
        throw InvalidArgumentError(QStringLiteral("The level server secret must have %1 characters, not %2.")
                                       .arg(kSecretLength)
                                       .arg(secret.size()));
    if (qsizetype(positions.size()) != kPositionCount)
        throw InvalidArgumentError(QStringLiteral("The level server password needs %1 positions, not %2.")
                                       .arg(kPositionCount)
                                       .arg(positions.size()));
    QByteArray base64;
    base64.reserve(kPositionCount);
    for (int position : positions) {
        if (position < 0 || position >= kSecretLength)
            throw InvalidArgumentError(
                QStringLiteral("The level server position %1 lies outside the secret.").arg(position));
        const QChar picked = secret[position];
        // Anything outside Latin-1 becomes a character Base64 refuses.
        base64.append(picked.unicode() < 0x80 ? char(picked.unicode()) : '*');
    }
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw InvalidArgumentError(QStringLiteral("The level server password text is not valid Base64."));
    return QString::fromUtf8(*decoded);
}

QString builtInPassword()
{
    return buildPassword(QString::fromLatin1(settings::kLevelServerSecret),
                         std::span<const int>(settings::kLevelServerPositions));
}

bool mySQLConnected(TrevioModules::DatabaseConnection &connection, const LevelServerSettings &settings)
{
    QSqlDatabase db = connection.database();
    if (db.isOpen())
        db.close();
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.databaseName);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(settings.connectOptions());
    return db.open();
}

void checkForNewLevels(TrevioModules::DatabaseConnection &server, QDeadlineTimer deadline,
                       platform::DeadlineRelay *relay)
{
    // A connection of its own to the working copy; the shared one keeps serving play.
    const QString workingCopy = QDir(platform::userFolder()).filePath(globals::kLevelDatabaseFileName);
    TrevioModules::DatabaseConnection local(QStringLiteral("QSQLITE"));
    if (QFileInfo::exists(workingCopy)) {
        QSqlDatabase db = local.database();
        db.setDatabaseName(workingCopy);
        if (!db.open())
            throw DatabaseError(db.lastError());
    }

    // The levels come a page at a time, each page an answer of its own that
    // the relay holds to kPageBytes: the client library takes in a whole
    // answer before it hands out the first row.
    QSqlQuery query(server.database());
    query.setForwardOnly(true);
    const bool prepared = query.prepare(
        QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, created "
                       "FROM levels WHERE idLevel > ? ORDER BY idLevel LIMIT %1")
            .arg(kPageRows));
    // Why the server's side failed: a cut of the relay shows as a lost
    // connection, and says more as what it is.
    const auto serverFailure = [&](const QSqlError &error) {
        if (relay && relay->overspent())
            return kSentTooMuch;
        if (deadline.hasExpired())
            return kTookTooLong;
        return TrevioModules::databaseMessage(error);
    };
    // Asks for the page after level `last`, within what the step may still
    // read. Throws DatabaseError when the server's answer fails.
    const auto askForPageAfter = [&](qint64 last) {
        const qint64 allowance = relay ? std::min(kPageBytes, kStepBytes - relay->received()) : kPageBytes;
        if (allowance <= 0)
            throw DatabaseError(kSentTooMuch);
        if (relay)
            relay->allow(allowance);
        query.bindValue(0, last);
        if (!prepared || !query.exec())
            throw DatabaseError(serverFailure(query.lastError()));
    };

    // The working copy numbers each new row itself, one above its last, so
    // a server level is taken only while its number is that next one.
    qint64 expected = globals::gameLastLevel + 1;
    qint64 added = 0;
    bool failed = false;
    // Each page's rows go in as one transaction; a failure keeps the rows
    // before it.
    PageWriter writer(local, deadline);
    try {
        for (;;) {
            askForPageAfter(expected - 1);
            int rows = 0;
            bool gap = false;
            while (query.next()) {
                ++rows;
                const qint64 idLevel = query.value(0).toLongLong();
                if (idLevel != expected) {
                    qWarning("Level server: level %lld is missing; levels from %lld on are not taken.",
                             static_cast<long long>(expected), static_cast<long long>(idLevel));
                    gap = true;
                    break;
                }
                if (deadline.hasExpired())
                    throw DatabaseError(kTookTooLong);
                if (!local.isConnected())
                    throw DatabaseError(QStringLiteral("The level database %1 does not exist.")
                                            .arg(QDir::toNativeSeparators(workingCopy)));
                const levelschema::Row level = readServerLevel(query, idLevel);
                writer.add(level);
                ++expected;
                ++added;
            }
            if (!gap && query.lastError().isValid())
                throw DatabaseError(serverFailure(query.lastError()));
            writer.commit();
            query.finish();
            if (gap || rows < kPageRows)
                break;
        }
    } catch (const DatabaseError &error) {
        try {
            writer.commit();
        } catch (const DatabaseError &) {
            // The page's rows are not kept; the first failure is the one to tell.
        }
        platform::messages().show(kDatabaseErrorPrefix + error.message());
        failed = true;
    }
    query.finish();
    if (added > 0 && !failed)
        platform::messages().show(globals::kNewLevelsAdded());
}

void fetchNewLevels(TrevioModules::DatabaseConnection &server, const LevelServerSettings &settings)
{
    const QDeadlineTimer deadline(settings.deadlineMs, Qt::PreciseTimer);
    // The client library's time-outs count each read alone; the relay holds
    // the whole exchange to the deadline, and each answer to its allowance.
    platform::DeadlineRelay relay(settings.host, quint16(settings.port), deadline, kPageBytes);
    LevelServerSettings relayed = settings;
    if (relay.port() != 0) {
        relayed.host = QStringLiteral("127.0.0.1");
        relayed.port = relay.port();
    }
    if (mySQLConnected(server, relayed))
        checkForNewLevels(server, deadline, relay.port() != 0 ? &relay : nullptr);
    else
        platform::messages().show(QStringLiteral("Não conectou ao banco de dados"));
}

} // namespace levelserver

namespace globals {

void InsertUpdateLevel(const QString &level, qint64 idLevel, const QString &created, const QString &author,
                       qint64 mazeColumns, qint64 mazeRows, qint64 hunterSpeed,
                       const levelserver::LevelServerSettings &server)
{
    if (developerBuild)
        InsertUpdateLevel_SERVER(level, idLevel, created, author, mazeColumns, mazeRows, hunterSpeed, server);
    InsertUpdateLevel_LOCAL(level, idLevel, created, author, mazeColumns, mazeRows, hunterSpeed);
}

void InsertUpdateLevel_SERVER(const QString &level, qint64 idLevel, const QString &created,
                              const QString &author, qint64 mazeColumns, qint64 mazeRows, qint64 hunterSpeed,
                              const levelserver::LevelServerSettings &server)
{
    TrevioModules::mySQLDB = TrevioModules::newMySQLConnection();
    if (!levelserver::mySQLConnected(*TrevioModules::mySQLDB, server)) {
        platform::messages().show(QStringLiteral("Nao conectou ao banco de dados"));
        return;
    }

    const auto exec = [](QSqlQuery &query) {
        if (!query.exec())
            throw DatabaseError(query.lastError());
    };
    try {
        const QSqlDatabase db = TrevioModules::mySQLDB->database();
        // A new level has no hunterSpeed: it takes the server's default.
        levelschema::Row row{level, mazeColumns, mazeRows, std::nullopt, author, created};
        if (idLevel == 0) {
            QSqlQuery insert(db);
            insert.prepare(levelschema::insertStatement(row));
            levelschema::bindRow(insert, row);
            exec(insert);
            return;
        }
        {
            QSqlQuery find(db);
            find.setForwardOnly(true);
            find.prepare(QStringLiteral("SELECT idLevel FROM levels WHERE idLevel = ?"));
            find.addBindValue(idLevel);
            exec(find);
            if (!find.next())
                throw DatabaseError(QStringLiteral("There is no level with this number."));
        }
        row.hunterSpeed = hunterSpeed;
        QSqlQuery update(db);
        update.prepare(levelschema::updateStatement(row));
        levelschema::bindRow(update, row);
        update.addBindValue(idLevel);
        exec(update);
    } catch (const DatabaseError &error) {
        const QString lineEnd = platform::lineEnd();
        platform::messages().show(QStringLiteral("Error: ") + error.message() + lineEnd + lineEnd
                                  + QString::number(idLevel));
    }
}

} // namespace globals
