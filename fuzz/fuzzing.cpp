/*
 * Provides the shared fuzzing setup: a lazily built QApplication on the offscreen platform with
 * warnings silenced, one TestPlatform of doubles reused across inputs, a require that aborts
 * naming the broken rule, a file writer, and a one-time builder of a small level database. Targets
 * call startInput first; it creates the application and clears what the doubles recorded.
 */
#include "fuzzing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {

namespace {

platform::testing::TestPlatform &platform()
{
    static int argc = 1;
    static char name[] = "purrow-fuzz";
    static char *argv[] = {name, nullptr};
    // The environment is set before the application is built, since Qt reads the platform variable
    // when it is constructed.
    static const bool offscreen = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "*.warning=false");
        return true;
    }();
    Q_UNUSED(offscreen);
    // Never destroyed: the doubles and Qt's own caches go away without it.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    static platform::testing::TestPlatform doubles;
    return doubles;
}

} // namespace

platform::testing::TestPlatform &startInput()
{
    platform::testing::TestPlatform &doubles = platform();
    doubles.forgetRecords();
    return doubles;
}

void require(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken rule: %s\n", rule);
    // Aborting lets the fuzzer keep the input that broke the rule.
    std::abort();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fuzz target can write its file");
    // A short write counts as a failure, as does a failed open.
    require(file.write(content) == content.size(), "the fuzz target can write its file");
}

} // namespace fuzzing

#include "platform/lineend.h"
#include "storage/levelschema.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace fuzzing {

void shipLevelDatabase()
{
    static bool shipped = false;
    if (shipped)
        return;
    shipped = true;
    const QString path = QDir(platform().resourcesFolder()).filePath(globals::kLevelDatabaseFileName);
    // A file left from an earlier run is removed, so the table is created fresh.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString name = QStringLiteral("fuzz-shipped");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        require(db.open(), "the fuzz target can make a level database");
        QSqlQuery query(db);
        require(query.exec(levelschema::kCreateTable), "the fuzz target can make a level database");
        const QString end = platform::lineEnd();
        for (int width : {5, 7, 9}) {
            const QString wall(width, QLatin1Char('#'));
            // For width 5, the three rows are #####, #...# and #####, a walled level one row high
            // inside.
            const QString inside = QLatin1Char('#') + QString(width - 2, QLatin1Char('.')) + QLatin1Char('#');
            const levelschema::Row row{wall + end + inside + end + wall, width, 3, 0, QStringLiteral("fuzz"),
                                       QStringLiteral("2025-01-01")};
            QSqlQuery insert(db);
            insert.prepare(levelschema::insertStatement(row));
            levelschema::bindRow(insert, row);
            require(insert.exec(), "the fuzz target can make a level database");
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace fuzzing
