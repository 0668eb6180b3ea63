/*
 * Checks how the choices helpers read the stored look, difficulty and move-key settings. A stored
 * value matches an allowed one whatever its letter case, but not with extra characters or when
 * empty, and the value handed back is the allowed list's own spelling. The look predicates are
 * checked together, including which looks have modern pictures or plain snacks. difficultyRule and
 * moveKeyCodes give the same rule or codes for any casing and nothing for unknown names.
 */
#include "core/choices.h"

#include <QTest>

// The player's choices as a preferences file may hold them: the game writes
// them in lower case, a player editing the file by hand may not.
class TestCoreChoices : public QObject {
    Q_OBJECT
private slots:
    void storedValuesAreKnownWhateverTheirLetterCase_data();
    void storedValuesAreKnownWhateverTheirLetterCase();
    void looksAreToldApartWhateverTheirLetterCase_data();
    void looksAreToldApartWhateverTheirLetterCase();
    void difficultyAndMoveKeysMeanTheSameInAnyLetterCase();
};

void TestCoreChoices::storedValuesAreKnownWhateverTheirLetterCase_data()
{
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index"); // -1: not one of the allowed values
    const QStringList looks = choices::looks();
    const QStringList difficulties = choices::difficulties();
    const QStringList keys = choices::moveKeys();
    // Indexes follow the allowed lists: modern at 1 and custom at 2 among looks, hard at 2 and
    // insane at 3 among difficulties, arrows at 0 and ijkl at 1 among move keys.
    QTest::newRow("look as written") << looks << "modern" << 1;
    QTest::newRow("look capitalised") << looks << "Modern" << 1;
    QTest::newRow("look in capitals") << looks << "CUSTOM" << 2;
    QTest::newRow("difficulty capitalised") << difficulties << "Hard" << 2;
    QTest::newRow("difficulty mixed") << difficulties << "iNsAnE" << 3;
    QTest::newRow("move keys in capitals") << keys << "IJKL" << 1;
    QTest::newRow("move keys capitalised") << keys << "Arrows" << 0;
    QTest::newRow("unknown look") << looks << "neon" << -1;
    QTest::newRow("a space is no letter case") << looks << "modern " << -1;
    QTest::newRow("empty") << difficulties << "" << -1;
}

void TestCoreChoices::storedValuesAreKnownWhateverTheirLetterCase()
{
    QFETCH(QStringList, allowed);
    QFETCH(QString, stored);
    QFETCH(int, index);
    QCOMPARE(choices::indexIn(allowed, stored), qsizetype(index));
    const std::optional<QString> known = choices::knownValue(allowed, stored);
    // knownValue has a value exactly when indexIn finds a match, and that value is the list entry,
    // so "Modern" comes back as "modern".
    QCOMPARE(known.has_value(), index >= 0);
    // The value the game goes on with is the one it writes itself.
    if (known)
        QCOMPARE(*known, allowed.at(index));
}

void TestCoreChoices::looksAreToldApartWhateverTheirLetterCase_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("original");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<bool>("custom");
    QTest::newRow("original") << "original" << true << false << false;
    QTest::newRow("Original") << "Original" << true << false << false;
    QTest::newRow("MODERN") << "MODERN" << false << true << false;
    QTest::newRow("Custom") << "Custom" << false << false << true;
    QTest::newRow("neon") << "neon" << false << false << false;
}

void TestCoreChoices::looksAreToldApartWhateverTheirLetterCase()
{
    QFETCH(QString, look);
    QFETCH(bool, original);
    QFETCH(bool, modern);
    QFETCH(bool, custom);
    QCOMPARE(choices::isOriginal(look), original);
    QCOMPARE(choices::isModern(look), modern);
    QCOMPARE(choices::isCustom(look), custom);
    // Custom has modern pictures but no plain snacks, and original has plain snacks but no modern
    // pictures; an unknown look like neon has neither.
    QCOMPARE(choices::hasModernPictures(look), modern || custom);
    QCOMPARE(choices::hasPlainSnacks(look), original || modern);
}

void TestCoreChoices::difficultyAndMoveKeysMeanTheSameInAnyLetterCase()
{
    for (const QString &difficulty : choices::difficulties()) {
        const std::optional<choices::DifficultyRule> rule = choices::difficultyRule(difficulty);
        QVERIFY(rule);
        // Each difficulty is tried all in capitals and with only its first letter raised, such as
        // "HARD" and "Hard"; both must give the same catPeriodCut and pointsPerSnack as the stored
        // spelling.
        for (const QString &written : {difficulty.toUpper(), difficulty.at(0).toUpper() + difficulty.mid(1)}) {
            const std::optional<choices::DifficultyRule> same = choices::difficultyRule(written);
            QVERIFY2(same, qPrintable(written));
            QCOMPARE(same->catPeriodCut, rule->catPeriodCut);
            QCOMPARE(same->pointsPerSnack, rule->pointsPerSnack);
        }
    }
    QVERIFY(!choices::difficultyRule(QStringLiteral("brutal")));

    for (const QString &keys : choices::moveKeys()) {
        const std::optional<choices::MoveKeyCodes> codes = choices::moveKeyCodes(keys);
        QVERIFY(codes);
        const std::optional<choices::MoveKeyCodes> same = choices::moveKeyCodes(keys.toUpper());
        QVERIFY2(same, qPrintable(keys.toUpper()));
        // The four codes are compared as one list, so a swapped pair of directions also fails.
        QCOMPARE((QList<qint64>{same->up, same->right, same->down, same->left}),
                 (QList<qint64>{codes->up, codes->right, codes->down, codes->left}));
    }
    QVERIFY(!choices::moveKeyCodes(QStringLiteral("wasd")));
}

QTEST_MAIN(TestCoreChoices)
#include "test_core_choices.moc"
