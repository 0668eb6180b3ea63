// purrow-leveldb: checks the shipped levels in data/levels and builds from them
// the level database and the level files of the game's Resources folder.
//
//   purrow-leveldb [--line-end lf|crlf] <levels folder> <Resources folder>
//
// The levels folder holds level001.txt … level031.txt, noMoreLevels.txt (the
// maze shown past the last level) and levels.tsv, a tab-separated table with a
// header row naming at least the columns idLevel, hunterSpeed, author and
// created, one row per level. Any broken level stops the build: every problem
// is printed and the tool exits with status 1, writing nothing.

#include "levelcheck.h"
#include "storage/levelschema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// readTable requires a row for each id from 1 to this value and rejects higher ids; main also
// rejects level*.txt files that are not listed in this range.
constexpr int kLevelCount = 31;        // the game reads level files 1 to 31, then noMoreLevels.txt
// Passed to checkLevel as the required width and height for every level file, including kEndName.
constexpr int kColumns = 31;
constexpr int kRows = 23;
// readTable rejects any hunterSpeed below this value.
constexpr int kMinHunterSpeed = 180;   // the hardest setting takes 150 ms off the cat's period
// Checked like a level and written beside the level files, but it has no table row and no database
// record.
const QString kEndName = QStringLiteral("noMoreLevels.txt");

// One row of levels.tsv; text is added later by readLevel, and only for ids from 1 to kLevelCount.
struct Level
{
    int id = 0;
    int hunterSpeed = 0;
    QString author;
    QString created;
    QString text;  // "\n" line ends, none after the last row
};

// Pads the id to three digits: 7 gives "level007.txt". So a file named "level7.txt" never matches
// an id.
QString levelFileName(int id)
{
    return QStringLiteral("level%1.txt").arg(id, 3, 10, QLatin1Char('0'));
}

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
}

// When the file cannot be opened, appends a problem and returns an empty string, so callers go on
// and collect further problems. Bytes are decoded as UTF-8.
QString readText(const QString &path, QStringList &problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: cannot be read (%2)").arg(QFileInfo(path).fileName(), file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Reads levels.tsv into `levels`, keyed by level number.
void readTable(const QString &path, QMap<int, Level> &levels, QStringList &problems)
{
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) {
        problems << QStringLiteral("%1: missing").arg(name);
        return;
    }
    // If the read fails, the empty text splits into one blank line, so "empty" is reported as well
    // as the read error.
    QString text = readText(path, problems);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));

    // Blank lines before the header row are skipped; the header is the first line with any
    // non-space character.
    qsizetype headerLine = 0;
    while (headerLine < lines.size() && lines[headerLine].trimmed().isEmpty())
        ++headerLine;
    if (headerLine == lines.size()) {
        problems << QStringLiteral("%1: empty").arg(name);
        return;
    }
    const QStringList header = lines[headerLine].split(QLatin1Char('\t'));
    QHash<QString, qsizetype> column;
    for (const QString &wanted : {QStringLiteral("idLevel"), QStringLiteral("hunterSpeed"),
                                  QStringLiteral("author"), QStringLiteral("created")}) {
        const qsizetype at = header.indexOf(wanted);
        if (at < 0)
            problems << QStringLiteral("%1: the header row has no column %2").arg(name, wanted);
        // Missing columns are stored as -1, but the early return below keeps them from ever being
        // used as indices.
        column.insert(wanted, at);
    }
    if (!problems.isEmpty())
        return;

    for (qsizetype n = headerLine + 1; n < lines.size(); ++n) {
        if (lines[n].trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("%1 line %2").arg(name).arg(n + 1);
        const QStringList fields = lines[n].split(QLatin1Char('\t'));
        // Every data row must have exactly as many tab-separated fields as the header, so an extra
        // trailing tab counts as one field too many.
        if (fields.size() != header.size()) {
            problems << QStringLiteral("%1: %2 fields, the header has %3").arg(where).arg(fields.size()).arg(header.size());
            continue;
        }
        Level level;
        bool ok = false;
        level.id = fields[column[QStringLiteral("idLevel")]].trimmed().toInt(&ok);
        if (!ok || level.id < 1) {
            problems << QStringLiteral("%1: idLevel \"%2\" is not a level number")
                            .arg(where, fields[column[QStringLiteral("idLevel")]]);
            continue;
        }
        // Unlike a bad idLevel, the problems from here on do not skip the row. One line can report
        // several fields, and the level is still stored, so its file gets checked too.
        level.hunterSpeed = fields[column[QStringLiteral("hunterSpeed")]].trimmed().toInt(&ok);
        if (!ok || level.hunterSpeed < kMinHunterSpeed) {
            problems << QStringLiteral("%1: hunterSpeed \"%2\" must be a whole number of milliseconds, at least %3")
                            .arg(where, fields[column[QStringLiteral("hunterSpeed")]]).arg(kMinHunterSpeed);
        }
        level.author = fields[column[QStringLiteral("author")]].trimmed();
        if (level.author.isEmpty())
            problems << QStringLiteral("%1: the author is empty").arg(where);
        level.created = fields[column[QStringLiteral("created")]].trimmed();
        // Requires exactly ten characters and a date that Qt parses as ISO, so only the plain
        // YYYY-MM-DD form passes.
        if (level.created.size() != 10 || !QDate::fromString(level.created, Qt::ISODate).isValid())
            problems << QStringLiteral("%1: created \"%2\" is not a date written YYYY-MM-DD").arg(where, level.created);
        // The duplicate is reported, and then insert replaces the earlier row with this one.
        if (levels.contains(level.id))
            problems << QStringLiteral("%1: level %2 is listed twice").arg(where).arg(level.id);
        levels.insert(level.id, level);
    }

    for (int id = 1; id <= kLevelCount; ++id) {
        if (!levels.contains(id))
            problems << QStringLiteral("%1: level %2 is missing").arg(name).arg(id);
    }
    for (int id : levels.keys()) {
        if (id > kLevelCount)
            problems << QStringLiteral("%1: level %2 is past the last level the game reads (%3)")
                            .arg(name).arg(id).arg(kLevelCount);
    }
}

// The checked text of one level file, problems prefixed with the file's name.
QString readLevel(const QDir &folder, const QString &fileName, QStringList &problems)
{
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        problems << QStringLiteral("%1: missing").arg(fileName);
        return {};
    }
    // levelTextFromSource drops trailing line ends before checking, so a source file may end with
    // a newline. The text is returned even when checkLevel finds problems; main writes nothing in
    // that case.
    const QString text = purrow::levelTextFromSource(readText(path, problems));
    purrow::LevelCheckOptions options;
    options.columns = kColumns;
    options.rows = kRows;
    for (const QString &problem : purrow::checkLevel(text, options))
        problems << QStringLiteral("%1: %2").arg(fileName, problem);
    return text;
}

// Level texts hold only "\n". For "\r\n", each "\n" is replaced, so "ab\ncd" becomes "ab\r\ncd".
QString withLineEnd(QString text, const QString &lineEnd)
{
    if (lineEnd != QLatin1String("\n"))
        text.replace(QLatin1Char('\n'), lineEnd);
    return text;
}

bool writeFile(const QString &path, const QString &text, QString &error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. Write errors
    // show up as a failed commit, and the old file is then left as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool fillDatabase(const QString &path, const QMap<int, Level> &levels, const QString &lineEnd, QString &error)
{
    // A named connection so that it does not take over Qt's default connection. The inner block
    // ends before removeDatabase, so that no QSqlDatabase or QSqlQuery using the connection is
    // still alive at that point.
    const QString connection = QStringLiteral("purrow-leveldb");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            ok = query.exec(levelschema::kCreateTable);
            // All inserts go into one transaction. The loop condition stops at the first failure,
            // and the final commit runs only when every step succeeded.
            ok = ok && db.transaction();
            for (auto it = levels.cbegin(); ok && it != levels.cend(); ++it) {
                const Level &level = it.value();
                const QStringList rows = level.text.split(QLatin1Char('\n'));
                // The stored text gets the chosen line ends, while width and height are measured
                // on the "\n" form: the width of the first row and the number of rows.
                const levelschema::Row row{withLineEnd(level.text, lineEnd), rows.first().size(), rows.size(),
                                           level.hunterSpeed, level.author, level.created};
                ok = query.prepare(levelschema::insertStatement(row, true));
                levelschema::bindRow(query, row);
                // Bound after bindRow's values, so the level id fills the last positional
                // placeholder.
                query.addBindValue(level.id);
                ok = ok && query.exec();
            }
            ok = ok && db.commit();
            if (!ok)
                error = QStringLiteral("writing %1 failed: %2").arg(path, query.lastError().text() + db.lastError().text());
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Builds the database in a temporary file beside the target and moves it into
// place, so the Resources folder never holds a half-written database.
bool writeDatabase(const QDir &resources, const QMap<int, Level> &levels, const QString &lineEnd, QString &error)
{
    // Created in the Resources folder itself, so the rename below stays on one filesystem.
    // QTemporaryFile replaces the XXXXXX with a unique suffix.
    QTemporaryFile temp(resources.filePath(globals::kLevelDatabaseFileName + QStringLiteral(".XXXXXX")));
    if (!temp.open()) {
        error = QStringLiteral("cannot create a temporary file in %1: %2").arg(resources.path(), temp.errorString());
        return false;
    }
    const QString tempPath = temp.fileName();
    temp.close();  // SQLite opens it by name; the empty file is an empty database
    // On failure, QTemporaryFile still auto-removes the file when temp goes out of scope.
    if (!fillDatabase(tempPath, levels, lineEnd, error))
        return false;
    // A temporary file is private to its owner; the database is read by anyone.
    QFile::setPermissions(tempPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);

    std::error_code failure;
    // Converted through UTF-16 so that non-ASCII paths survive; the error_code overload reports
    // failure without throwing.
    std::filesystem::rename(std::filesystem::path(tempPath.toStdU16String()),
                            std::filesystem::path(resources.filePath(globals::kLevelDatabaseFileName).toStdU16String()), failure);
    if (failure) {
        error = QStringLiteral("cannot move %1 into place: %2")
                    .arg(tempPath, QString::fromLocal8Bit(failure.message().c_str()));
        return false;
    }
    // After the rename the temporary name no longer exists, so auto-removal is turned off.
    temp.setAutoRemove(false);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("purrow-leveldb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks the shipped levels and writes the level database and level files."));
    parser.addHelpOption();
    const QCommandLineOption lineEndOption(
        QStringLiteral("line-end"),
        QStringLiteral("Line end of the written level texts: lf or crlf (default: this platform's)."),
        QStringLiteral("lf|crlf"));
    parser.addOption(lineEndOption);
    parser.addPositionalArgument(QStringLiteral("levels"), QStringLiteral("Folder with levels.tsv and the level files."));
    parser.addPositionalArgument(QStringLiteral("resources"), QStringLiteral("The game's Resources folder."));
    // process prints help or an unknown-option error and exits on its own.
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        printLine(QStringLiteral("purrow-leveldb: need the levels folder and the Resources folder"));
        // showHelp prints the usage and exits with status 2, so execution does not go on past this
        // point.
        parser.showHelp(2);
    }
#ifdef Q_OS_WIN
    QString lineEnd = QStringLiteral("\r\n");
#else
    QString lineEnd = QStringLiteral("\n");
#endif
    if (parser.isSet(lineEndOption)) {
        const QString choice = parser.value(lineEndOption);
        if (choice == QLatin1String("lf")) {
            lineEnd = QStringLiteral("\n");
        } else if (choice == QLatin1String("crlf")) {
            lineEnd = QStringLiteral("\r\n");
        } else {
            printLine(QStringLiteral("purrow-leveldb: --line-end takes lf or crlf, not \"%1\"").arg(choice));
            // Status 2 is used for usage and file-system errors, and status 1 only for problems in
            // the levels.
            return 2;
        }
    }

    const QDir source(arguments[0]);
    if (!source.exists()) {
        printLine(QStringLiteral("purrow-leveldb: no levels folder %1").arg(source.path()));
        return 2;
    }

    QStringList problems;
    QMap<int, Level> levels;
    readTable(source.filePath(QStringLiteral("levels.tsv")), levels, problems);
    // Ids above kLevelCount are already reported by readTable, and no file is read for them.
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        if (it.key() <= kLevelCount)
            it->text = readLevel(source, levelFileName(it.key()), problems);
    }
    const QString endText = readLevel(source, kEndName, problems);

    // A level file outside the table would silently never be played.
    const QStringList found = source.entryList({QStringLiteral("level*.txt")}, QDir::Files, QDir::Name);
    // A file counts as listed only when its name equals the padded name of a table id from 1 to
    // kLevelCount.
    for (const QString &name : found) {
        bool listed = false;
        for (int id = 1; id <= kLevelCount && !listed; ++id)
            listed = name == levelFileName(id) && levels.contains(id);
        if (!listed)
            problems << QStringLiteral("%1: not one of the levels 1 to %2 listed in levels.tsv").arg(name).arg(kLevelCount);
    }

    // Every check has run before this point, so all problems are printed in one pass, and nothing
    // is created or written.
    if (!problems.isEmpty()) {
        printLine(QStringLiteral("purrow-leveldb: %1 problem(s) in %2:").arg(problems.size()).arg(source.path()));
        for (const QString &problem : problems)
            printLine(QStringLiteral("  ") + problem);
        return 1;
    }

    const QDir resources(arguments[1]);
    // mkpath also creates the Resources folder itself when it does not exist yet.
    if (!QDir().mkpath(resources.filePath(QStringLiteral("Levels")))) {
        printLine(QStringLiteral("purrow-leveldb: cannot create %1").arg(resources.filePath(QStringLiteral("Levels"))));
        return 2;
    }
    QString error;
    // QMap iterates in key order, so level files are written in ascending id order.
    for (const Level &level : levels) {
        if (!writeFile(resources.filePath(QStringLiteral("Levels/") + levelFileName(level.id)),
                       withLineEnd(level.text, lineEnd), error)) {
            printLine(QStringLiteral("purrow-leveldb: ") + error);
            return 2;
        }
    }
    // Short-circuit: the database is built only after the end maze file was written.
    if (!writeFile(resources.filePath(QStringLiteral("Levels/") + kEndName), withLineEnd(endText, lineEnd), error)
        || !writeDatabase(resources, levels, lineEnd, error)) {
        printLine(QStringLiteral("purrow-leveldb: ") + error);
        return 2;
    }
    std::printf("purrow-leveldb: %d levels checked and written to %s\n", int(levels.size()),
                qPrintable(QDir::toNativeSeparators(resources.path())));
    return 0;
}
