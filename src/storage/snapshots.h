#pragma once

// The game-state file: "gameState.json" in the user's documents folder, holding
// the JSON text of c_game::saveGameState with no line end after it.
//
// Both routines work on the board they are given, the play window's board; the
// caller passes nullptr when no play window is open, and they never open one.

#include <QString>

class c_game;

namespace globals {

inline const QString kGameStateFileName = QStringLiteral("gameState.json");

// The game-state file's path, or the empty text when there is no documents
// folder.
QString gameStateFilePath();

// Writes the board's game state to the file, whole or not at all, and shows
// "Estado do jogo salvo com sucesso!", or "Erro ao salvar o jogo: " + the
// reason. Without a documents folder it does nothing.
void saveGameToFile(c_game *board);

// Reads the file and puts the game state on the board. "Nenhum estado salvo
// encontrado." without a file; "Erro ao carregar o jogo: " + the reason when it
// cannot be read; a text that does not fit shows the board's own message and
// changes nothing; "Estado do jogo carregado com sucesso!" only after a load
// that succeeded.
void loadGameFromFile(c_game *board);

} // namespace globals
