#include "storage/levelserver.h"

#include "core/globals.h"
#include "core/texts.h"
#include "platform/developer.h"
#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/relay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "storage/leveldb.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <iterator>
#include <string_view>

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

void checkForNewLevels(TrevioModules::DatabaseConnection &server, QDeadlineTimer deadline)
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

    QSqlQuery query(server.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, created "
                                 "FROM levels WHERE idLevel > ? ORDER BY idLevel"));
    query.addBindValue(globals::gameLastLevel);
    if (!query.exec()) {
        platform::messages().show(kDatabaseErrorPrefix
                                  + (deadline.hasExpired() ? kTookTooLong
                                                           : TrevioModules::databaseMessage(query.lastError())));
        return;
    }

    // The working copy numbers each new row itself, one above its last, so
    // a server level is taken only while its number is that next one.
    qint64 expected = globals::gameLastLevel + 1;
    qint64 added = 0;
    bool failed = false;
    try {
        while (query.next()) {
            const qint64 idLevel = query.value(0).toLongLong();
            if (idLevel != expected) {
                qWarning("Level server: level %lld is missing; levels from %lld on are not taken.",
                         static_cast<long long>(expected), static_cast<long long>(idLevel));
                break;
            }
            if (deadline.hasExpired())
                throw DatabaseError(kTookTooLong);
            if (!local.isConnected())
                throw DatabaseError(QStringLiteral("The level database %1 does not exist.")
                                        .arg(QDir::toNativeSeparators(workingCopy)));
            globals::InsertLevel_LOCAL(local, query.value(1).toString(), idLevel, query.value(6).toString(),
                                       query.value(5).toString(), query.value(2).toLongLong(),
                                       query.value(3).toLongLong(), query.value(4).toLongLong());
            ++expected;
            ++added;
        }
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError());
    } catch (const DatabaseError &error) {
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
    // the whole exchange to the deadline.
    const platform::DeadlineRelay relay(settings.host, quint16(settings.port), deadline);
    LevelServerSettings relayed = settings;
    if (relay.port() != 0) {
        relayed.host = QStringLiteral("127.0.0.1");
        relayed.port = relay.port();
    }
    if (mySQLConnected(server, relayed))
        checkForNewLevels(server, deadline);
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
