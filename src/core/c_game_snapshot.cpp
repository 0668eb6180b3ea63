// Snapshots of a running game: the snacks, the cells of the mouse and the cat,
// and the whole game state as JSON.

#include "core/c_game.h"

#include "core/globals.h"
#include "platform/services.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>
#include <optional>

namespace {

std::function<void()> &repaintRequest()
{
    // A function-local static holds one callback shared by every c_game. It stays empty until
    // setRepaintRequest stores one.
    static std::function<void()> request;
    return request;
}

QString snackKey(qint64 row, qint64 column)
{
    // Builds a key such as "3,12" for row 3, column 12. cellOfKey reads the same form back.
    return QString::number(row) + QLatin1Char(',') + QString::number(column);
}

// The cell of a key "row,column" (two whole numbers), or nothing.
std::optional<MazePosition> cellOfKey(const QString &key)
{
    // "3,12" splits into two parts. "3,12,1" gives three parts and "312" gives one, so both are
    // rejected. Negative numbers such as "-1,4" still parse; bounds are checked by the callers.
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool rowOk = false;
    bool columnOk = false;
    const qint64 row = parts[0].toLongLong(&rowOk);
    const qint64 column = parts[1].toLongLong(&columnOk);
    if (!rowOk || !columnOk)
        return std::nullopt;
    return MazePosition{row, column};
}

// A fault of a game-state text; the message says which member is wrong.
struct GameStateFault {
    QString message;
};

qint64 wholeNumber(const QJsonObject &object, const QString &name)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd())
        throw GameStateFault{QStringLiteral("the member \"%1\" is missing.").arg(name)};
    const QJsonValue value = it.value();
    const double number = value.toDouble();
    // Whole numbers within the range a double holds exactly.
    if (!value.isDouble() || !std::isfinite(number) || number != std::trunc(number)
        || std::fabs(number) > 9007199254740992.0)
        throw GameStateFault{QStringLiteral("the member \"%1\" is not a whole number.").arg(name)};
    return value.toInteger();
}

// Same missing-member rule as wholeNumber, but the value must be a JSON string.
QString text(const QJsonObject &object, const QString &name)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd())
        throw GameStateFault{QStringLiteral("the member \"%1\" is missing.").arg(name)};
    if (!it.value().isString())
        throw GameStateFault{QStringLiteral("the member \"%1\" is not a text.").arg(name)};
    return it.value().toString();
}

// Everything a game-state text holds, checked.
struct GameState {
    MazePosition mouse{};
    MazePosition cat{};
    std::vector<MazePosition> snacks;
    qint64 score = 0;
    QString difficulty;
    QString appearance;
    qint64 tileSize = 0;
};

// Reads the members in this order: mouse, cat, snacks, score, difficulty, appearance, tileSize.
// The first bad member throws, and its message is what the player sees. A null grid skips the
// bounds test on the two pieces.
GameState readGameState(const QString &json, const BoolGrid *grid)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // The offset in the message is the position in the UTF-8 bytes where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        throw GameStateFault{QStringLiteral("the text is not JSON (%1 at character %2).")
                                 .arg(error.errorString())
                                 .arg(error.offset)};
    if (!document.isObject())
        throw GameStateFault{QStringLiteral("the text is not a JSON object.")};
    const QJsonObject object = document.object();

    GameState state;
    state.mouse = {wholeNumber(object, QStringLiteral("mouseRow")), wholeNumber(object, QStringLiteral("mouseColumn"))};
    state.cat = {wholeNumber(object, QStringLiteral("catRow")), wholeNumber(object, QStringLiteral("catColumn"))};
    if (grid) {
        if (!grid->contains(state.mouse[0], state.mouse[1]))
            throw GameStateFault{QStringLiteral("the mouse's cell (%1, %2) is outside the maze.")
                                     .arg(state.mouse[0])
                                     .arg(state.mouse[1])};
        if (!grid->contains(state.cat[0], state.cat[1]))
            throw GameStateFault{QStringLiteral("the cat's cell (%1, %2) is outside the maze.")
                                     .arg(state.cat[0])
                                     .arg(state.cat[1])};
    }

    const auto snacks = object.constFind(QStringLiteral("snacks"));
    if (snacks == object.constEnd())
        throw GameStateFault{QStringLiteral("the member \"snacks\" is missing.")};
    if (!snacks.value().isObject())
        throw GameStateFault{QStringLiteral("the member \"snacks\" is not an object.")};
    const QJsonObject snackCells = snacks.value().toObject();
    // Only the keys of "snacks" are read; each value is ignored. Snack cells are not
    // bounds-checked here; restoreSnackState drops those outside the maze.
    for (auto it = snackCells.constBegin(); it != snackCells.constEnd(); ++it) {
        const std::optional<MazePosition> cell = cellOfKey(it.key());
        if (!cell)
            throw GameStateFault{QStringLiteral("the snack \"%1\" is not a cell \"row,column\".").arg(it.key())};
        state.snacks.push_back(*cell);
    }

    state.score = wholeNumber(object, QStringLiteral("score"));
    state.difficulty = text(object, QStringLiteral("difficulty"));
    state.appearance = text(object, QStringLiteral("appearance"));
    state.tileSize = wholeNumber(object, QStringLiteral("tileSize"));
    return state;
}

} // namespace

// Replaces the shared callback for every game. Passing an empty function turns the repaint after
// loading off.
void c_game::setRepaintRequest(std::function<void()> request)
{
    repaintRequest() = std::move(request);
}

QVariantMap c_game::saveSnackState() const
{
    QVariantMap state;
    for (const c_snack &snack : aSnacks)
        state.insert(snackKey(snack.row, snack.column), true);
    return state;
}

// Keys that do not parse are dropped, as are keys outside the maze, and every key when there is no
// maze. Each kept snack comes back as plain "cheese" with no effect and value 0, whatever it was
// when saved.
void c_game::restoreSnackState(const QVariantMap &state)
{
    // The marks of the snacks being replaced go first, so no cell keeps the
    // mark of a snack that is no longer there.
    aSnacks.clear();
    globals::aSnack.fill(false);
    for (auto it = state.constBegin(); it != state.constEnd(); ++it) {
        const std::optional<MazePosition> cell = cellOfKey(it.key());
        if (!cell || !aMaze || !aMaze->contains((*cell)[0], (*cell)[1]))
            continue;
        // The c_snack constructor sets the cell's mark in globals::aSnack again, after the fill
        // above cleared it.
        aSnacks.emplace_back((*cell)[0], (*cell)[1], QStringLiteral("cheese"), QString(), 0);
    }
}

QVariantMap c_game::saveMouseAndCatState() const
{
    // Uses the same key names as the JSON state, so restoreMouseAndCatState and readGameState read
    // the same fields.
    return {{QStringLiteral("mouseRow"), getMouseRow()},
            {QStringLiteral("mouseColumn"), getMouseColumn()},
            {QStringLiteral("catRow"), getCatRow()},
            {QStringLiteral("catColumn"), getCatColumn()}};
}

void c_game::restoreMouseAndCatState(const QVariantMap &state)
{
    const QString mouseRow = QStringLiteral("mouseRow");
    const QString mouseColumn = QStringLiteral("mouseColumn");
    const QString catRow = QStringLiteral("catRow");
    const QString catColumn = QStringLiteral("catColumn");
    // A piece moves only when both of its keys are present. A value that cannot convert becomes 0
    // through toLongLong.
    if (state.contains(mouseRow) && state.contains(mouseColumn))
        setMouse({state.value(mouseRow).toLongLong(), state.value(mouseColumn).toLongLong()});
    if (state.contains(catRow) && state.contains(catColumn))
        setCat({state.value(catRow).toLongLong(), state.value(catColumn).toLongLong()});
}

// Gives compact JSON such as {"mouseRow":13,…,"snacks":{"3,12":true},…}. Snacks use the same key
// form as saveSnackState.
QString c_game::saveGameState() const
{
    QJsonObject snacks;
    for (const c_snack &snack : aSnacks)
        snacks.insert(snackKey(snack.row, snack.column), true);
    QJsonObject state;
    state.insert(QStringLiteral("mouseRow"), getMouseRow());
    state.insert(QStringLiteral("mouseColumn"), getMouseColumn());
    state.insert(QStringLiteral("catRow"), getCatRow());
    state.insert(QStringLiteral("catColumn"), getCatColumn());
    state.insert(QStringLiteral("snacks"), snacks);
    state.insert(QStringLiteral("score"), globals::gameScore);
    state.insert(QStringLiteral("difficulty"), globals::difficulty);
    state.insert(QStringLiteral("appearance"), globals::appearance);
    state.insert(QStringLiteral("tileSize"), globals::gameTileSize);
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

// The load is all-or-nothing. On any fault, a message is shown, false is returned, and no state
// has been touched.
bool c_game::loadGameState(const QString &json)
{
    GameState state;
    try {
        // A maze that is missing or empty gives no grid, so the piece cells are then accepted
        // unchecked.
        state = readGameState(json, aMaze && !aMaze->isEmpty() ? aMaze.get() : nullptr);
    } catch (const GameStateFault &fault) {
        platform::messages().show(QStringLiteral("Erro ao carregar o estado do jogo: ") + fault.message);
        return false;
    }

    // Checked whole: now it is put in place.
    setMouse(state.mouse);
    setCat(state.cat);
    // Snack cells go back through restoreSnackState so that the same maze filter and cell marking
    // apply.
    QVariantMap snacks;
    for (const MazePosition &cell : state.snacks)
        snacks.insert(snackKey(cell[0], cell[1]), true);
    restoreSnackState(snacks);
    globals::gameScore = state.score;
    globals::difficulty = state.difficulty;
    globals::appearance = state.appearance;
    globals::gameTileSize = state.tileSize;
    // The repaint runs only if a callback has been set.
    if (repaintRequest())
        repaintRequest()();
    return true;
}
