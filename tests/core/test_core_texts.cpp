/*
 * Checks the text constants in namespace globals, where each constant is a function that takes a
 * language string and returns a text. Translations are looked up in Qt's translators under context
 * "globals", with the constant's name as the source text. addConstants feeds two table-driven
 * tests the function pointer, the expected key and the default text. TaggingTranslator is
 * installed on the application around a single call and removed right after it, so later calls see
 * the defaults again. Other slots cover a partial translator, an unknown language and the
 * paragraph layout of the about text.
 */
#include "core/texts.h"
#include "platform/testing/doubles.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

using TextConstant = QString (*)(const QString &);

// Translates every text of context "globals" to "<context>.<source> (xx)".
class TaggingTranslator final : public QTranslator {
public:
    // An empty result counts as no translation, so aMissingTranslationFallsBackToTheDefault relies
    // on it to leave kSize at its default.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // With only set to "kSave", a call for context globals and source kSize is still refused
        // here.
        if (QByteArray(context) != "globals" || (only && QByteArray(sourceText) != only))
            return QString();
        // Example: context "globals" and source "kSave" give "globals.kSave (xx)", which is the
        // row's key plus " (xx)".
        return QStringLiteral("%1.%2 (xx)").arg(QLatin1String(context), QLatin1String(sourceText));
    }
    // Reports content so the translator, which loads no file, is not treated as empty.
    bool isEmpty() const override { return false; }
    // Null tags every globals text; otherwise only the source text equal to this string is tagged.
    const char *only = nullptr;
};

} // namespace

// Needed so QTest::addColumn and QFETCH accept the function pointer type.
Q_DECLARE_METATYPE(TextConstant)

class TestCoreTexts : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutTranslations_data() { addConstants(); }
    void defaultsWithoutTranslations();
    void translationsAreLookedUpUnderTheConstantsKey_data() { addConstants(); }
    void translationsAreLookedUpUnderTheConstantsKey();
    void aMissingTranslationFallsBackToTheDefault();
    void anUnknownLanguageGivesTheDefault();
    void aboutTextIsLaidOutInParagraphs();
    void cancelAndNextPurrowShareTheirText();

private:
    // Shared data for the two table-driven slots: one row per constant, with its function, its key
    // "globals.<name>" and its default text.
    static void addConstants();
};

void TestCoreTexts::addConstants()
{
    QTest::addColumn<TextConstant>("constant");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultText");
    QTest::newRow("kLabelLink") << &globals::kLabelLink << "globals.kLabelLink" << "For more information, click here.";
    QTest::newRow("kNewLevelsAdded") << &globals::kNewLevelsAdded << "globals.kNewLevelsAdded"
                                     << "New levels added successfully.";
    QTest::newRow("kSize") << &globals::kSize << "globals.kSize" << "Size";
    QTest::newRow("kDifficulty") << &globals::kDifficulty << "globals.kDifficulty" << "Difficulty";
    QTest::newRow("kAppearance") << &globals::kAppearance << "globals.kAppearance" << "Appearance";
    QTest::newRow("kPlayers") << &globals::kPlayers << "globals.kPlayers" << "Players";
    QTest::newRow("kCancel") << &globals::kCancel << "globals.kCancel" << "Cancel";
    QTest::newRow("kSave") << &globals::kSave << "globals.kSave" << "Save";
    QTest::newRow("kContinue") << &globals::kContinue << "globals.kContinue" << "Continue";
    QTest::newRow("kClose") << &globals::kClose << "globals.kClose" << "Close";
    QTest::newRow("kBuy") << &globals::kBuy << "globals.kBuy" << "Buy Purrow 2, it's the same price!";
    // The default here is "Cancel", the same as kCancel; cancelAndNextPurrowShareTheirText checks
    // this directly.
    QTest::newRow("kNextPurrow") << &globals::kNextPurrow << "globals.kNextPurrow" << "Cancel";
    QTest::newRow("kSizeOriginal") << &globals::kSizeOriginal << "globals.kSizeOriginal" << "Original";
    // kAbout's text is checked on its own below.
    QTest::newRow("kAbout") << &globals::kAbout << "globals.kAbout" << QString();
}

// Only the kAbout row has an empty defaultText, and for it the check asks just for a non-empty
// result.
void TestCoreTexts::defaultsWithoutTranslations()
{
    QFETCH(TextConstant, constant);
    QFETCH(QString, defaultText);
    if (defaultText.isEmpty())
        QVERIFY(!constant(QString()).isEmpty());
    else
        QCOMPARE(constant(QString()), defaultText);
}

void TestCoreTexts::translationsAreLookedUpUnderTheConstantsKey()
{
    QFETCH(TextConstant, constant);
    QFETCH(QString, key);
    // Taken before installing the translator, so the last check shows that the translated result
    // was not kept for later calls.
    const QString before = constant(QString());

    TaggingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString translated = constant(QString());
    // Removed before any comparison, so every check below runs with no translator installed.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(translated, key + QStringLiteral(" (xx)"));
    // Nothing was kept from the translated call.
    QCOMPARE(constant(QString()), before);
}

void TestCoreTexts::aMissingTranslationFallsBackToTheDefault()
{
    TaggingTranslator translator;
    translator.only = "kSave";
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString save = globals::kSave();
    const QString size = globals::kSize();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(save, QStringLiteral("globals.kSave (xx)"));
    QCOMPARE(size, QStringLiteral("Size"));
}

void TestCoreTexts::anUnknownLanguageGivesTheDefault()
{
    platform::testing::TestPlatform platform; // a resources folder without translations
    QCOMPARE(globals::kContinue(QStringLiteral("pt_BR")), QStringLiteral("Continue"));
    // kAbout called with no argument must give the same text as kAbout for the unknown language
    // "de".
    QCOMPARE(globals::kAbout(QStringLiteral("de")), globals::kAbout());
}

void TestCoreTexts::aboutTextIsLaidOutInParagraphs()
{
    const QString about = globals::kAbout();
    QVERIFY(!about.contains(QLatin1Char('\r')));
    QVERIFY(!about.endsWith(QLatin1Char('\n')));
    QVERIFY(!about.contains(QStringLiteral("\n\n\n")));

    // The three checks above keep this split exact: with no CR, no trailing newline and no triple
    // newline, splitting on "\n\n" yields the paragraphs with none empty.
    const QStringList paragraphs = about.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 6);

    const QString &intro = paragraphs.at(0);
    QVERIFY(!intro.contains(QLatin1Char('\n')));
    QVERIFY(intro.contains(QStringLiteral("1980s")));
    QVERIFY(intro.endsWith(
        QStringLiteral(". I'll replicate here what I remember about the game's behavior as best I can.")));

    QCOMPARE(paragraphs.at(1), QStringLiteral("How to play? Simple! Use the arrow keys to indicate the mouse's direction."));
    QCOMPARE(paragraphs.at(2), QStringLiteral("Objective: Eat all the cheese and avoid being eaten by the cat."));
    QCOMPARE(paragraphs.at(3),
             QStringLiteral("After changing levels, the game will only start after pressing one of the arrow keys."));
    QCOMPARE(paragraphs.at(4), QStringLiteral("If the mouse is eaten by the cat, the game restarts after about 5 "
                                              "seconds, even if the player doesn't press any keys."));
    // The last paragraph keeps a single newline between its two sentences.
    QCOMPARE(paragraphs.at(5), QStringLiteral("The game cannot be paused!\nThe game cannot be saved!"));
}

void TestCoreTexts::cancelAndNextPurrowShareTheirText()
{
    QCOMPARE(globals::kNextPurrow(), globals::kCancel());
    QCOMPARE(globals::kNextPurrow(), QStringLiteral("Cancel"));
}

// A GUI-less main is enough, since only the core application's translators are used.
QTEST_GUILESS_MAIN(TestCoreTexts)
#include "test_core_texts.moc"
