#pragma once

// The named texts of the windows and of the level download, with their English
// defaults. Each is looked up every time under the key "globals.<name>"
// (translation context "globals", source text "<name>"):
// - with an empty language, in the translations installed in the application
//   (QCoreApplication::installTranslator);
// - with a language such as "pt_BR", in the translation file
//   "translations/purrow_<language>.qm" of the resources folder;
// and the English default when there is no translation. The game ships none.

#include <QString>

namespace globals {

QString kAbout(const QString &language = QString());
QString kLabelLink(const QString &language = QString());
QString kNewLevelsAdded(const QString &language = QString());
QString kSize(const QString &language = QString());
QString kDifficulty(const QString &language = QString());
QString kAppearance(const QString &language = QString());
QString kPlayers(const QString &language = QString());
QString kCancel(const QString &language = QString());
QString kSave(const QString &language = QString());
QString kContinue(const QString &language = QString());
QString kClose(const QString &language = QString());
QString kBuy(const QString &language = QString());
QString kNextPurrow(const QString &language = QString());
QString kSizeOriginal(const QString &language = QString());

// The lookup behind every constant: the translation of `name` in context
// "globals" for the language, else defaultText.
QString localizedText(const char *name, const QString &defaultText, const QString &language);

} // namespace globals
