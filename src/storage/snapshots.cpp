/*
 * Saves and loads the game state as UTF-8 JSON text in the documents folder, reporting every
 * outcome through platform::messages. Both routines get the path from gameStateFilePath.
 */
#include "storage/snapshots.h"

#include "core/c_game.h"
#include "platform/services.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace globals {

namespace {
const QString kNoGame = QStringLiteral("no game is running.");
}

QString gameStateFilePath()
{
    const QString documents = platform::documentsFolder();
    if (documents.isEmpty())
        return QString();
    return QDir(documents).filePath(kGameStateFileName);
}

void saveGameToFile(c_game *board)
{
    const QString path = gameStateFilePath();
    // Without a documents folder the save ends silently, with no message.
    if (path.isEmpty())
        return;
    const QString failed = QStringLiteral("Erro ao salvar o jogo: ");
    if (!board) {
        platform::messages().show(failed + kNoGame);
        return;
    }
    try {
        platform::writeWholeFile(path, board->saveGameState().toUtf8());
    } catch (const platform::FileWriteError &error) {
        platform::messages().show(failed + error.reason());
        return;
    }
    platform::messages().show(QStringLiteral("Estado do jogo salvo com sucesso!"));
}

void loadGameFromFile(c_game *board)
{
    const QString path = gameStateFilePath();
    // The file is checked before the board, so without a saved file the player sees "Nenhum estado
    // salvo encontrado." even when no game is running.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        platform::messages().show(QStringLiteral("Nenhum estado salvo encontrado."));
        return;
    }
    const QString failed = QStringLiteral("Erro ao carregar o jogo: ");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::messages().show(failed + file.errorString());
        return;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        platform::messages().show(failed + file.errorString());
        return;
    }
    file.close();
    // The board is checked only after the file has been read, so a read error is reported first.
    if (!board) {
        platform::messages().show(failed + kNoGame);
        return;
    }
    // When loadGameState returns false no success message is shown here.
    if (board->loadGameState(QString::fromUtf8(content)))
        platform::messages().show(QStringLiteral("Estado do jogo carregado com sucesso!"));
}

} // namespace globals
