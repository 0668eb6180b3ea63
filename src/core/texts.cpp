/*
 * Looks up each named window text in the "globals" translation context and falls back to a
 * built-in English default. Every public function passes its own name as the key, its default and
 * the caller's language to localizedText. With an empty language that asks the application's
 * installed translators; otherwise it loads a fresh translator from the resources folder's
 * translations directory on every call, so nothing is kept between lookups.
 */
#include "core/texts.h"

#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace globals {

namespace {
// The context shared by every lookup; a translation file must place these texts under it, with the
// function's name as source text, for them to be found.
const char *const kContext = "globals";
} // namespace

QString localizedText(const char *name, const QString &defaultText, const QString &language)
{
    QString translated;
    // An empty language means the installed translators decide; any other value consults that
    // language's file alone and ignores the installed translators.
    if (language.isEmpty()) {
        // Without a translation Qt hands back the source text itself.
        translated = QCoreApplication::translate(kContext, name);
        // Comparing with the key catches the untranslated case, so a missing translation falls
        // through to defaultText instead of showing the bare key such as "kSize".
        if (translated == QLatin1String(name))
            translated.clear();
    } else {
        // A new translator is built per call, so each lookup for a language reads its file again.
        QTranslator translator;
        const QString folder = QDir(platform::resourcesFolder()).filePath(QStringLiteral("translations"));
        // When the file is absent the load fails and translated stays empty; QTranslator also
        // tries shorter names, such as purrow_pt for pt_BR, before giving up.
        if (translator.load(QStringLiteral("purrow_") + language, folder))
            translated = translator.translate(kContext, name);
    }
    // An empty translation counts as missing, so a translation file cannot blank a text: the
    // default shows instead.
    return translated.isEmpty() ? defaultText : translated;
}

QString kAbout(const QString &language)
{
    // The line breaks of the default are part of the text; a translation supplies its own.
    return localizedText(
        "kAbout",
        QStringLiteral(
            "In the 1980s this game was a great success as part of a video game cartridge for a home "
            "computer of that decade. I'll replicate here what I remember about the game's behavior as "
            "best I can.\n"
            "\n"
            "How to play? Simple! Use the arrow keys to indicate the mouse's direction.\n"
            "\n"
            "Objective: Eat all the cheese and avoid being eaten by the cat.\n"
            "\n"
            "After changing levels, the game will only start after pressing one of the arrow keys.\n"
            "\n"
            "If the mouse is eaten by the cat, the game restarts after about 5 seconds, even if the "
            "player doesn't press any keys.\n"
            "\n"
            "The game cannot be paused!\n"
            "The game cannot be saved!"),
        language);
}

QString kLabelLink(const QString &language)
{
    return localizedText("kLabelLink", QStringLiteral("For more information, click here."), language);
}

QString kNewLevelsAdded(const QString &language)
{
    return localizedText("kNewLevelsAdded", QStringLiteral("New levels added successfully."), language);
}

QString kSize(const QString &language)
{
    return localizedText("kSize", QStringLiteral("Size"), language);
}

QString kDifficulty(const QString &language)
{
    return localizedText("kDifficulty", QStringLiteral("Difficulty"), language);
}

QString kAppearance(const QString &language)
{
    return localizedText("kAppearance", QStringLiteral("Appearance"), language);
}

QString kPlayers(const QString &language)
{
    return localizedText("kPlayers", QStringLiteral("Players"), language);
}

QString kCancel(const QString &language)
{
    return localizedText("kCancel", QStringLiteral("Cancel"), language);
}

QString kSave(const QString &language)
{
    return localizedText("kSave", QStringLiteral("Save"), language);
}

QString kContinue(const QString &language)
{
    return localizedText("kContinue", QStringLiteral("Continue"), language);
}

QString kClose(const QString &language)
{
    return localizedText("kClose", QStringLiteral("Close"), language);
}

QString kBuy(const QString &language)
{
    return localizedText("kBuy", QStringLiteral("Buy Purrow 2, it's the same price!"), language);
}

// The large label of the end-of-game window; its default is the same word as
// kCancel's.
QString kNextPurrow(const QString &language)
{
    return localizedText("kNextPurrow", QStringLiteral("Cancel"), language);
}

QString kSizeOriginal(const QString &language)
{
    return localizedText("kSizeOriginal", QStringLiteral("Original"), language);
}

} // namespace globals
