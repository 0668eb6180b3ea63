// The level text area: its change signal, the silent text assignment, the
// focus signal and its settings.

#include "devtools/trevio_desktoptextarea.h"
#include "platform/lineend.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Exercises trevio_desktopTextArea on its own. It counts TextChanged from setText and typing with
// and without disableTextChanged, and checks that ext_setText assigns silently and leaves that
// flag false. It also checks that text() returns line breaks as platform::lineEnd(), and that
// FocusLost fires on each loss of focus. The key and validation stubs must answer false or empty,
// and a fresh area must start with its fixed colours and cleared flags.
class TestTextArea : public QObject {
    Q_OBJECT
private slots:
    void changesRaiseTextChangedUnlessSilenced();
    void silentAssignmentLeavesTheSwitchOff();
    void textUsesThePlatformLineEnd();
    void focusLossIsPassedOn();
    void keysGoThroughAndStubsAnswerNothing();
    void freshSettings();
};

void TestTextArea::changesRaiseTextChangedUnlessSilenced()
{
    trevio_desktopTextArea area;
    // The signal carries the area itself, read back from the first argument of the first emission.
    QSignalSpy changed(&area, &trevio_desktopTextArea::TextChanged);

    area.setText(QStringLiteral("###"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<trevio_desktopTextArea *>(), &area);

    QTest::keyClicks(&area, QStringLiteral("ab"));
    // setText counted once and each typed key counts once, so two keys bring the count from 1 to
    // 3.
    QCOMPARE(changed.count(), 3);  // one per typed character

    area.disableTextChanged = true;
    QTest::keyClicks(&area, QStringLiteral("cd"));
    area.setText(QStringLiteral("..."));
    // With the flag set, neither typing nor setText emits, so the count stays at 3.
    QCOMPARE(changed.count(), 3);
    area.disableTextChanged = false;
    QTest::keyClick(&area, Qt::Key_E);
    QCOMPARE(changed.count(), 4);
}

void TestTextArea::silentAssignmentLeavesTheSwitchOff()
{
    trevio_desktopTextArea area;
    QSignalSpy changed(&area, &trevio_desktopTextArea::TextChanged);
    area.ext_setText(QStringLiteral("#.#"));
    QCOMPARE(area.text(), QStringLiteral("#.#"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!area.disableTextChanged);

    // Not saved and restored: a caller's own true is gone afterwards.
    area.disableTextChanged = true;
    area.ext_setText(QStringLiteral("..."));
    // ext_setText ends with the flag false, whatever it held before the call.
    QVERIFY(!area.disableTextChanged);
    QCOMPARE(changed.count(), 0);
}

void TestTextArea::textUsesThePlatformLineEnd()
{
    trevio_desktopTextArea area;
    const QString end = platform::lineEnd();
    area.setText(QStringLiteral("###\r\n#.#\n###"));
    // Both the CRLF and the lone LF come back as the platform line end.
    QCOMPARE(area.text(), QStringLiteral("###") + end + QStringLiteral("#.#") + end + QStringLiteral("###"));
}

void TestTextArea::focusLossIsPassedOn()
{
    QWidget window;
    auto *area = new trevio_desktopTextArea(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy lost(area, &trevio_desktopTextArea::FocusLost);
    // Two rounds show that FocusLost fires on every loss of focus, not only the first.
    for (int round = 1; round <= 2; ++round) {
        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        other->setFocus();
        QTRY_COMPARE(lost.count(), round);
    }
}

void TestTextArea::keysGoThroughAndStubsAnswerNothing()
{
    trevio_desktopTextArea area;
    // No key is reported as handled, including empty, tab and return.
    for (const QString &key : {QString(), QStringLiteral("a"), QStringLiteral("\t"), QStringLiteral("\r")})
        QVERIFY(!area.Event_KeyDown(key));
    for (const QString &text : {QString(), QStringLiteral("###\n#.#")}) {
        area.ext_setText(text);
        QVERIFY(!area.validador());
        QCOMPARE(area.limpaTexto(), QString());
        area.applyColor();
        // applyColor leaves the text as assigned, with its LF returned as the platform line end.
        QCOMPARE(area.text(), text.isEmpty() ? QString() : QStringLiteral("###") + platform::lineEnd() + "#.#");
    }
}

void TestTextArea::freshSettings()
{
    trevio_desktopTextArea area;
    // A fresh area starts with these two fixed colours and every flag and size cleared.
    QCOMPARE(area.colorValid, QColor(0x0F, 0xA8, 0x0E));
    QCOMPARE(area.colorInvalid, QColor(0xC1, 0x1F, 0x06));
    QVERIFY(!area.showMask && !area.required && !area.isValid && !area.showColor && !area.disableTextChanged);
    QCOMPARE(area.desktopTextAreaType, 0);
    QCOMPARE(area.tamanho, 0);
    QVERIFY(area.mascara.isEmpty());
}

QTEST_MAIN(TestTextArea)
#include "test_devtools_textarea.moc"
